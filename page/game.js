// The page's side of the game: the hooks the module calls (Module.page, bound
// in platform/web/web_glue.cpp and page/web_main.cpp), each handed to the
// module of the page that does it; and the end of the game, which the page
// says in its panel. The hooks deal in plain values: the bindings read and
// write the module's memory.
// Page elements it uses (index.html): canvas#screen, #ended with
// #ended-message and #restart.
import * as audio from './audio.js';
import * as awake from './awake.js';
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
import * as settings from './settings.js';
import * as table from './table.js';
import * as touchbar from './touchbar.js';

const W = 640, H = 480;
// The transcript keeps the most recent lines.
const TRANSCRIPT_LIMIT = 20000;

let context = null;

window.cribTranscript = [];
window.cribEnded = null;  // the game's exit status once it has ended

function ended(status, message) {
  input.end();
  audio.stop();
  window.cribEnded = status;
  restore.ended();
  resume.ended(input.isClosing());
  touchbar.countAsked(false);
  mirror.ended();
  awake.ended();
  const said = byId('ended-message');
  said.textContent = message;
  said.hidden = !message;
  byId('ended').hidden = false;
  layout.relayout(byId('ended'));
  byId('restart').focus();
}

export const hooks = {
  start() {
    const canvas = byId('screen');
    context = canvas && canvas.getContext ? layout.gameFrame() : null;
    if (!context) return false;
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
    // Laid out once the first frame has been shown.
    layout.start(canvas);
    return true;
  },

  // The game's first frame has been shown and the page laid out around it:
  // what the page keeps is read from here on (local storage's first use
  // would cost the first frame a few milliseconds on a phone).
  firstShown() {
    return layout.shown().then(() => {
      opponent.showChoice();
      settings.start();
      largeText.showSetting();
      resume.lookForKept();
    });
  },

  // A frame: a view of the module's memory, straight onto the canvas.
  present(rgba) {
    context.putImageData(new ImageData(rgba, W, H), 0, 0);
    layout.present();
  },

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
