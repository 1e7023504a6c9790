// The page's side of the game, loaded by main.js once the game's first frame
// is on the canvas and started once it has been painted: the hooks the module calls from then on (Module.page,
// bound in platform/web/web_glue.cpp and page/web_main.cpp), each handed to
// the module of the page that does it; the start of every part of the page
// beside the canvas; the end of the game, which the page says in its panel;
// and the handle the tests use. The hooks deal in plain values: the
// bindings read and write the module's memory.
// Page elements it uses (index.html): canvas#screen, #ended with
// #ended-message and #restart.
import * as audio from './audio.js';
import * as awake from './awake.js';
// The coach's panel is companion.js's; imported here as well so that it is
// fetched with the rest of the page, not one step after it.
import './coach.js';
import { recordKept } from './companion.js';
import { byId } from './dom.js';
import { offer } from './downloads.js';
import * as input from './input.js';
import * as keepInView from './keep_in_view.js';
import * as largeText from './large_text.js';
import * as layout from './layout.js';
import * as mirror from './mirror.js';
import * as notice from './notice.js';
import * as opponent from './opponent.js';
import * as restore from './restore.js';
import * as resume from './resume.js';
import { lastFinished } from './review.js';
import * as service from './service.js';
import * as settings from './settings.js';
import * as stats from './stats.js';
import * as store from './store.js';
import * as table from './table.js';
import * as touchbar from './touchbar.js';

// The transcript keeps the most recent lines.
const TRANSCRIPT_LIMIT = 20000;

function ended(status, message) {
  input.end();
  audio.stop();
  window.cribEnded = status;
  restore.ended();
  resume.ended(input.isClosing());
  touchbar.countAsked(false);
  mirror.ended();
  awake.ended();
  const show = () => {
    const said = byId('ended-message');
    said.textContent = message;
    said.hidden = !message;
    byId('ended').hidden = false;
    layout.relayout(byId('ended'));
    byId('restart').focus();
  };
  // A page being closed or reloaded lays nothing out while it goes (the
  // next page waits for it); one kept by the browser to be shown again
  // says so when it is.
  if (input.isClosing()) setTimeout(show, 0);
  else show();
}

// Every part of the page beside the canvas starts, the page is laid out
// around the canvas, and what the page keeps is read (local storage's first
// use would cost the first frame a few milliseconds on a phone). What the
// game never waits for (the service worker, the statistics) comes once the
// page has loaded.
export function begin(canvas) {
  input.start(canvas);
  input.onGesture(audio.start);
  input.onQueued(notice.release);
  notice.start();
  restore.start();
  resume.start();
  opponent.start();
  touchbar.start();
  mirror.start(input.key, input.click, () => {
    layout.relayout(byId('mirror'));
    largeText.showLatest();
  });
  largeText.start(() => { layout.relayout(); });
  keepInView.start();
  awake.start();
  layout.reveal(() => {
    service.register();
    stats.refresh();
  });
  opponent.showChoice();
  settings.start();
  largeText.showSetting();
  resume.lookForKept();
}

// The calls the game makes once its first frame has been shown (main.js has
// the first frame's own).
export const hooks = {
  nextEvent: input.nextEvent,
  pointer: input.pointerState,
  showPointer: input.showPointer,
  waitForInput: input.waitForInput,
  sleep: input.sleep,
  closing: input.isClosing,
  tone: audio.tone,

  transcript(line) {
    const lines = window.cribTranscript;
    lines.push(line);
    if (lines.length > TRANSCRIPT_LIMIT) lines.splice(0, lines.length - TRANSCRIPT_LIMIT);
  },

  ended: ended,
  restoreSizes: restore.sizes,
  restoreFile: restore.file,
  restoreAnswer: restore.answer,
  offerDownload: offer,
  positionKept: resume.positionKept,
  recordKept: recordKept,
  table: table.show,
  opponent: opponent.chosen,
  pace: settings.pace,
  counting: settings.counting,
  countAsked: touchbar.countAsked,
  narrate(kind, text, presses) {
    mirror.narrate(kind, text, presses);
    if (kind === 'message' || kind === 'note') largeText.showLatest();
  }
};

// What window.cribPage (main.js) hands the tests once the page has loaded.
export const handle = {
  web: {
    waiting: input.waiting, waits: input.waits, sleeping: input.sleeping, audioState: audio.state,
    kept: resume.kept, resumeLooked: resume.lookedFor, pace: settings.pace, padShown: touchbar.padShown
  },
  app: { awake: awake.awake },
  store: { keepRecord: store.keepRecord, records: store.records, request: store.request },
  companion: { refresh: stats.refresh, recordKept: recordKept },
  review: { lastFinished: () => store.records().then(lastFinished) }
};
