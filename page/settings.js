// The settings beside the canvas: the pace, the sound, the coach, counting
// your own hand, muggins and take-backs, kept between visits (store.js). The game reads
// the pace as each hand begins and the counting at each count; the page's
// tones read the sound, the page the coach.
// Page elements it uses (index.html): #settings with its pace radios,
// #sound, #coach, #count-yourself, #muggins and #take-backs.
import { byId } from './dom.js';
import { show } from './notice.js';
import { settings, storeSettings } from './store.js';

const FLAGS = {
  sound: 'sound', coach: 'coach', countYourself: 'count-yourself', muggins: 'muggins', takeBacks: 'take-backs',
};

function showSettings() {
  const s = settings();
  document.querySelectorAll('#settings input[name="pace"]').forEach((input) => {
    input.checked = input.value === s.pace;
  });
  for (const [flag, id] of Object.entries(FLAGS)) byId(id).checked = s[flag];
}

function onChanged() {
  const pace = document.querySelector('#settings input[name="pace"]:checked');
  const s = { pace: pace ? pace.value : 'normal' };
  for (const [flag, id] of Object.entries(FLAGS)) s[flag] = byId(id).checked;
  if (!storeSettings(s)) show(['The settings cannot be kept in this browser: they hold for this visit only.'], false);
  if (!s.coach) byId('coach-panel').hidden = true;
}

export function start() {
  showSettings();
  document.querySelectorAll('#settings input').forEach((input) => {
    input.addEventListener('change', onChanged);
  });
  byId('settings').hidden = false;
}

// For the game: the pace ('normal', 'quick').
export function pace() { return settings().pace; }

// For the game: bit 0 the player counts their own hand and crib, bit 1
// muggins, bit 2 take-backs.
export function counting() {
  const s = settings();
  return (s.countYourself ? 1 : 0) | (s.muggins ? 2 : 0) | (s.takeBacks ? 4 : 0);
}
