// What the page does with the record of the game in play, which the game
// hands it at the end of every hand and of the game: keeps it (store.js),
// says once when it cannot, asks the review module what the record now is,
// and then makes the statistics again at a game's end and, with the coach
// on, shows how the hand or the game went. The game never waits on any of
// it.
import { gamePanel, handPanel, hide } from './coach.js';
import { show } from './notice.js';
import { about, review } from './review.js';
import { refresh } from './stats.js';
import { keepRecord, settings } from './store.js';

let storeFailed = false;

export function recordKept(name, text) {
  const kept = keepRecord(name, text).then((ok) => {
    if (!ok && !storeFailed) {
      storeFailed = true;
      show(['The games cannot be kept in this browser: this one goes on unrecorded.'], false);
    }
    return ok;
  });
  return Promise.all([kept, about(text)]).then(([ok, record]) => {
    if (!record.reads) return;
    if (ok && record.finished) refresh();
    if (!settings().coach) return;
    if (record.finished) {
      gamePanel();
    } else if (record.hand_complete) {
      return review(text, 'hand').then((answer) => { handPanel(answer.result); }, hide);
    }
  }).catch(() => { /* the review module could not run: the game goes on */ });
}
