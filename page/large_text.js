// The "Large text" setting: the game in words (mirror.js), the table's
// sentences and the messages, shown beside or below the board in letters of
// 16 CSS px and more. Until the player chooses, it is on by itself on a
// phone held upright (a narrow touch screen taller than wide), where the
// board's own letters are a few pixels tall; the choice is kept with the
// page's other settings (store.js: largeText true or false, or null for
// not chosen).
// Page elements it uses (index.html): #large-text, #mirror-log.
import { byId, isTouchScreen } from './dom.js';
import { settings, storeSettings } from './store.js';

// A touch screen this narrow, and taller than wide, is a phone held
// upright.
const UPRIGHT_MAX_WIDTH = 600;

let onChange = () => {};
// The kept settings are read only after the first frame (store.js's local
// storage costs a phone's first frame a few milliseconds).
let settingsRead = false;

export function uprightPhone() {
  return isTouchScreen() && window.innerWidth <= UPRIGHT_MAX_WIDTH && window.innerHeight > window.innerWidth;
}

export function isOn() {
  const chosen = settingsRead ? settings().largeText : null;
  return typeof chosen === 'boolean' ? chosen : uprightPhone();
}

function apply() {
  const on = isOn();
  const box = byId('large-text');
  if (box) box.checked = on;
  if (document.body.classList.contains('large-text') === on) return;
  document.body.classList.toggle('large-text', on);
  if (on) showLatest();
  onChange();
}

// The newest message in sight at the foot of the log, when the log is in
// sight (large text, or the keyboard's focus has been in the mirror).
export function showLatest() {
  const shown = document.body.classList;
  if (!shown.contains('large-text') && !shown.contains('mirror-in-sight')) return;
  const log = byId('mirror-log');
  log.scrollTop = log.scrollHeight;
}

// changed: called when the text's size changes (the page lays itself out
// again). Before the page's settings are read (the first frame), the
// choice a phone makes by itself holds.
export function start(changed) {
  onChange = changed;
  apply();
  window.addEventListener('resize', apply);
}

// After the first frame: the kept choice, and the player's from now on.
export function showSetting() {
  settingsRead = true;
  apply();
  byId('large-text').addEventListener('change', (e) => {
    e.target.blur();
    if (!storeSettings({ ...settings(), largeText: e.target.checked })) {
      // Held for this visit all the same.
      settings().largeText = e.target.checked;
    }
    apply();
  });
}
