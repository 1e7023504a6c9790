// review.html: the coach's review of the last finished game this browser
// kept (CribStore, web_store.js), made by the review worker as the
// desktop's --review --html makes it, and shown in a frame of its own.
(function () {
  'use strict';
  var status = document.getElementById('review-status');
  var frame = document.getElementById('review');
  CribStore.lastFinished().then(function (game) {
    if (!game) {
      status.textContent = 'No finished game to review yet: play one to its end.';
      return null;
    }
    return CribStore.review(game.text, 'html').then(function (answer) {
      frame.srcdoc = answer.result;
      frame.hidden = false;
      status.textContent = 'The game of ' + game.name.slice(0, 4) + '-' + game.name.slice(4, 6) + '-' +
        game.name.slice(6, 8) + ' at ' + game.name.slice(9, 11) + ':' + game.name.slice(11, 13) + '.';
      window.cribReviewed = game.name;  // for tests
    });
  }).catch(function (e) {
    status.textContent = 'The game could not be reviewed: ' + e.message;
    window.cribReviewed = false;
  });
})();
