// The worker's side of cribbage-review.js (review_worker.cpp): the page
// posts { id, op, ... } and gets { id, result } or { id, error } back.
//   op 'stats':  records [{ name, text } or { name, problem }] in the order
//                played; result the statistics (docs/records.md's JSON),
//                skipped the records that did not read ("NAME: line N: ...",
//                "NAME: problem"), each counted in result.skipped.
//   op 'review': text a record, form 'json' | 'hand' | 'html'; result the
//                review (docs/review.md's JSON, or the page).
// Messages that come while the module is still loading wait for it.
var Module = (function () {
  'use strict';
  var ready = false, waiting = [];

  function withText(text, use) {
    var size = lengthBytesUTF8(text) + 1;
    var at = _malloc(size);
    try {
      stringToUTF8(text, at, size);
      return use(at);
    } finally {
      _free(at);
    }
  }

  function answer(m) {
    var reply = { id: m.id };
    try {
      if (m.op === 'stats') {
        _crib_records_clear();
        reply.skipped = [];
        var unread = 0;  // entries the page could not hand to the reader
        m.records.forEach(function (r) {
          if (typeof r.text !== 'string') {
            unread += 1;
            reply.skipped.push(r.name + ': ' + r.problem);
            return;
          }
          var problem = withText(r.text, function (at) { return UTF8ToString(_crib_records_add(at)); });
          if (problem) reply.skipped.push(r.name + ': ' + problem);
        });
        reply.result = JSON.parse(UTF8ToString(_crib_stats_json()));
        reply.result.skipped += unread;
      } else if (m.op === 'review') {
        var form = { json: 0, hand: 1, html: 2 }[m.form];
        var out = withText(m.text, function (at) { return UTF8ToString(_crib_review(at, form)); });
        if (out.charAt(0) === '!') reply.error = out.slice(1);
        else reply.result = m.form === 'html' ? out : JSON.parse(out);
      } else {
        reply.error = 'no such request: ' + m.op;
      }
    } catch (e) {
      reply.error = String(e);
    }
    postMessage(reply);
  }

  self.onmessage = function (e) {
    if (ready) answer(e.data);
    else waiting.push(e.data);
  };

  return {
    onRuntimeInitialized: function () {
      ready = true;
      waiting.splice(0).forEach(answer);
    }
  };
})();
