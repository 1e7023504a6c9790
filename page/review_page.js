// review.html: the coach's review of the last finished game this browser
// kept (store.js), chosen and made by the review module as the desktop's
// --review --html chooses and makes it, and shown in a frame of its own.
import { lastFinished, review } from './review.js';
import { records } from './store.js';

const status = document.getElementById('review-status');
const frame = document.getElementById('review');
records().then(lastFinished).then((game) => {
  if (!game) {
    status.textContent = 'No finished game to review yet: play one to its end.';
    return null;
  }
  return review(game.text, 'html').then((answer) => {
    frame.srcdoc = answer.result;
    frame.hidden = false;
    status.textContent = 'The game of ' + game.name.slice(0, 4) + '-' + game.name.slice(4, 6) + '-' +
      game.name.slice(6, 8) + ' at ' + game.name.slice(9, 11) + ':' + game.name.slice(11, 13) + '.';
    window.cribReviewed = game.name;  // for tests
  });
}).catch((e) => {
  status.textContent = 'The game could not be reviewed: ' + e.message;
  window.cribReviewed = false;
});
