// Restore from files: the Restore control takes back the two files of a
// save (RIRO.SAV, and its companion RIRO.RST when there is one, in either
// order and by any names). The page holds them until the game's next wait,
// where the game reads them as R reads its own save and either starts again
// in the saved position or goes on; the notice says which, and why. The
// page's Resume hands the game its kept position the same way.
// Page elements it uses (index.html): #restore with #restore-file.
import { byId } from './dom.js';
import { drop, interrupt, isEnded } from './input.js';
import { show } from './notice.js';
import { keepPosition, SAVE_FILE_LIMIT } from './store.js';

// The first line of a companion begins so.
const COMPANION_HEADER = 'RIRO.RST ';

// The files handed to the game until it answers: { save, companion, record,
// resume }, each file { name, bytes }.
let pending = null;

// The companion of a save begins with its header line; without it, a name
// ending in .RST still marks the file meant as one (a damaged companion).
function isCompanion(file) {
  const head = String.fromCharCode.apply(null, file.bytes.subarray(0, COMPANION_HEADER.length));
  return head === COMPANION_HEADER || /\.rst$/i.test(file.name);
}

function refuse(why) {
  show(['Not restored: ' + why], true);
}

function onChosen() {
  const input = byId('restore-file');
  const files = Array.from(input.files || []);
  input.value = '';
  if (isEnded() || files.length === 0) return;
  if (files.length > 2) {
    refuse('choose one save (RIRO.SAV), and its RIRO.RST with it');
    return;
  }
  for (const f of files) {
    if (f.size > SAVE_FILE_LIMIT) {
      refuse(f.name + ' is too large');
      return;
    }
  }
  Promise.all(files.map((f) => f.arrayBuffer().then((b) => ({ name: f.name, bytes: new Uint8Array(b) }), () => {
    throw new Error(f.name);
  }))).then((chosen) => {
    if (isEnded()) return;
    const saves = chosen.filter((f) => !isCompanion(f));
    const companions = chosen.filter(isCompanion);
    if (saves.length === 0) {
      refuse(companions[0].name + ' only completes a save: choose the RIRO.SAV it goes with as well');
    } else if (saves.length > 1) {
      refuse('choose one save (RIRO.SAV), and its RIRO.RST with it');
    } else {
      ask({ save: saves[0], companion: companions[0] || null, record: null, resume: false });
    }
  }, (e) => {
    refuse(e.message + ' could not be read');
  });
}

export function start() {
  byId('restore-file').addEventListener('change', onChosen);
  byId('restore').hidden = false;
}

// Hands the game files to restore from, at its next wait.
export function ask(files) {
  pending = files;
  interrupt();
}

// For the game: the sizes of the save, its companion and the record file
// (-1: none), or null when nothing waits.
export function sizes() {
  if (!pending) return null;
  const size = (f) => (f ? f.bytes.length : -1);
  return [pending.save.bytes.length, size(pending.companion), size(pending.record)];
}

// File which (0 the save, 1 the companion, 2 the record file): { name, bytes }.
export function file(which) {
  return [pending.save, pending.companion, pending.record][which];
}

// The game's answer: accepted when it starts again in the saved position;
// notice is what the page says either way.
export function answer(accepted, notice) {
  const resuming = pending && pending.resume;
  pending = null;
  if (resuming) {
    // A kept position the game refuses is no use any more.
    if (!accepted) keepPosition(null);
    notice = accepted ? 'Resumed where the game was left.' : notice.replace(/^Not restored/, 'Not resumed');
  }
  // Input meant for the game left behind is not for the restored one.
  if (accepted) drop();
  show([notice], !accepted);
}

export function ended() {
  pending = null;
  byId('restore').hidden = true;
}
