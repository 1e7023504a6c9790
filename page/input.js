// The keyboard, the mouse and touch on the canvas, and the game's waits.
//
// Nothing runs while the game waits for the player: its wait is a promise
// that the input handlers resolve. Closing or reloading the page ends the
// game at its next wait, as Esc does.
// Page elements it uses (index.html): canvas#screen.

const W = 640, H = 480;
// Input waiting for the game; more than this is dropped, newest first.
const EVENT_LIMIT = 1000;
// Keys without a character: Enter, Backspace, Tab and Esc give their
// control characters, the others 256 + their PC scan code.
const CONTROL_KEYS = { Enter: 13, Backspace: 8, Tab: 9, Escape: 27 };
const SCAN_KEYS = {
  ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77,
  Home: 71, End: 79, PageUp: 73, PageDown: 81, Insert: 82, Delete: 83,
  F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67,
  F10: 68, F12: 134
};
// Delivered to the game, but the browser still reloads or opens its tools.
const BROWSER_KEYS = { F5: true, F12: true };

let canvas = null;
let events = [];
const pointer = { buttons: 0, x: 0, y: 0, moves: 0 };
// Input the game has not yet been woken for counts up in inputSeq; a wait
// returns at once when there was input since the previous one returned.
let inputSeq = 0, seenSeq = 0;
let inputWaker = null, sleepWaker = null;
let closing = false;
let ended = false;
let listeners = [];
// Called on each key or press the player gives (sound may start there), and
// on each one queued for the game.
const gestureWatchers = [], queueWatchers = [];
// For tests: how many times the game has begun to wait for input, and the
// length of the sleep it is in (0: none).
let waitsBegun = 0, sleepingMs = 0;

function wake() {
  inputSeq += 1;
  if (inputWaker) {
    const w = inputWaker;
    inputWaker = null;
    w();
  }
}

function listen(target, type, handler) {
  target.addEventListener(type, handler);
  listeners.push([target, type, handler]);
}

// Wakes the game from whichever wait it is in.
export function interrupt() {
  wake();
  if (sleepWaker) {
    const w = sleepWaker;
    sleepWaker = null;
    w();
  }
}

// The page is being closed, reloaded or left: the game ends at once.
function onPageHide() {
  if (ended) return;
  closing = true;
  interrupt();
}

function queue(event) {
  if (ended || events.length >= EVENT_LIMIT) return;
  events.push(event);
  queueWatchers.forEach((watch) => watch());
  wake();
}

function gesture() { gestureWatchers.forEach((watch) => watch()); }

function screenPoint(e) {
  const r = canvas.getBoundingClientRect();
  const x = Math.floor((e.clientX - r.left) * W / r.width);
  const y = Math.floor((e.clientY - r.top) * H / r.height);
  return { x: Math.min(W - 1, Math.max(0, x)), y: Math.min(H - 1, Math.max(0, y)) };
}

function buttonBit(button) {
  if (button === 0) return 1;
  if (button === 2) return 2;
  return 0;
}

function keyCode(e) {
  const k = e.key;
  if (e.metaKey || e.isComposing || k === undefined) return 0;
  if (Object.prototype.hasOwnProperty.call(CONTROL_KEYS, k)) return e.altKey ? 0 : CONTROL_KEYS[k];
  if (Object.prototype.hasOwnProperty.call(SCAN_KEYS, k)) return 256 + SCAN_KEYS[k];
  if (k.length !== 1) return 0;
  const c = k.charCodeAt(0);
  // Ctrl+A to Ctrl+Z give the control characters 1 to 26 (Ctrl with Alt
  // is AltGr, which types characters).
  if (e.ctrlKey && !e.altKey) {
    if (/^[a-zA-Z]$/.test(k)) return k.toLowerCase().charCodeAt(0) - 96;
    return 0;
  }
  if (e.altKey && !e.ctrlKey) return 0;
  // Latin-1 characters are one byte, as in the window; others are dropped.
  if (c < 0x20 || c === 0x7f || c > 0xff) return 0;
  return c;
}

function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else if (document.documentElement.requestFullscreen) {
    document.documentElement.requestFullscreen().catch(() => {});
  }
}

// Tab moves between the page's controls, and Enter and Space press the
// button of the game in words (mirror.js) that has the focus: those are the
// browser's. Every other key goes to the game wherever the focus is.
function browsersKey(e) {
  if (e.key === 'Tab') return true;
  const inMirror = e.target && e.target.closest && e.target.closest('#mirror');
  return !!inMirror && (e.key === 'Enter' || e.key === ' ') && !e.altKey;
}

function onKeyDown(e) {
  if (ended || browsersKey(e)) return;
  gesture();
  if (e.key === 'Enter' && e.altKey) {
    e.preventDefault();
    if (!e.repeat) toggleFullscreen();
    return;
  }
  const code = keyCode(e);
  if (code === 0) return;
  // Control characters leave the browser's own shortcuts working.
  const controlLetter = e.ctrlKey && !e.altKey && code < 27;
  if (!controlLetter && !BROWSER_KEYS[e.key]) e.preventDefault();
  queue({ kind: 1, a: code, x: 0, y: 0, time: performance.now() });
}

function press(e, bit) {
  const p = screenPoint(e);
  pointer.x = p.x;
  pointer.y = p.y;
  pointer.moves += 1;  // where the player pressed is known for certain
  pointer.buttons |= bit;
  queue({ kind: 2, a: bit, x: p.x, y: p.y, time: performance.now() });
}

function onPointerDown(e) {
  if (ended) return;
  const bit = buttonBit(e.button);
  if (!bit) return;
  e.preventDefault();
  gesture();
  if (canvas.setPointerCapture) {
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* not capturable */ }
  }
  press(e, bit);
}

function onPointerUp(e) {
  const bit = buttonBit(e.button);
  if (!bit) return;
  pointer.buttons &= ~bit;
  wake();
}

function onPointerMove(e) {
  const p = screenPoint(e);
  if (p.x !== pointer.x || p.y !== pointer.y) {
    pointer.x = p.x;
    pointer.y = p.y;
    pointer.moves += 1;
  }
  // A second button pressed or let go while another is held.
  const bit = buttonBit(e.button);
  if (bit && e.pointerType === 'mouse' && !ended) {
    const held = (e.buttons & (bit === 1 ? 1 : 2)) !== 0;
    if (held && !(pointer.buttons & bit)) {
      press(e, bit);
    } else if (!held) {
      pointer.buttons &= ~bit;
    }
  }
  if (pointer.buttons) wake();
}

export function start(screen) {
  canvas = screen;
  listen(window, 'keydown', onKeyDown);
  listen(canvas, 'pointerdown', onPointerDown);
  listen(window, 'pointerup', onPointerUp);
  listen(window, 'pointercancel', onPointerUp);
  listen(window, 'pointermove', onPointerMove);
  listen(canvas, 'contextmenu', (e) => { e.preventDefault(); });
  listen(window, 'pagehide', onPageHide);
}

export function onGesture(watch) { gestureWatchers.push(watch); }
export function onQueued(watch) { queueWatchers.push(watch); }

// A key from the page's own buttons (the touch bar, the number pad), as if
// typed.
export function key(code) {
  if (ended) return;
  gesture();
  queue({ kind: 1, a: code, x: 0, y: 0, time: performance.now() });
}

// A click on the screen at a point of its 640x480 from the page's own
// buttons (the game in words), pressed and let go at once.
export function click(x, y) {
  if (ended) return;
  gesture();
  pointer.x = x;
  pointer.y = y;
  pointer.moves += 1;
  queue({ kind: 2, a: 1, x: x, y: y, time: performance.now() });
}

// Input meant for the game so far is dropped (a restored game, the end).
export function drop() {
  events = [];
  pointer.buttons = 0;
}

// The next event for the game ({ kind: 1 a key, 2 a press; a, x, y, time }),
// or null.
export function nextEvent() { return events.shift() || null; }

// The buttons held now, where the pointer is and how often it has moved.
export function pointerState() { return pointer; }

export function showPointer(visible) {
  canvas.style.cursor = visible ? 'default' : 'none';
}

export function waitForInput() {
  return new Promise((resolve) => {
    if (closing || ended || inputSeq !== seenSeq) {
      seenSeq = inputSeq;
      resolve();
      return;
    }
    waitsBegun += 1;
    inputWaker = () => {
      seenSeq = inputSeq;
      resolve();
    };
  });
}

export function sleep(ms) {
  return new Promise((resolve) => {
    if (closing) {
      resolve();
      return;
    }
    sleepingMs = ms;
    const timer = setTimeout(() => {
      sleepWaker = null;
      sleepingMs = 0;
      resolve();
    }, ms);
    sleepWaker = () => {
      clearTimeout(timer);
      sleepingMs = 0;
      resolve();
    };
  });
}

export function isClosing() { return closing; }
export function isEnded() { return ended; }

// The game has ended: no more input, no more listeners.
export function end() {
  ended = true;
  drop();
  wake();
  listeners.forEach((l) => { l[0].removeEventListener(l[1], l[2]); });
  listeners = [];
  if (canvas) canvas.style.cursor = 'default';
}

// For tests: whether the game waits for input now, how many waits for input
// it has begun, and the length of the sleep it is in (0: none).
export function waiting() { return inputWaker !== null; }
export function waits() { return waitsBegun; }
export function sleeping() { return sleepWaker !== null ? sleepingMs : 0; }
