// The bar of commands for touch screens, and the number pad that takes its
// place while the game asks for the player's own count. Each button sends
// the key a player would type (its data-key: H, S, R, G, C, Y, N; the pad's
// digits, Backspace and Enter); taps on the canvas are clicks.
// Page elements it uses (index.html): #touchbar, its command buttons and
// its pad's buttons (class "pad").
import { byId, isTouchScreen } from './dom.js';
import { key } from './input.js';
import { relayout } from './layout.js';

// data-key names the keys without a character.
const NAMED = { Enter: 13, Backspace: 8 };

let touch = false;
let counting = false;

export function start() {
  touch = isTouchScreen();
  document.body.classList.toggle('touch', touch);
  const bar = byId('touchbar');
  bar.hidden = !touch;
  bar.querySelectorAll('button[data-key]').forEach((button) => {
    const name = button.getAttribute('data-key');
    const code = NAMED[name] || name.charCodeAt(0);
    // The button keeps no focus: keys keep going to the game.
    button.addEventListener('click', () => {
      button.blur();
      key(code);
    });
  });
}

// The game asks for the player's count (asked), or has it: on a touch
// screen the number pad shows in the bar's place while it asks.
export function countAsked(shown) {
  const asked = Boolean(shown);  // the module's bool is a number
  if (asked === counting) return;
  counting = asked;
  if (!touch) return;
  const bar = byId('touchbar');
  bar.classList.toggle('counting', asked);
  bar.querySelectorAll('button').forEach((button) => {
    const pad = button.classList.contains('pad');
    if (button.id === 'resume') return;  // the Resume button shows itself
    button.hidden = pad !== asked;
  });
  relayout(asked ? bar : null);
}

// For tests: whether the number pad shows.
export function padShown() { return counting && touch; }
