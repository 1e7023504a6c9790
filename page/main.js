// The page's entry: starts the game's module (cribbage.js, built as an ES
// module) on the WebAssembly module whose compile index.html began in its
// head, with the page's hooks. Only what the game's first frame needs is
// loaded before it (this file, cribbage.js, layout.js and dom.js): the rest
// of the page (game.js and every module it imports, docs/web.md lists them)
// is asked for once that frame is on the canvas, and starts once it has
// been painted, while the game waits for it, before the game goes on. A new
// module is imported where it is used, or by game.js when it stands alone.
//
// The marks (crib-...) time the start (docs/web.md; web_bench.mjs --marks).
import createGame from './cribbage.js';
import { byId } from './dom.js';
import * as layout from './layout.js';

performance.mark('crib-modules');

// What the tests read from the start: the game's text lines, its exit status
// once it has ended, and the notices shown.
window.cribTranscript = [];
window.cribEnded = null;
window.cribNotices = [];

let page = null;  // game.js once loaded
let pageLoaded = null, rest = null;
function loadRest() { return rest || (rest = import('./game.js')); }
const loaded = new Promise((resolve) => { pageLoaded = resolve; });

function stopped(what) {
  document.body.classList.remove('starting');
  const said = byId('ended-message');
  said.textContent = 'The game could not run: ' + what;
  said.hidden = false;
  byId('ended').hidden = false;
}

// The calls the game makes (Module.page): the first frame's here; the rest
// are game.js's, taken in before the game goes on from its first frame.
const hooks = {
  start() {
    performance.mark('crib-main');
    const canvas = byId('screen');
    return Boolean(canvas && canvas.getContext && layout.start(canvas));
  },

  // A frame: a view of the module's memory, straight onto the canvas. The
  // rest of the page is asked for once the first is there.
  present(rgba) {
    layout.present(new ImageData(rgba, 640, 480));
    loadRest();
  },

  // The game's first frame has been shown: once it has been painted and
  // the rest of the page has loaded, the rest starts and the page is laid
  // out around the canvas, before the game goes on.
  firstShown() {
    return Promise.all([loadRest(), layout.painted()]).then(([game]) => {
      performance.mark('crib-page-loaded');
      Object.assign(hooks, game.hooks);
      page = game;
      pageLoaded(game.handle);
      return game.begin(byId('screen'));
    });
  }
};

// For tests, and for a look from the browser's console. Until the rest of
// the page has loaded, a call that answers at once answers undefined (no
// game waits, nothing is shown) and one that answers later waits for it.
const now = (pick) => (...args) => (page ? pick(page.handle)(...args) : undefined);
const later = (pick) => (...args) => loaded.then((handle) => pick(handle)(...args));
window.cribPage = {
  hooks: hooks,
  web: {
    waiting: now((h) => h.web.waiting), waits: now((h) => h.web.waits), sleeping: now((h) => h.web.sleeping),
    audioState: now((h) => h.web.audioState), kept: later((h) => h.web.kept),
    resumeLooked: later((h) => h.web.resumeLooked), pace: now((h) => h.web.pace),
    padShown: now((h) => h.web.padShown)
  },
  app: { frame: layout.frameCanvas, layout: layout.current, awake: now((h) => h.app.awake) },
  store: {
    keepRecord: later((h) => h.store.keepRecord), records: later((h) => h.store.records),
    request: later((h) => h.store.request)
  },
  companion: { refresh: later((h) => h.companion.refresh), recordKept: later((h) => h.companion.recordKept) },
  review: { lastFinished: later((h) => h.review.lastFinished) }
};

const compiling = window.cribWasm;
createGame({
  page: hooks,
  // The game in words (docs/web.md), for the page's mirror: the game tells
  // none before its first frame.
  narrate: (kind, text, presses) => { hooks.narrate(kind, text, presses); },
  instantiateWasm: compiling ? (imports, done) => {
    performance.mark('crib-glue');
    compiling.then((module) => WebAssembly.instantiate(module, imports).then((instance) => {
      performance.mark('crib-instantiated');
      done(instance, module);
    })).catch((e) => { stopped(String(e)); });
    return {};
  } : undefined,
  onRuntimeInitialized: () => { performance.mark('crib-runtime'); },
  onAbort: (what) => { stopped(String(what)); }
}).catch(() => { /* said by onAbort */ });
