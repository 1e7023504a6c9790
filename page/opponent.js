// The choice of opponent beside the canvas, read by the game when a new
// game begins (and when the page starts one), so the game in progress keeps
// the opponent it has; the page remembers the choice for its next visits.
// Page elements it uses (index.html): #opponent with its radio buttons,
// each with the game's name of an opponent as its value ('classic',
// 'expert'), the default first, and its notice's words (data-notice).
import { show } from './notice.js';
import { byId } from './dom.js';
import { opponentChoice, storeOpponent } from './store.js';
import { nextOpponent } from './table.js';

// Who plays the next game. Read when first needed, after the first frame.
let opponent = null;

function inputs() {
  return Array.from(document.querySelectorAll('#opponent input'));
}

// The remembered choice, when the page still offers it; else the default
// (or '', no choice, in a page that offers none).
export function chosen() {
  if (opponent === null) {
    const names = inputs().map((input) => input.value);
    opponent = opponentChoice(names) || names[0] || '';
  }
  return opponent;
}

function onChosen(e) {
  const input = e.target;
  // Keys go to the game, not to the buttons.
  input.blur();
  if (input.value === chosen()) return;
  opponent = input.value;
  storeOpponent(opponent);
  nextOpponent(opponent);
  show([input.getAttribute('data-notice') + ' plays from the next game.'], false);
}

// The choice stays usable once the game has ended, for the next one.
export function start() {
  inputs().forEach((input) => { input.addEventListener('change', onChosen); });
  byId('opponent').hidden = false;
}

// After the first frame, when local storage may be read: the choice shown.
export function showChoice() {
  const name = chosen();
  inputs().forEach((input) => { input.checked = input.value === name; });
}
