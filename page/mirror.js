// The game in elements a screen reader reads and a keyboard or a switch
// operates, in step with the canvas: the game tells each event of its
// narration (the messages, the player's hand, the scores, the starter, the
// count, the hand being counted and the commands it takes now) and the
// mirror shows it. A button of the mirror does the press the game named for
// it: the key it stands for, as the touch bar sends it, or else a click at
// its point of the screen.
// Page elements it uses (index.html): #mirror with #mirror-scores,
// #mirror-starter, #mirror-count, #mirror-show, #mirror-hand,
// #mirror-commands (its buttons carry data-name) and #mirror-log.
import { byId, element } from './dom.js';

// The log keeps the most recent messages.
export const LOG_LIMIT = 300;

let sendKey = () => {};
let sendClick = () => {};

// The game's words for a press: one a line, "NAME TAB KEY TAB X TAB Y"
// (or already read, { name, key, x, y } each).
export function parsePresses(lines) {
  if (Array.isArray(lines)) return lines;
  const presses = [];
  for (const line of String(lines || '').split('\n')) {
    const [name, key, x, y] = line.split('\t');
    if (!name) continue;
    presses.push({ name, key: key || '', x: Number(x) || 0, y: Number(y) || 0 });
  }
  return presses;
}

function press(p) {
  // One character is a key the game reads as typed; anything else is
  // taken as the click on its point.
  if (p.key.length === 1) {
    sendKey(p.key.toLowerCase().charCodeAt(0));
  } else {
    sendClick(p.x, p.y);
  }
}

function pressButton(p) {
  const button = element('button', p.name);
  button.type = 'button';
  button.addEventListener('click', () => {
    if (button.getAttribute('aria-disabled') === 'true') return;
    press(button.cribPress || p);
  });
  button.cribPress = p;
  return button;
}

function addToLog(text) {
  const log = byId('mirror-log');
  log.append(element('p', text));
  while (log.childElementCount > LOG_LIMIT) log.firstElementChild.remove();
}

// The hand: one button a card, in the hand's order. A player who pressed a
// card keeps the focus in the hand, on the card now in that place.
function showHand(presses) {
  const list = byId('mirror-hand');
  const focused = list.contains(document.activeElement)
    ? [...list.querySelectorAll('button')].indexOf(document.activeElement) : -1;
  list.replaceChildren(...presses.map((p) => {
    const item = element('li');
    item.append(pressButton(p));
    return item;
  }));
  if (focused < 0) return;
  const buttons = list.querySelectorAll('button');
  if (buttons.length) buttons[Math.min(focused, buttons.length - 1)].focus();
  else byId('mirror-commands').querySelector('button').focus();
}

// The commands: the fixed buttons stay in their places (and in the tab
// order), enabled exactly when the game takes them; a command the game
// offers beyond them ("Play Game", a choice of the options page) gets a
// button of its own while it is offered.
function showCommands(presses) {
  const bar = byId('mirror-commands');
  const fixed = new Map();
  bar.querySelectorAll('button[data-name]').forEach((b) => fixed.set(b.getAttribute('data-name'), b));
  const focusedExtra = bar.contains(document.activeElement) && !document.activeElement.hasAttribute('data-name');
  bar.querySelectorAll('button:not([data-name])').forEach((b) => b.remove());
  const live = new Set();
  for (const p of presses) {
    const button = fixed.get(p.name);
    if (button) {
      button.cribPress = p;
      live.add(button);
    } else {
      bar.append(pressButton(p));
    }
  }
  for (const button of fixed.values()) button.setAttribute('aria-disabled', live.has(button) ? 'false' : 'true');
  if (focusedExtra) {
    const next = [...bar.querySelectorAll('button')].find((b) => b.getAttribute('aria-disabled') !== 'true');
    if (next) next.focus();
  }
}

const TEXTS = { scores: 'mirror-scores', starter: 'mirror-starter', count: 'mirror-count', show: 'mirror-show' };

// One event of the game's narration: kind "message", "note", "hand",
// "scores", "starter", "count", "show" or "commands"; text its words;
// presses (the hand and the commands) one a line.
export function narrate(kind, text, presses) {
  if (kind === 'message' || kind === 'note') {
    if (text) addToLog(text);
  } else if (kind === 'hand') {
    showHand(parsePresses(presses));
  } else if (kind === 'commands') {
    showCommands(parsePresses(presses));
  } else if (Object.hasOwn(TEXTS, kind)) {
    const shown = byId(TEXTS[kind]);
    shown.textContent = text || '';
    shown.hidden = !text;
  }
}

// key(code) types a key into the game; click(x, y) clicks the screen at a
// point of its 640x480; shown() is told when the mirror comes into sight.
export function start(key, click, shown) {
  sendKey = key;
  sendClick = click;
  // Once the focus has come into it (the Tab key), it stays in sight.
  byId('mirror').addEventListener('focusin', () => {
    if (document.body.classList.contains('mirror-in-sight')) return;
    document.body.classList.add('mirror-in-sight');
    shown();
  });
  byId('mirror-commands').querySelectorAll('button[data-name]').forEach((button) => {
    button.cribPress = { name: button.getAttribute('data-name'), key: '', x: 0, y: 0 };
    button.addEventListener('click', () => {
      if (button.getAttribute('aria-disabled') === 'true') return;
      press(button.cribPress);
    });
  });
}

// The game has ended: nothing of it takes a press any more.
export function ended() {
  showCommands([]);
  byId('mirror-hand').replaceChildren();
}
