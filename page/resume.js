// Resume after a reload. At every prompt where the game keeps its position
// it hands the page the texts of the three files the desktop keeps in its
// resume folder; the page keeps them (store.js) and forgets them when a
// game ends. After a reload, while a position is kept, a Resume control
// shows (in the panel, and in the touch bar): it hands the texts to the
// game exactly as the Restore control hands two files.
// Page elements it uses (index.html): #resume-game and the touch bar's
// #resume.
import { byId } from './dom.js';
import { isEnded } from './input.js';
import { relayout } from './layout.js';
import { ask } from './restore.js';
import { keepPosition, readPosition } from './store.js';

// The position kept by the page before this one, while it can be resumed
// ({ save, companion, record } as texts).
let resumable = null;
let keptHere = false;
// Settled once the kept position has been looked at, after the first frame.
let lookedDone = null;
const looked = new Promise((resolve) => { lookedDone = resolve; });

// The texts are the files' bytes, one character a byte.
function textBytes(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 255;
  return bytes;
}

function showResume(shown) {
  byId('resume-game').hidden = !shown;
  const bar = byId('resume');
  if (bar) bar.hidden = !shown;
  relayout(shown ? byId('resume-game') : null);
}

function onResume() {
  if (isEnded() || !resumable) return;
  ask({
    save: { name: 'RIRO.SAV', bytes: textBytes(resumable.save) },
    companion: { name: 'RIRO.RST', bytes: textBytes(resumable.companion) },
    record: resumable.record && { name: 'record', bytes: textBytes(resumable.record) },
    resume: true
  });
  resumable = null;
  showResume(false);
}

export function start() {
  byId('resume-game').addEventListener('click', onResume);
  const bar = byId('resume');
  if (bar) bar.addEventListener('click', () => { bar.blur(); onResume(); });
}

// After the first frame: a position kept by an earlier visit is offered.
export function lookForKept() {
  readPosition().then((kept) => {
    // A prompt of this page's game has replaced it already.
    if (!kept || isEnded() || keptHere) return;
    resumable = kept;
    showResume(true);
  }).then(lookedDone, lookedDone);
}

// The position at this prompt, as three texts (all empty: the game is
// over).
export function positionKept(save, companion, record) {
  keptHere = true;
  if (resumable) {
    resumable = null;
    showResume(false);
  }
  keepPosition(save.length === 0 ? null : { save: save, companion: companion, record: record });
}

// The page's end ends the game; a page closed or reloaded keeps it.
export function ended(closing) {
  if (!closing) keepPosition(null);
  resumable = null;
  byId('resume-game').hidden = true;
  if (byId('resume')) byId('resume').hidden = true;
}

// For tests: the position kept ({ save, companion, record } as texts), or
// null, and a promise settled once the page has looked for one to offer.
export function kept() { return readPosition(); }
export function lookedFor() { return looked; }
