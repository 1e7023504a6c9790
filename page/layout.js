// Where the canvas and the side panel go and how the game's frame is scaled,
// and the first frame shown before anything else of the page is laid out.
//
// The canvas fills the room it has: the full width in a tall window, the full
// height or width (whichever binds) in a wide one, with the side panel below
// or beside it; the page's controls never lie over it. When a whole number of
// device pixels per game pixel fills at least 90% of the room, the frame is
// drawn at that scale and nothing else resamples it; otherwise it is drawn
// at the next whole multiple, crisp, and the browser makes the last step
// smoothly to fill the room.
//
// Page elements it uses (index.html): #heading, canvas#screen, #side with
// #table, #touchbar, #messages and #help; the parts of the panel that are not
// its essentials have the class "extra" (left out while the essentials are
// measured).
//
// Until the game's first frame has been shown, the body has the class
// "starting": the heading and the panel are left out of the page, so that
// the browser lays out nothing but the canvas before that frame. The page is
// laid out around the canvas once the frame has been painted and the rest of
// the page has started (reveal), before the game draws its title.
import { byId } from './dom.js';

const W = 640, H = 480;
// The narrowest side panel beside the canvas, in CSS pixels.
const SIDE_MIN = 200;
// The widest side panel beside the canvas; more room centres the two.
const SIDE_MAX = 380;
// Under the panel's essentials, in CSS pixels.
const BELOW_MIN_EXTRA = 8;
// A whole-multiple scale is used alone when it fills this much of the room.
const WHOLE_FILL = 0.9;
// The touch bar's buttons are at least this wide (and 48 tall), in up to
// four columns.
const BUTTON_MIN = 54, BUTTON_GAP = 6, SIDE_PADDING = 24;

let frame = null, frameContext = null;
let view = null, viewContext = null;
let factor = 1;       // device pixels per game pixel in the canvas's own array
let layoutNow = null; // the last layout, for tests
let revealed = false; // the heading and the panel are in the page

// The scale for a room of rw x rh CSS pixels: device pixels per game pixel
// (device), whether that is a whole number used alone (whole), and the
// whole multiple the frame is drawn at before the browser scales it.
function scaleFor(rw, rh, ratio) {
  let fit = Math.min(rw * ratio / W, rh * ratio / H);
  if (!(fit > 0)) fit = 0.01;
  const whole = Math.floor(fit + 1e-6);
  if (whole >= 1 && whole >= WHOLE_FILL * fit) return { device: whole, whole: true, factor: whole };
  return { device: fit, whole: false, factor: Math.max(1, Math.ceil(fit - 1e-6)) };
}

// Rounds a CSS length to whole device pixels.
function snap(v, ratio) { return Math.round(v * ratio) / ratio; }

function place(e, left, top, width, height) {
  const s = e.style;
  s.left = left + 'px';
  s.top = top + 'px';
  s.width = width === null ? '' : width + 'px';
  s.height = height === null ? '' : height + 'px';
}

function setColumns(n) {
  byId('touchbar').style.gridTemplateColumns = 'repeat(' + n + ', 1fr)';
}

// How tall the panel's essentials are at a width, laid out below the
// canvas: the table, the touch bar, the controls and the room for a
// notice. The help after them scrolls in a short window.
// When even that leaves the canvas short of the full width of a tall
// window, only the table and the touch bar count (least).
function essentialHeight(side, width, least) {
  setColumns(4);
  side.classList.add('below');
  side.style.width = width + 'px';
  side.style.height = '';
  const bar = byId('touchbar');
  const last = !least ? byId('messages') : bar.hidden ? byId('table') : bar;
  return last.offsetTop + last.offsetHeight + BELOW_MIN_EXTRA;
}

function layout() {
  if (!view || !revealed) return;
  const vw = window.innerWidth, vh = window.innerHeight;
  const ratio = window.devicePixelRatio || 1;
  const heading = byId('heading'), side = byId('side');
  const scrolled = side.scrollTop;
  side.classList.add('measuring');
  heading.style.width = '';
  const headingHeight = heading.offsetHeight;

  // Below: the heading above the canvas, the panel under it.
  let belowNeed = essentialHeight(side, vw, false);
  if (vh > vw && vh - headingHeight - belowNeed < vw * H / W) belowNeed = essentialHeight(side, vw, true);
  const below = scaleFor(vw, Math.max(1, vh - headingHeight - belowNeed), ratio);
  // Beside: the panel, with the heading at its top, right of the canvas.
  const beside = vw - SIDE_MIN >= 100 ? scaleFor(vw - SIDE_MIN, vh, ratio) : null;
  const useBeside = beside !== null &&
    (beside.device > below.device + 1e-9 || (Math.abs(beside.device - below.device) <= 1e-9 && vw >= vh));
  const s = useBeside ? beside : below;
  side.classList.toggle('below', !useBeside);
  const cw = Math.floor(W * s.device + 1e-6) / ratio, ch = Math.floor(H * s.device + 1e-6) / ratio;

  let left, top;
  if (useBeside) {
    const sideWidth = Math.min(SIDE_MAX, vw - cw);
    left = snap(Math.max(0, (vw - cw - sideWidth) / 2), ratio);
    top = snap((vh - ch) / 2, ratio);
    const sideLeft = left + cw;
    setColumns(Math.max(2, Math.min(4, Math.floor((sideWidth - SIDE_PADDING + BUTTON_GAP) / (BUTTON_MIN + BUTTON_GAP)))));
    place(heading, sideLeft, 0, sideWidth, null);
    place(side, sideLeft, headingHeight, sideWidth, vh - headingHeight);
  } else {
    const used = headingHeight + ch + belowNeed;
    const spare = Math.max(0, vh - used);
    // A tall window: the spare room goes above the heading and below the
    // panel's essentials, a third above; the rest of the panel takes it.
    const headTop = Math.floor(spare / 3);
    left = snap((vw - cw) / 2, ratio);
    top = snap(headTop + headingHeight, ratio);
    // Both line up with the canvas.
    place(heading, left, headTop, cw, null);
    place(side, left, top + ch, cw, Math.max(0, vh - top - ch));
  }
  place(view, left, top, cw, ch);
  side.classList.remove('measuring');
  // Only when needed: setting it lays the whole panel out at once.
  if (scrolled) side.scrollTop = scrolled;
  view.classList.toggle('smooth', !s.whole);
  document.body.classList.toggle('beside', useBeside);
  layoutNow = { beside: useBeside, whole: s.whole, device: s.device, factor: s.factor, ratio: ratio };
  if (s.factor !== factor || view.width !== W * s.factor) {
    factor = s.factor;
    view.width = W * factor;
    view.height = H * factor;
    schedule();
  }
}

// The frame onto the canvas at its whole multiple, each game pixel a block:
// once a display frame however often the game presents.
let drawPending = false;
function schedule() {
  if (drawPending) return;
  drawPending = true;
  window.requestAnimationFrame(draw);
}

function draw() {
  drawPending = false;
  if (!viewContext || !frame) return;
  viewContext.imageSmoothingEnabled = false;
  viewContext.drawImage(frame, 0, 0, W * factor, H * factor);
}

// Runs then once what is drawn now has been painted (at once in a hidden
// page, which paints nothing).
function afterPaint(then) {
  if (document.visibilityState !== 'visible') setTimeout(then, 0);
  else window.requestAnimationFrame(() => { setTimeout(then, 0); });
}

// The game's first frame goes onto the canvas at once, at the canvas's own
// size; the heading and the panel come into the page, and everything is
// laid out, once it has been painted and the rest of the page has started
// (reveal).
let firstPresented = false, firstPainted = null;
function showFirstFrame() {
  performance.mark('crib-present');
  firstPainted = new Promise((resolve) => {
    afterPaint(() => {
      performance.mark('crib-painted');
      resolve();
    });
  });
}

// The 640x480 frame the game's pixels are put on (after the first, which
// goes straight onto the canvas).
function gameFrame() {
  if (!frame) {
    frame = document.createElement('canvas');
    frame.width = W;
    frame.height = H;
    frameContext = frame.getContext('2d');
  }
  return frameContext;
}

// For tests: the frame, and how the canvas is laid out.
export function frameCanvas() { return frame; }
export function current() { return layoutNow; }

// False when the canvas cannot be drawn on.
export function start(canvas) {
  view = canvas;
  viewContext = canvas.getContext('2d');
  if (!viewContext) return false;
  // Laid out once the first frame has been shown (reveal).
  window.addEventListener('resize', layout);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', layout);
  return true;
}

// The panel changed (a notice, the end of the game): what changed is
// scrolled into sight when the panel is short.
export function relayout(shown) {
  layout();
  if (shown && shown.scrollIntoView) shown.scrollIntoView({ block: 'nearest' });
}

// A frame of the game (an ImageData of 640x480): the first goes straight
// onto the canvas, which is still its own size (nothing is laid out yet);
// the others onto the frame, shown on the canvas at the next display frame.
export function present(image) {
  if (!firstPresented) {
    firstPresented = true;
    viewContext.putImageData(image, 0, 0);
    showFirstFrame();
  } else {
    gameFrame().putImageData(image, 0, 0);
    schedule();
  }
}

// Resolves once the first frame has been painted.
export function painted() { return firstPainted || Promise.resolve(); }

// The heading and the panel come into the page and are laid out around the
// canvas; later runs once that has been painted and the page has loaded.
export function reveal(later) {
  // The first frame is kept as the frame before the canvas is resized.
  gameFrame().drawImage(view, 0, 0);
  revealed = true;
  document.body.classList.remove('starting');
  layout();
  const run = () => { afterPaint(later); };
  if (document.readyState === 'complete') run();
  else window.addEventListener('load', run);
}
