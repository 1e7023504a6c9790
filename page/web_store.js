// What the page keeps between visits, and the worker that reads it
// (CribStore). Shared by the game's page (a --pre-js of cribbage.js) and
// the review's page (review.html loads it as it is).
//
// IndexedDB "cribbage", version 2, two stores:
//   kept   the position to resume, under the key "position":
//          { version: 2, save, companion, record } (the texts of RIRO.SAV, of
//          RIRO.RST and of the resume folder's third file; version 1 had no
//          record)
//   games  one game record a key, its name ("20261224-223831-01.rec"):
//          { version: 1, text } (docs/records.md); keys sort in the order played
// Local storage: "cribbage.settings" the settings,
//   { version: 1, pace: "normal" | "quick", sound: true | false, coach: true | false },
// and "cribbage.opponent" the choice of opponent (web_page.js).
// Without IndexedDB the position is kept in local storage
// ("cribbage.position") and no records are kept.
var CribStore = (function () {
  'use strict';

  var DB = 'cribbage', DB_VERSION = 2;
  var SETTINGS_KEY = 'cribbage.settings', SETTINGS_VERSION = 1;
  var RECORD_VERSION = 1;
  // A record larger than this is not a record (records::kMaxRecordBytes).
  var RECORD_LIMIT = 1 << 20;
  var REVIEW_WORKER = 'cribbage-review.js';

  var db = null;
  function open() {
    if (!db) {
      db = new Promise(function (resolve) {
        try {
          var request = indexedDB.open(DB, DB_VERSION);
          request.onupgradeneeded = function () {
            var names = request.result.objectStoreNames;
            if (!names.contains('kept')) request.result.createObjectStore('kept');
            if (!names.contains('games')) request.result.createObjectStore('games');
          };
          request.onsuccess = function () { resolve(request.result); };
          request.onerror = request.onblocked = function () { resolve(null); };
        } catch (e) {
          resolve(null);
        }
      });
    }
    return db;
  }

  // One request on a store, in a transaction of its own; refused when there
  // is no database.
  function request(store, mode, make) {
    return open().then(function (d) {
      if (!d) throw new Error('no database');
      return new Promise(function (resolve, reject) {
        var t = d.transaction(store, mode);
        var r = make(t.objectStore(store));
        t.oncomplete = function () { resolve(r.result); };
        t.onerror = t.onabort = function () { reject(t.error); };
      });
    });
  }

  // One entry of the store "games", read with suspicion: { name, text } for
  // the reader, or { name, problem } when it holds no text a record could be
  // read from (the reader words its own problems with the text).
  function storedEntry(key, value) {
    var name = typeof key === 'string' ? key : String(key);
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

  var settingsNow = null;
  function readSettings() {
    var s = { pace: 'normal', sound: true, coach: false };
    try {
      var stored = JSON.parse(window.localStorage.getItem(SETTINGS_KEY));
      if (stored && stored.version === SETTINGS_VERSION) {
        if (stored.pace === 'quick' || stored.pace === 'normal') s.pace = stored.pace;
        if (typeof stored.sound === 'boolean') s.sound = stored.sound;
        if (typeof stored.coach === 'boolean') s.coach = stored.coach;
      }
    } catch (e) { /* no storage, or not ours: the defaults */ }
    return s;
  }

  // Once the review worker has its module, the service worker is asked to
  // keep it for later visits (it is not kept before: a player with no games
  // never fetches it).
  var reviewKept = false;
  function keepReview() {
    if (reviewKept || !navigator.serviceWorker) return;
    reviewKept = true;
    navigator.serviceWorker.getRegistration().then(function (r) {
      if (r && r.active) r.active.postMessage('keep-review');
    }).catch(function () {});
  }

  // The review worker, started on first use; requests answered in turn.
  var worker = null, nextId = 1, pending = {};
  function ask(message) {
    if (!worker) {
      worker = new Worker(REVIEW_WORKER);
      worker.onmessage = function (e) {
        keepReview();
        var p = pending[e.data.id];
        delete pending[e.data.id];
        if (!p) return;
        if (e.data.error !== undefined) p.reject(new Error(e.data.error));
        else p.resolve(e.data);
      };
      worker.onerror = function (e) {
        var all = pending;
        pending = {};
        Object.keys(all).forEach(function (id) { all[id].reject(new Error(e.message || 'the review could not run')); });
      };
    }
    message.id = nextId++;
    return new Promise(function (resolve, reject) {
      pending[message.id] = { resolve: resolve, reject: reject };
      worker.postMessage(message);
    });
  }

  return {
    request: request,

    // Every entry of the store, in the order played: { name, text } for the
    // reader, { name, problem } for one that holds no record's text.
    entries: function () {
      return Promise.all([
        request('games', 'readonly', function (s) { return s.getAllKeys(); }),
        request('games', 'readonly', function (s) { return s.getAll(); })
      ]).then(function (both) {
        return both[0].map(function (key, i) { return storedEntry(key, both[1][i]); });
      }, function () { return []; });
    },

    // The records kept, [{ name, text }] in the order played (the entries
    // that hold a text; the reader may still refuse one).
    records: function () {
      return this.entries().then(function (all) {
        return all.filter(function (e) { return e.problem === undefined; });
      });
    },

    // Keeps a record whole under its name; resolves false when it could not.
    keepRecord: function (name, text) {
      return request('games', 'readwrite', function (s) {
        return s.put({ version: RECORD_VERSION, text: text }, name);
      }).then(function () { return true; }, function () { return false; });
    },

    // The last finished game among the records ({ name, text }), or null.
    lastFinished: function () {
      return this.records().then(function (all) {
        for (var i = all.length - 1; i >= 0; --i) {
          if (/\nend winner /.test(all[i].text)) return all[i];
        }
        return null;
      });
    },

    settings: function () {
      if (!settingsNow) settingsNow = readSettings();
      return settingsNow;
    },

    storeSettings: function (s) {
      settingsNow = { pace: s.pace, sound: s.sound, coach: s.coach };
      try {
        window.localStorage.setItem(SETTINGS_KEY, JSON.stringify({
          version: SETTINGS_VERSION, pace: s.pace, sound: s.sound, coach: s.coach
        }));
        return true;
      } catch (e) {
        return false;
      }
    },

    // The statistics of entries (as entries() gives them): resolves
    // { result, skipped }, skipped naming every entry left out and why
    // ("NAME: line N: reason"), each counted in result.skipped.
    stats: function (records) { return ask({ op: 'stats', records: records }); },
    // The review of a record, form 'json', 'hand' (its last hand) or 'html':
    // resolves { result }; rejects with the reason it cannot be reviewed.
    review: function (text, form) { return ask({ op: 'review', text: text, form: form }); }
  };
})();
