// The game's table beside the board: the scores, who holds the crib and the
// opponent, as the game tells them.
// Page elements it uses (index.html): #score-player, #score-computer,
// #crib-owner, #playing-against.
import { byId } from './dom.js';

const NAMES = { classic: 'the classic computer', expert: 'the expert' };

// crib: 0 the player's, 1 the computer's, -1 not known yet (before the cut).
export function show(player, computer, crib, opponent) {
  byId('score-player').textContent = String(player);
  byId('score-computer').textContent = String(computer);
  const owner = byId('crib-owner');
  owner.textContent = crib === 0 ? 'Your crib' : crib === 1 ? "The computer's crib" : 'Crib: –';
  owner.className = crib === 0 ? 'player' : crib === 1 ? 'computer' : '';
  byId('playing-against').textContent = 'Against ' + (NAMES[opponent] || opponent);
}
