// The review worker (a module worker the page starts, review.js): runs the
// review module cribbage-review.js (review_worker.cpp) and answers the
// page's messages. The page posts { id, op, ... } and gets { id, result }
// or { id, error } back.
//   op 'stats':  records [{ name, text } or { name, problem }] in the order
//                played; result the statistics (docs/records.md's JSON),
//                skipped the records that did not read ("NAME: line N: ...",
//                "NAME: problem"), each counted in result.skipped.
//   op 'progress': records as for 'stats'; result the same statistics with
//                each opponent's progress (as `--stats --json` prints them),
//                charts what "Your games" draws (records::chartsJson),
//                skipped as for 'stats', made the games reviewed for it. The
//                coach's figure of each finished game is read from the
//                page's storage (store.js) and only a game without one is
//                reviewed, then kept there; between two reviews the
//                worker answers the requests that came meanwhile. Requests
//                for the progress are answered one after the other.
//   op 'review': text a record, form 'json' | 'hand' | 'html'; result the
//                review (docs/review.md's JSON; for 'hand' { review, summary },
//                or the page).
//   op 'about':  text a record; result what it is (docs/web.md).
//   op 'last-finished': texts the records in the order played; result the
//                index of the last finished game, -1 for none.
// Messages that come while the module is still loading wait for it.
import createReview from './cribbage-review.js';
import { figuresText, keepFigures } from './store.js';

let m = null;
const waiting = [];

// The figures handed over by the module, kept in the page's storage in
// the order made (each put whole).
let keeping = Promise.resolve();
function keepInOrder(text) {
  keeping = keeping.then(() => keepFigures(text));
}

// A review takes tens of milliseconds: after this long the worker lets the
// requests waiting in line be answered before it goes on.
const TURN_MS = 40;
function nextTurn() { return new Promise((resolve) => { setTimeout(resolve, 0); }); }

function withText(text, use) {
  const size = m.lengthBytesUTF8(text) + 1;
  const at = m._malloc(size);
  try {
    m.stringToUTF8(text, at, size);
    return use(at);
  } finally {
    m._free(at);
  }
}

let progressing = Promise.resolve();

async function progress(message) {
  const reply = { id: message.id, skipped: [], made: 0 };
  try {
    withText(await figuresText(), (at) => m._crib_progress_begin(at));
    let unread = 0, turn = performance.now();
    for (const r of message.records) {
      if (typeof r.text !== 'string') {
        unread += 1;
        reply.skipped.push(r.name + ': ' + r.problem);
        continue;
      }
      const out = withText(r.text, (at) => m.UTF8ToString(m._crib_progress_add(at)));
      if (out === 'made') {
        reply.made += 1;
        if (performance.now() - turn > TURN_MS) {
          await nextTurn();
          turn = performance.now();
        }
      } else if (out) {
        reply.skipped.push(r.name + ': ' + out);
      }
    }
    const both = JSON.parse(m.UTF8ToString(m._crib_progress_json()));
    reply.result = both.stats;
    reply.result.skipped += unread;
    reply.charts = both.charts;
    await keeping;
  } catch (e) {
    reply.error = String(e);
  }
  postMessage(reply);
}

function answer(message) {
  if (message.op === 'progress') {
    progressing = progressing.then(() => progress(message));
    return;
  }
  const reply = { id: message.id };
  try {
    if (message.op === 'stats') {
      m._crib_records_clear();
      reply.skipped = [];
      let unread = 0;  // entries the page could not hand to the reader
      message.records.forEach((r) => {
        if (typeof r.text !== 'string') {
          unread += 1;
          reply.skipped.push(r.name + ': ' + r.problem);
          return;
        }
        const problem = withText(r.text, (at) => m.UTF8ToString(m._crib_records_add(at)));
        if (problem) reply.skipped.push(r.name + ': ' + problem);
      });
      reply.result = JSON.parse(m.UTF8ToString(m._crib_stats_json()));
      reply.result.skipped += unread;
    } else if (message.op === 'review') {
      const form = { json: 0, hand: 1, html: 2 }[message.form];
      const out = withText(message.text, (at) => m.UTF8ToString(m._crib_review(at, form)));
      if (out.charAt(0) === '!') reply.error = out.slice(1);
      else reply.result = message.form === 'html' ? out : JSON.parse(out);
    } else if (message.op === 'about') {
      reply.result = JSON.parse(withText(message.text, (at) => m.UTF8ToString(m._crib_record_about(at))));
    } else if (message.op === 'last-finished') {
      message.texts.forEach((t) => { withText(t, (at) => m._crib_candidate_add(at)); });
      reply.result = m._crib_last_finished();
    } else {
      reply.error = 'no such request: ' + message.op;
    }
  } catch (e) {
    reply.error = String(e);
  }
  postMessage(reply);
}

self.onmessage = (e) => {
  if (m) answer(e.data);
  else waiting.push(e.data);
};

createReview().then((module) => {
  m = module;
  m.keepFigures = keepInOrder;
  waiting.splice(0).forEach(answer);
});
