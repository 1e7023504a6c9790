// The game's table beside the board: the scores, who holds the crib and the
// opponent, as the game tells them, and who plays the next game when the
// player has chosen another.
// Page elements it uses (index.html): #score-player, #score-computer,
// #crib-owner, #playing-against, and #opponent's choices for their words.
import { byId } from './dom.js';


// The game's opponent as the game last told it, and the one the page's
// choice gives the next game (null: none chosen here).
let playing = '', next = null;

// The opponent in words, from the notice of its choice (index.html's
// #opponent: "The expert" gives "the expert").
function named(opponent) {
  const input = Array.from(document.querySelectorAll('#opponent input')).find((i) => i.value === opponent);
  const notice = input && input.getAttribute('data-notice');
  return notice ? notice.charAt(0).toLowerCase() + notice.slice(1) : opponent;
}

function sayAgainst() {
  let words = 'Against ' + named(playing);
  if (next !== null && next !== playing) {
    const who = named(next);
    words += '. ' + who.charAt(0).toUpperCase() + who.slice(1) + ' plays the next game.';
  }
  byId('playing-against').textContent = words;
}

// crib: 0 the player's, 1 the computer's, -1 not known yet (before the cut).
export function show(player, computer, crib, opponent) {
  byId('score-player').textContent = String(player);
  byId('score-computer').textContent = String(computer);
  const owner = byId('crib-owner');
  owner.textContent = crib === 0 ? 'Your crib' : crib === 1 ? "The computer's crib" : 'Crib: –';
  owner.className = crib === 0 ? 'player' : crib === 1 ? 'computer' : '';
  playing = opponent;
  sayAgainst();
}

// The player chose who plays the next game.
export function nextOpponent(opponent) {
  next = opponent;
  sayAgainst();
}
