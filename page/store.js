// What the page keeps between visits. Shared by the game's page and the
// review's page (review.html).
//
// IndexedDB "cribbage", version 2, two stores:
//   kept   the position to resume, under the key "position":
//          { version: 2, save, companion, record } (the texts of RIRO.SAV, of
//          RIRO.RST and of the resume folder's third file, one character a
//          byte; version 1 had no record)
//   games  one game record a key, its name ("20261224-223831-01.rec"):
//          { version: 1, text } (docs/records.md); keys sort in the order played
//          and the coach's figure of each finished game, under the key
//          "coach-figures": { version: 1, text } (the text of the desktop's
//          coach-figures file, docs/records.md; a cache, made again from the
//          records when it is missing or does not read)
// Local storage: "cribbage.settings" the settings,
//   { version: 1, pace: "normal" | "quick", sound: true | false, coach: true | false,
//     countYourself: true | false, muggins: true | false, takeBacks: true | false,
//     largeText: true | false }
// (the last four may be missing, kept by an earlier page: off, and for
// large text not chosen, which a phone held upright takes as on), and
// "cribbage.opponent" the choice of opponent. Without IndexedDB the
// position is kept in local storage ("cribbage.position") and no records
// are kept.

const DB = 'cribbage', DB_VERSION = 2;
const SETTINGS_KEY = 'cribbage.settings', SETTINGS_VERSION = 1;
const OPPONENT_KEY = 'cribbage.opponent';
const RECORD_VERSION = 1;
// A record larger than this is not a record (records::kMaxRecordBytes).
const RECORD_LIMIT = 1 << 20;
// The position to resume: its key in the store "kept", and the local
// storage key used when there is no IndexedDB.
const KEPT_STORE = 'kept', KEPT_KEY = 'position';
const KEPT_LOCAL = 'cribbage.position';
const KEPT_VERSION = 2;
// A save or its companion larger than this is none (they are a few
// hundred bytes); the record kept with a position: its three lines and a
// record.
export const SAVE_FILE_LIMIT = 65536;
const RECORD_FILE_LIMIT = (1 << 20) + 4096;

let db = null;
function open() {
  if (!db) {
    db = new Promise((resolve) => {
      try {
        const opening = indexedDB.open(DB, DB_VERSION);
        opening.onupgradeneeded = () => {
          const names = opening.result.objectStoreNames;
          if (!names.contains('kept')) opening.result.createObjectStore('kept');
          if (!names.contains('games')) opening.result.createObjectStore('games');
        };
        opening.onsuccess = () => { resolve(opening.result); };
        opening.onerror = opening.onblocked = () => { resolve(null); };
      } catch (e) {
        resolve(null);
      }
    });
  }
  return db;
}

// One request on a store, in a transaction of its own; refused when there
// is no database.
export function request(store, mode, make) {
  return open().then((d) => {
    if (!d) throw new Error('no database');
    return new Promise((resolve, reject) => {
      const t = d.transaction(store, mode);
      const r = make(t.objectStore(store));
      t.oncomplete = () => { resolve(r.result); };
      t.onerror = t.onabort = () => { reject(t.error); };
    });
  });
}

// ---- the records -------------------------------------------------------------

// One entry of the store "games", read with suspicion: { name, text } for
// the reader, or { name, problem } when it holds no text a record could be
// read from (the reader words its own problems with the text).
function storedEntry(key, value) {
  const name = typeof key === 'string' ? key : String(key);
  if (typeof key !== 'string' || !/^\d{8}-\d{6}-\d{2}\.rec$/.test(key)) {
    return { name: name, problem: 'not the name of a game record' };
  }
  if (!value || typeof value !== 'object' || typeof value.text !== 'string') {
    return { name: name, problem: 'not a game record' };
  }
  if (value.version !== RECORD_VERSION) {
    return { name: name, problem: 'a record kept by another version (' + JSON.stringify(value.version) + ')' };
  }
  if (value.text.length > RECORD_LIMIT) return { name: name, problem: 'the record is too large' };
  return { name: name, text: value.text };
}

// Every entry of the store, in the order played: { name, text } for the
// reader, { name, problem } for one that holds no record's text.
export function entries() {
  return Promise.all([
    request('games', 'readonly', (s) => s.getAllKeys()),
    request('games', 'readonly', (s) => s.getAll())
  ]).then((both) => both[0].map((key, i) => storedEntry(key, both[1][i])), () => []);
}

// The records kept, [{ name, text }] in the order played (the entries that
// hold a text; the reader may still refuse one).
export function records() {
  return entries().then((all) => all.filter((e) => e.problem === undefined));
}

// Keeps a record whole under its name; resolves false when it could not.
export function keepRecord(name, text) {
  return request('games', 'readwrite', (s) => s.put({ version: RECORD_VERSION, text: text }, name))
    .then(() => true, () => false);
}

// ---- the coach's figures --------------------------------------------------------
// Read and written by the review worker (review_worker.js), which makes
// them: every finished game's figure, so that the progress and its charts
// need not review every game again at each visit.

const FIGURES_KEY = 'coach-figures', FIGURES_VERSION = 1;
// A text larger than this is none (records::kMaxFiguresBytes).
const FIGURES_LIMIT = 16 << 20;

// Resolves the text of the figures kept, read with suspicion: "" when there
// is none, or none this page can read (the figures are then made again).
export function figuresText() {
  return request(KEPT_STORE, 'readonly', (s) => s.get(FIGURES_KEY)).then((v) => {
    if (!v || typeof v !== 'object' || v.version !== FIGURES_VERSION) return '';
    if (typeof v.text !== 'string' || v.text.length > FIGURES_LIMIT) return '';
    return v.text;
  }, () => '');
}

// Keeps the figures' text whole (one put replaces the last); resolves false
// when it could not (they are made again at the next visit).
export function keepFigures(text) {
  return request(KEPT_STORE, 'readwrite', (s) => s.put({ version: FIGURES_VERSION, text: text }, FIGURES_KEY))
    .then(() => true, () => false);
}

// ---- the settings and the choice of opponent -----------------------------------

let settingsNow = null;
function readSettings() {
  const s = {
    pace: 'normal', sound: true, coach: false, countYourself: false, muggins: false, takeBacks: false, largeText: null,
  };
  try {
    const stored = JSON.parse(window.localStorage.getItem(SETTINGS_KEY));
    if (stored && stored.version === SETTINGS_VERSION) {
      if (stored.pace === 'quick' || stored.pace === 'normal') s.pace = stored.pace;
      for (const flag of ['sound', 'coach', 'countYourself', 'muggins', 'takeBacks', 'largeText']) {
        if (typeof stored[flag] === 'boolean') s[flag] = stored[flag];
      }
    }
  } catch (e) { /* no storage, or not ours: the defaults */ }
  return s;
}

export function settings() {
  if (!settingsNow) settingsNow = readSettings();
  return settingsNow;
}

// Returns false when the settings could not be kept (they
// hold for this visit).
export function storeSettings(s) {
  settingsNow = {
    pace: s.pace, sound: s.sound, coach: s.coach, countYourself: s.countYourself, muggins: s.muggins,
    takeBacks: s.takeBacks,
    // large_text.js keeps its own choice; the other settings keep it as it is
    largeText: 'largeText' in s ? s.largeText : settings().largeText
  };
  if (settingsNow.largeText === null) delete settingsNow.largeText;
  try {
    window.localStorage.setItem(SETTINGS_KEY, JSON.stringify({ version: SETTINGS_VERSION, ...settingsNow }));
    return true;
  } catch (e) {
    return false;
  }
}

// The opponent remembered, when it is one of names; else null.
export function opponentChoice(names) {
  let stored = null;
  try {
    stored = window.localStorage.getItem(OPPONENT_KEY);
  } catch (e) { /* no storage: the page starts with the default */ }
  return names.indexOf(stored) >= 0 ? stored : null;
}

export function storeOpponent(name) {
  try {
    window.localStorage.setItem(OPPONENT_KEY, name);
  } catch (err) { /* remembered for this page only */ }
}

// ---- the position to resume ---------------------------------------------------

let keptWork = Promise.resolve();

// Keeps the texts of a position { save, companion, record } (null: forgets
// it), after every earlier change, in one go.
export function keepPosition(texts) {
  const value = texts && { version: KEPT_VERSION, ...texts };
  keptWork = keptWork.then(() => request(KEPT_STORE, 'readwrite', (store) =>
    value ? store.put(value, KEPT_KEY) : store.delete(KEPT_KEY))).catch(() => {
    try {
      if (value) localStorage.setItem(KEPT_LOCAL, JSON.stringify(value));
      else localStorage.removeItem(KEPT_LOCAL);
    } catch (e) { /* nothing can be kept: no Resume after a reload */ }
  });
  return keptWork;
}

// The kept position, read with suspicion: null unless it is one.
function validKept(value) {
  if (!value || typeof value !== 'object' || (value.version !== 1 && value.version !== KEPT_VERSION)) return null;
  const ok = (t, limit) => typeof t === 'string' && t.length > 0 && t.length <= limit;
  if (!ok(value.save, SAVE_FILE_LIMIT) || !ok(value.companion, SAVE_FILE_LIMIT)) return null;
  if (value.version === KEPT_VERSION && !ok(value.record, RECORD_FILE_LIMIT)) return null;
  return {
    save: value.save,
    companion: value.companion,
    record: value.version === KEPT_VERSION ? value.record : null
  };
}

// Resolves the texts of the position kept ({ save, companion, record },
// record null for one kept before the records), or null.
export function readPosition() {
  return keptWork.then(() => request(KEPT_STORE, 'readonly', (store) => store.get(KEPT_KEY)).catch(() =>
    JSON.parse(localStorage.getItem(KEPT_LOCAL)))).then(validKept, () => null);
}
