// The page's entry: starts the game's module (cribbage.js, built as an ES
// module) with the page's hooks (game.js), on the WebAssembly module whose
// compile index.html began in its head. Each idea of the page is a module of
// its own (docs/web.md lists them); a new one is imported where it is used,
// or here when it stands alone.
import createGame from './cribbage.js';
import * as audio from './audio.js';
import * as awake from './awake.js';
import { recordKept } from './companion.js';
import { byId } from './dom.js';
import { hooks } from './game.js';
import * as input from './input.js';
import * as layout from './layout.js';
import * as resume from './resume.js';
import { lastFinished } from './review.js';
import * as service from './service.js';
import * as stats from './stats.js';
import * as store from './store.js';
import * as touchbar from './touchbar.js';

function stopped(what) {
  document.body.classList.remove('starting');
  const said = byId('ended-message');
  said.textContent = 'The game could not run: ' + what;
  said.hidden = false;
  byId('ended').hidden = false;
}

// What needs no frame of the game's waits for the first one to be painted.
layout.afterFirstFrame(() => {
  service.register();
  stats.refresh();
});

// For tests, and for a look from the browser's console; hooks are the
// calls the game makes (a benchmark times them).
window.cribPage = {
  hooks: hooks,
  web: {
    waiting: input.waiting, waits: input.waits, sleeping: input.sleeping, audioState: audio.state,
    kept: resume.kept, resumeLooked: resume.lookedFor, pace: hooks.pace, padShown: touchbar.padShown
  },
  app: { frame: layout.frameCanvas, layout: layout.current, awake: awake.awake },
  store: { keepRecord: store.keepRecord, records: store.records, request: store.request },
  companion: { refresh: stats.refresh, recordKept: recordKept },
  review: { lastFinished: () => store.records().then(lastFinished) }
};

const compiling = window.cribWasm;
createGame({
  page: hooks,
  // The game in words (docs/web.md), for the page's mirror.
  narrate: hooks.narrate,
  instantiateWasm: compiling ? (imports, done) => {
    compiling.then((module) => WebAssembly.instantiate(module, imports).then((instance) => {
      done(instance, module);
    })).catch((e) => { stopped(String(e)); });
    return {};
  } : undefined,
  onAbort: (what) => { stopped(String(what)); }
}).catch(() => { /* said by onAbort */ });
