// Plays the browser version in headless Chromium and checks it against the
// headless backend: the board strip of the title screen pixel for pixel,
// nothing but the first frame's modules fetched before that frame,
// the canvas scale (crisp, or smoothed the last step), the pointer, sound held back
// until the first key, the keys and a click reaching the game, the
// instruction pages and a hint, the save's two downloads and their notice
// beside the canvas, Esc ending the game with the page saying so, the page
// being closed ending the game at a prompt, in a delay and in an animation,
// the Restore control: the downloaded save brings back the screen of the
// save pixel for pixel in a reloaded page, and bad choices are refused in
// plain words while the game goes on; and the choice of opponent beside the
// canvas, which the next game takes up (after the page's Play again and
// after "Want to play again?") while the game in progress keeps its own; and
// the resume after a reload: Resume (in the panel and the touch bar) brings
// back the prompt the page was left at pixel for pixel, and a game ended
// (won, or ended on the page) leaves nothing to resume.
//
// Only some of the game's functions are built to wait (see web.cmake); one
// left out stops the page with an "unreachable" error at its first wait,
// which shows here as an error on the page.
//
//   node browser_test.mjs [--web DIR] [--headless BIN] [--chromium BIN]
//                         [--screenshot FILE.png]
// DIR defaults to build-web/ and BIN to build/cribbage-headless (or
// build-web-host/cribbage-headless) of this checkout; Chromium is looked up
// on PATH. Exit 0 when every check passed.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import {
  check, findOnPath, HANG, launchChromium, nextFrame, noticeAfter, noticeMark, option, pressAtPrompt, resize,
  runChecks, serve, waitForPrompt,
} from './page_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const W = 640;
const H = 480;
const BOARD_X = 480;  // the board strip runs from here to the right edge
const TITLE_PROMPT = '"Do you wish instructions? "';
const CUT_TEXT = '"Lowest card drawn determines who gets the first RIRO."';
const DISCARD_PROMPT = '"What card do you wish to discard first to "';
const SAVED_TEXT = '"Game position saved."';
const SECOND_DISCARD_PROMPT = '"What other card do you wish to discard to "';
const CONTINUE_BUTTON = { x: 68, y: 455 };  // inside x 27-109, y 445-466
const PLAY_AGAIN = '"   Want to play again?  "';
// The longest sleep of a step of an animation (web_backend.cpp); a pause of
// the game sleeps longer.
const ANIMATION_STEP_MS = 4;

// ---- options -----------------------------------------------------------------

const webDir = path.resolve(option('--web', path.join(root, 'build-web')));
const headlessBin = option('--headless', [
  path.join(root, 'build/cribbage-headless'),
  path.join(root, 'build-web-host/cribbage-headless'),
].find((f) => existsSync(f)));
const chromiumBin = option('--chromium', findOnPath(['chromium', 'chromium-browser', 'google-chrome']));
const screenshot = option('--screenshot', null);

// ---- the reference: the headless backend's screen at the title ----------------

// Decodes an 8-bit palette PNG (as the headless driver writes) into RGB
// triples per pixel.
function decodePalettePng(bytes) {
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8;
  let width = 0, height = 0, palette = null;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 3 || body[12] !== 0) {
        throw new Error('expected an 8-bit palette PNG without interlacing');
      }
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const pixels = Buffer.alloc(width * height);
  let previous = Buffer.alloc(width);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (width + 1)];
    const line = raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1));
    const out = pixels.subarray(y * width, (y + 1) * width);
    for (let x = 0; x < width; ++x) {
      const a = x > 0 ? out[x - 1] : 0;
      const b = previous[x];
      const c = x > 0 ? previous[x - 1] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[x] = v & 255;
    }
    previous = out;
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; ++i) palette.copy(rgb, i * 3, pixels[i] * 3, pixels[i] * 3 + 3);
  return { width, height, rgb };
}

// The screen at the first wait (the title's question), as the headless
// driver sees it.
function referenceScreen() {
  const dir = mkdtempSync(path.join(tmpdir(), 'crib-web-ref-'));
  try {
    writeFileSync(path.join(dir, 'ref.script'), 'snap ref.png\n');
    const transcript = execFileSync(headlessBin, ['ref.script'], { cwd: dir, encoding: 'utf8' });
    const lines = transcript.split('\n');
    const firstWait = lines.indexOf('wait');
    if (!lines.slice(0, firstWait).some((l) => l.includes(TITLE_PROMPT))) {
      throw new Error('the headless driver did not stop at the title question');
    }
    return decodePalettePng(readFileSync(path.join(dir, 'ref.png')));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// ---- the page ------------------------------------------------------------------

async function waitForText(page, text, timeout = HANG) {
  await page.waitForFunction(
    (t) => window.cribTranscript.some((line) => line.includes(t)), text, { timeout });
}

// Waits until at least count transcript lines end with text.
async function waitForCount(page, text, count, timeout = HANG) {
  await page.waitForFunction(
    ([t, n]) => window.cribTranscript.filter((line) => line.endsWith(t)).length >= n,
    [text, count], { timeout });
}

async function hasText(page, text) {
  return page.evaluate((t) => window.cribTranscript.some((line) => line.includes(t)), text);
}

// What the browser does when the page is closed, reloaded or left: the game
// must end as if Esc had been pressed. Resolves to the exit status.
async function closePage(page) {
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
  await page.waitForFunction(() => window.cribEnded !== null, null, { timeout: HANG });
  return page.evaluate(() => window.cribEnded);
}

// Closes the page (as closePage) at the first moment the game sleeps least
// to most ms, or once a transcript line contains before (too late: the
// caller's check says so). Resolves to the exit status.
async function closeInSleep(page, least, most, before) {
  await page.waitForFunction(([lo, hi, text]) => {
    const ms = cribPage.web.sleeping();
    if (!(ms >= lo && ms <= hi) && !window.cribTranscript.some((line) => line.includes(text))) return false;
    window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false }));
    return true;
  }, [least, most, before], { timeout: HANG, polling: 1 });
  await page.waitForFunction(() => window.cribEnded !== null, null, { timeout: HANG });
  return page.evaluate(() => window.cribEnded);
}

// The files chosen with the page's Restore control (paths, or playwright's
// { name, mimeType, buffer } for files made up here).
async function chooseRestore(page, files) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#restore')]);
  await chooser.setFiles(files);
}

// Chooses the opponent for the next game with the page's radio buttons.
async function chooseOpponent(page, who) {
  await page.click(`#opponent input[value="${who}"]`);
}

// Presses keys, one in turn at each prompt, until the transcript has count
// lines ending with text; false when it gives up or the game ends first.
async function pressUntil(page, keys, text, count, timeout = 2 * HANG) {
  const end = Date.now() + timeout;
  for (let i = 0; Date.now() < end;) {
    const [n, ended] = await page.evaluate((t) => [
      window.cribTranscript.filter((line) => line.endsWith(t)).length, window.cribEnded !== null], text);
    if (n >= count) return true;
    if (ended) return false;
    await pressAtPrompt(page, keys[i++ % keys.length], Math.max(1, end - Date.now()));
  }
  return false;
}

async function elementBox(page, id) {
  return page.evaluate((i) => {
    const e = document.getElementById(i);
    if (e.hidden) return null;
    const r = e.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  }, id);
}

function inWindow(b, w, h) {
  return b !== null && b.left >= 0 && b.top >= 0 && b.left + b.width <= w && b.top + b.height <= h;
}

// Pixels that differ between two RGB buffers of the whole screen.
function screenMismatches(a, b) {
  let count = 0;
  let first = null;
  for (let i = 0; i < W * H; ++i) {
    if (a[i * 3] !== b[i * 3] || a[i * 3 + 1] !== b[i * 3 + 1] || a[i * 3 + 2] !== b[i * 3 + 2]) {
      count += 1;
      if (!first) first = `(${i % W}, ${Math.floor(i / W)})`;
    }
  }
  return { count, first };
}

// Waits for the canvas to show the screen expected, frame by frame (until
// the hang guard gives up); resolves to the last difference.
async function waitForScreen(page, expected) {
  const end = Date.now() + HANG;
  let diff = null;
  do {
    diff = screenMismatches(expected, await canvasStrip(page, 0, W));
    if (diff.count === 0) break;
    await nextFrame(page);
  } while (Date.now() < end);
  return diff;
}

function overlaps(a, b) {
  return a.left < b.left + b.width && b.left < a.left + a.width &&
         a.top < b.top + b.height && b.top < a.top + a.height;
}

// Pixels of the canvas's own 640x480 array in x from..to, as RGB triples.
async function canvasStrip(page, from, to) {
  const values = await page.evaluate(([x0, x1]) => {
    const canvas = cribPage.app.frame();
    const data = canvas.getContext('2d').getImageData(x0, 0, x1 - x0, canvas.height).data;
    const rgb = [];
    for (let i = 0; i < data.length; i += 4) rgb.push(data[i], data[i + 1], data[i + 2]);
    return rgb;
  }, [from, to]);
  return Buffer.from(values);
}

function stripMismatches(reference, canvasRgb, from, to) {
  const width = to - from;
  let count = 0;
  let first = null;
  for (let y = 0; y < H; ++y) {
    for (let x = from; x < to; ++x) {
      const r = (y * W + x) * 3;
      const c = (y * width + (x - from)) * 3;
      for (let k = 0; k < 3; ++k) {
        if (reference.rgb[r + k] !== canvasRgb[c + k]) {
          count += 1;
          if (!first) first = `(${x}, ${y})`;
          break;
        }
      }
    }
  }
  return { count, first };
}

async function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
}

// A click on the game's screen point (x, y) through the scaled canvas.
async function clickScreen(page, x, y) {
  const box = await canvasBox(page);
  const scale = box.width / W;
  await page.mouse.click(box.left + (x + 0.5) * scale, box.top + (y + 0.5) * scale);
}

const SAVE_LINE_FIELDS = [6, 6, 13, 13, 13, 13, 13];

function saveFileProblem(text) {
  const lines = text.split('\r\n');
  if (lines.length !== 8 || lines[7] !== '') return `expected 7 lines ending in CR LF, got ${JSON.stringify(text)}`;
  for (let i = 0; i < 7; ++i) {
    const fields = lines[i].split(',');
    if (fields.length !== SAVE_LINE_FIELDS[i] || !fields.every((f) => f.length === 3 && /^ *-?\d+$/.test(f))) {
      return `line ${i + 1} is ${JSON.stringify(lines[i])}`;
    }
  }
  return null;
}

// Whether the element shows (not hidden, laid out).
async function shows(page, id) {
  return page.evaluate((i) => {
    const e = document.getElementById(i);
    return !e.hidden && e.getBoundingClientRect().width > 0;
  }, id);
}

// In a profile of its own, on a touch screen: no Resume before any game; a
// game left at its second discard and reloaded offers Resume in the panel
// and in the touch bar, and the bar's button brings back the same screen and
// title; Esc ends the game and the next reload offers nothing.
async function resumeAfterReload(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1400, height: 1000 }, hasTouch: true });
  const page = await context.newPage();
  page.on('pageerror', (e) => pageErrors.push(String(e)));
  try {
    await page.goto(url);
    await waitForText(page, TITLE_PROMPT);
    await page.evaluate(() => cribPage.web.resumeLooked());
    check(!await shows(page, 'resume-game') && !await shows(page, 'resume'), 'no Resume in a page that kept no game');
    await page.keyboard.press('n');
    await waitForCount(page, '"ontinue"', 1);
    await waitForPrompt(page);
    await clickScreen(page, CONTINUE_BUTTON.x, CONTINUE_BUTTON.y);
    await waitForText(page, DISCARD_PROMPT);
    await page.keyboard.press('1');
    await waitForText(page, SECOND_DISCARD_PROMPT);
    await waitForPrompt(page);
    const leftScreen = await canvasStrip(page, 0, W);
    const leftTitle = await page.title();
    const kept = await page.evaluate(() => cribPage.web.kept());
    check(kept !== null && saveFileProblem(kept.save) === null && kept.companion.startsWith('RIRO.RST '),
          'the prompt is kept: a RIRO.SAV and its RIRO.RST', JSON.stringify(kept));

    await page.reload();
    await waitForText(page, TITLE_PROMPT);
    await page.evaluate(() => cribPage.web.resumeLooked());
    const panelBox = await elementBox(page, 'resume-game');
    const box = await canvasBox(page);
    check(inWindow(panelBox, 1400, 1000) && !overlaps(panelBox, box) && await shows(page, 'resume'),
          'after a reload Resume shows beside the canvas and in the touch bar', JSON.stringify(panelBox));
    const resumeMark = await noticeMark(page);
    await page.tap('#resume');
    await waitForCount(page, SECOND_DISCARD_PROMPT, 1);
    const diff = await waitForScreen(page, leftScreen);
    check(diff.count === 0 && await page.title() === leftTitle,
          'Resume brings back the prompt the page was left at, pixel for pixel, with its title',
          `${diff.count} pixels differ, first at ${diff.first}; title ${await page.title()}`);
    const said = await noticeAfter(page, resumeMark, 'Resumed');
    check(said === 'Resumed where the game was left.' && !await shows(page, 'resume-game') && !await shows(page, 'resume'),
          'the page says so and Resume goes', said);
    await page.keyboard.press('2');
    await waitForText(page, '"What card do you want to play? "');

    // Ended on the page: nothing to resume.
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.cribEnded !== null, null, { timeout: HANG });
    // The position is forgotten after every change asked before it.
    await page.evaluate(() => cribPage.web.kept());
    await page.reload();
    await waitForText(page, TITLE_PROMPT);
    await page.evaluate(() => cribPage.web.resumeLooked());
    check(!await shows(page, 'resume-game') && !await shows(page, 'resume'), 'a game ended on the page leaves no Resume');
  } finally {
    await context.close();
  }
}

// Errors the page reported; also shown when a step gives up waiting.
const pageErrors = [];

async function main() {
  if (!existsSync(path.join(webDir, 'cribbage.wasm'))) throw new Error(`no web build in ${webDir}`);
  if (!headlessBin) throw new Error('no cribbage-headless found (give --headless)');
  if (!chromiumBin) throw new Error('no chromium found on PATH (give --chromium)');

  const reference = referenceScreen();
  const server = await serve(webDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium(chromiumBin);
  try {
    const context = await browser.newContext({ viewport: { width: 1400, height: 1000 }, acceptDownloads: true });
    const page = await context.newPage();
    const downloads = [];
    page.on('download', (d) => downloads.push(d));
    const downloadsArrived = async (n) => {
      // No download can come between the count and the wait.
      while (downloads.length < n) await page.waitForEvent('download', { timeout: HANG });
    };
    page.on('pageerror', (e) => pageErrors.push(String(e)));
    page.on('console', (m) => {
      if (m.type() === 'error') pageErrors.push(m.text());
    });
    await page.goto(url);

    // The title and the board, as the headless backend draws them.
    await waitForText(page, TITLE_PROMPT);
    let strip = null;
    for (const end = Date.now() + HANG; Date.now() < end; await nextFrame(page)) {
      strip = stripMismatches(reference, await canvasStrip(page, BOARD_X, W), BOARD_X, W);
      if (strip.count === 0) break;
    }
    check(strip.count === 0, 'board strip matches the headless screen at the title',
          `${strip.count} pixels differ, first at ${strip.first}`);
    // The rest of the page's modules come after the game's first frame.
    const early = await page.evaluate(() => {
      const present = performance.getEntriesByName('crib-present')[0].startTime;
      return performance.getEntriesByType('resource').filter((r) => r.startTime < present)
        .map((r) => new URL(r.name).pathname.split('/').pop()).filter((n) => n.endsWith('.js')).sort();
    });
    check(early.join(' ') === 'cribbage.js dom.js layout.js main.js',
          'before the first frame the page fetches only that frame\'s modules', early.join(' '));

    // Re-scaled when the window changes: a whole multiple of the game's
    // pixels where it fills 90% of the room, else drawn at a whole multiple
    // and smoothed the last step (tests/web/phone_test.mjs measures the fill
    // at many sizes); in a window smaller than 640x480 the whole picture
    // shrinks, never cropped.
    const renderingNow = () => page.evaluate(
      () => getComputedStyle(document.getElementById('screen')).imageRendering);
    const layoutNow = () => page.evaluate(() => cribPage.app.layout());
    let box = null;
    for (const [w, h] of [[1400, 1000], [1000, 700], [480, 400], [600, 300]]) {
      await resize(page, w, h);
      box = await canvasBox(page);
      const rendering = await renderingNow();
      const laid = await layoutNow();
      const shown = box.width / W;
      const right = laid.whole ? rendering === 'pixelated' && shown === Math.round(shown)
                               : rendering === 'auto' && shown < laid.factor;
      check(right && box.left >= 0 && box.top >= 0 && box.left + box.width <= w && box.top + box.height <= h,
            `canvas in a ${w}x${h} window: ${laid.whole ? 'a whole multiple, crisp' : 'drawn at a whole multiple, smoothed the last step'}`,
            `${box.width}x${box.height} at ${box.left},${box.top}, ${rendering}, ${JSON.stringify(laid)}`);
    }
    // The choice of opponent is beside the canvas in every window, clear of
    // the Restore control; with no margin at all, over the table, never
    // over the board.
    for (const [w, h] of [[1400, 1000], [1000, 700], [480, 400], [400, 800], [600, 300]]) {
      await resize(page, w, h);
      box = await canvasBox(page);
      const choiceBox = await elementBox(page, 'opponent');
      const restoreBox = await elementBox(page, 'restore');
      const boardLeft = box.left + box.width * BOARD_X / W;
      const clear = choiceBox !== null && !overlaps(choiceBox, box) ||
                    choiceBox !== null && choiceBox.left + choiceBox.width <= boardLeft;
      check(inWindow(choiceBox, w, h) && clear && !(restoreBox && overlaps(choiceBox, restoreBox)),
            `the choice of opponent beside the canvas, clear of the Restore control, in a ${w}x${h} window`,
            `${JSON.stringify(choiceBox)}, Restore ${JSON.stringify(restoreBox)}, canvas ${JSON.stringify(box)}`);
    }
    const choiceWords = await page.evaluate(() => document.getElementById('opponent').innerText.replace(/\s+/g, ' ').trim());
    const chosenFirst = await page.evaluate(() => document.querySelector('#opponent input:checked').value);
    check(choiceWords === 'Opponent: Classic | Expert | Beginner' && chosenFirst === 'classic',
          'the choice reads "Opponent: Classic | Expert | Beginner", the classic computer first',
          `${JSON.stringify(choiceWords)}, ${chosenFirst}`);
    // 1280x960 and the panel beside it: twice the game's pixels, crisp.
    await resize(page, 1500, 1000);
    const rendering = await renderingNow();
    box = await canvasBox(page);
    check(rendering === 'pixelated' && box.width === 2 * W, 'canvas pixels are drawn crisp at scale 2 in a 1500x1000 window',
          `${rendering}, ${box.width}x${box.height}`);

    const cursor = await page.evaluate(() => document.getElementById('screen').style.cursor);
    check(cursor === 'default', 'the pointer shows while the title asks', cursor);

    // "y" shows the instructions; "c" turns the twelve pages, and then the
    // cut for first crib begins. Sound is allowed from that first key on,
    // not before.
    const silent = await page.evaluate(() => cribPage.web.audioState().state);
    await page.keyboard.press('y');
    for (let shown = 1; shown <= 12; ++shown) {
      await waitForCount(page, '"ontinue"', shown);
      await waitForPrompt(page);
      await page.keyboard.press('c');
    }
    await waitForText(page, CUT_TEXT);
    check(true, 'the key "y" shows the instructions, "c" turns their twelve pages to the cut');
    const audible = await page.evaluate(() => cribPage.web.audioState().state);
    check(silent === 'none' && audible !== 'none', 'sound starts with the first key',
          `before ${silent}, after ${audible}`);

    // A click on the Continue button, through the scaled canvas.
    await waitForCount(page, '"ontinue"', 13);
    await waitForPrompt(page);
    await clickScreen(page, CONTINUE_BUTTON.x, CONTINUE_BUTTON.y);
    await waitForText(page, DISCARD_PROMPT);
    check(true, 'a click on Continue deals the hands');
    const title = await page.title();
    check(title === 'Cribbage - You 0, Computer 0', 'the page title shows the score, the classic computer unnamed', title);

    // A hint, dismissed with "c", returns to the discard.
    await page.keyboard.press('h');
    await waitForText(page, '"I suggest discarding"');
    await waitForCount(page, '"ontinue"', 14);
    await waitForPrompt(page);
    await page.keyboard.press('c');
    await waitForCount(page, DISCARD_PROMPT, 2);
    check(true, 'a hint shows and "c" goes back to the discard');

    // The Restore control sits beside the canvas while the game runs.
    const controlBox = await elementBox(page, 'restore');
    box = await canvasBox(page);
    check(inWindow(controlBox, 1500, 1000) && !overlaps(controlBox, box),
          'the Restore control shows beside the canvas, in the window', JSON.stringify(controlBox));

    // Save: the position goes to RIRO.SAV and its companion RIRO.RST, both
    // offered as downloads. The screen and title at the prompt are what a
    // restore must bring back.
    await waitForPrompt(page);
    const savedScreen = await canvasStrip(page, 0, W);
    const savedTitle = await page.title();
    await page.keyboard.press('s');
    await waitForText(page, SAVED_TEXT);
    // The saved notice as it shows, read the moment it does (it fades).
    const savedNotice = await (await page.waitForFunction(() => {
      const notice = document.getElementById('notice');
      const links = Array.from(notice.querySelectorAll('a')).map((a) => a.download);
      if (notice.hidden || links.length < 2) return null;
      const r = notice.getBoundingClientRect();
      return { box: { left: r.left, top: r.top, width: r.width, height: r.height }, links: links.join(' ') };
    }, null, { timeout: HANG })).jsonValue();
    await downloadsArrived(2);
    const names = downloads.map((d) => d.suggestedFilename());
    check(names.join(' ') === 'RIRO.SAV RIRO.RST', 'the save is offered as RIRO.SAV and RIRO.RST',
          names.join(' '));
    const saveDir = mkdtempSync(path.join(tmpdir(), 'crib-web-save-'));
    const saveFiles = [];
    for (const d of downloads) {
      const file = path.join(saveDir, d.suggestedFilename());
      await d.saveAs(file);
      saveFiles.push(file);
    }
    const [savFile, rstFile] = saveFiles;
    const saved = savFile ? readFileSync(savFile, 'latin1') : '';
    const problem = saveFileProblem(saved);
    check(problem === null, 'the downloaded RIRO.SAV holds the seven lines of a save', problem);
    const companion = rstFile ? readFileSync(rstFile, 'latin1') : '';
    check(companion.startsWith('RIRO.RST 1\n'), 'the downloaded RIRO.RST is its companion',
          JSON.stringify(companion.slice(0, 20)));

    // The page's notice of the save links to both files, sits beside the
    // canvas clear of the Restore control, and fades.
    const noticeBox = savedNotice.box;
    const links = savedNotice.links;
    const choiceBox = await elementBox(page, 'opponent');
    check(inWindow(noticeBox, 1500, 1000) && !overlaps(noticeBox, box) &&
          !(controlBox && overlaps(noticeBox, controlBox)) && !(choiceBox && overlaps(noticeBox, choiceBox)) &&
          links === 'RIRO.SAV RIRO.RST',
          'the saved notice links to both files beside the canvas, in the window',
          `${JSON.stringify(noticeBox)}, links ${links}`);
    const faded = await page.waitForFunction(() => document.getElementById('notice').hidden,
                                             null, { timeout: HANG }).then(() => true, () => false);
    check(faded, 'the saved notice fades');

    if (screenshot) await page.screenshot({ path: screenshot });

    // The expert chosen in the game: the game in progress keeps the classic
    // computer, and the page says when the choice takes effect.
    const choiceMark = await noticeMark(page);
    await chooseOpponent(page, 'expert');
    const choiceSaid = await noticeAfter(page, choiceMark, 'The expert');
    check(choiceSaid === 'The expert plays from the next game.' && await page.title() === 'Cribbage - You 0, Computer 0',
          'choosing the expert leaves the game in progress as it is, and the page says so',
          `said ${JSON.stringify(choiceSaid)}, title ${await page.title()}`);

    // Esc ends the game; the page says so and offers a new one.
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.cribEnded !== null, null, { timeout: HANG });
    const ended = await page.evaluate(() => ({
      status: window.cribEnded,
      shown: !document.getElementById('ended').hidden,
      text: document.getElementById('ended').innerText,
    }));
    check(ended.status === 0 && ended.shown && ended.text.includes('The game has ended.'),
          'Esc ends the game and the page says so', JSON.stringify(ended));
    await page.click('#restart');
    await page.waitForFunction(() => window.cribEnded === null && window.cribTranscript.length > 0);
    await waitForText(page, TITLE_PROMPT);
    check(true, 'the button starts a new game');
    // The new game is the expert's, named from the title on.
    const expertChecked = await page.evaluate(() => document.querySelector('#opponent input:checked').value);
    check(await page.title() === 'Cribbage (expert)' && expertChecked === 'expert',
          'the page remembers the choice, and the new game names the expert',
          `${await page.title()}, ${expertChecked} chosen`);
    await page.keyboard.press('n');
    await waitForCount(page, '"ontinue"', 1);
    await waitForPrompt(page);
    await clickScreen(page, CONTINUE_BUTTON.x, CONTINUE_BUTTON.y);
    await waitForText(page, DISCARD_PROMPT);
    check(await page.title() === 'Cribbage (expert) - You 0, Computer 0',
          'after the first deal the page title names the expert with the score', await page.title());

    // Closing or reloading the page ends the game, with status 0 as Esc,
    // wherever it is: at a prompt, in a delay, in an animation.
    check(await closePage(page) === 0, 'closing the page at a prompt ends the game');

    await page.reload();
    await waitForText(page, TITLE_PROMPT);
    check(true, 'reloading starts the game afresh');
    await page.keyboard.press('n');
    await waitForText(page, CUT_TEXT);
    // Within one of the pauses of the cut.
    const inDelay = await closeInSleep(page, ANIMATION_STEP_MS + 1, 1e9, 'have first RIRO."');
    const cutDone = await hasText(page, 'have first RIRO."');
    check(inDelay === 0 && !cutDone, 'closing the page in a delay ends the game at once',
          `status ${inDelay}, cut ${cutDone ? 'finished' : 'cut short'}`);

    await page.reload();
    await waitForText(page, TITLE_PROMPT);
    await page.keyboard.press('n');
    await waitForCount(page, '"ontinue"', 1);
    await waitForPrompt(page);
    await clickScreen(page, CONTINUE_BUTTON.x, CONTINUE_BUTTON.y);
    // Within a step of the shuffle's animation.
    const inAnimation = await closeInSleep(page, 1, ANIMATION_STEP_MS, DISCARD_PROMPT);
    const dealt = await hasText(page, DISCARD_PROMPT);
    check(inAnimation === 0 && !dealt, 'closing the page during the shuffle ends the game at once',
          `status ${inAnimation}, ${dealt ? 'dealt' : 'not dealt'}`);

    // Restore in a fresh page, at the title, with the two downloaded files
    // (in either order): the game starts again at the prompt of the save,
    // with its screen and title.
    await page.reload();
    await waitForText(page, TITLE_PROMPT);
    let mark = await noticeMark(page);
    await chooseRestore(page, [rstFile, savFile]);
    await waitForCount(page, DISCARD_PROMPT, 1);
    let diff = await waitForScreen(page, savedScreen);
    check(diff.count === 0, 'Restore with RIRO.SAV and RIRO.RST brings back the screen of the save',
          `${diff.count} pixels differ, first at ${diff.first}`);
    check(await page.title() === savedTitle,
          'and the title of the save, the opponent it was saved with whatever the choice', await page.title());
    let said = await noticeAfter(page, mark, 'Restored');
    check(said === 'Restored from RIRO.SAV and RIRO.RST.', 'the page says what was restored', said);

    // Bad choices are refused beside the canvas and the game goes on as it
    // was.
    const file = (name, text) => ({ name, mimeType: 'application/octet-stream', buffer: Buffer.from(text, 'latin1') });
    const refusals = [
      [[file('RIRO.SAV', saved.slice(0, 100))], 'Not restored: RIRO.SAV is cut short'],
      [[file('mine.sav', 'not a saved game\r\n')], 'Not restored: mine.sav is garbled (line 1)'],
      [[file('RIRO.SAV', saved.replace(/^.{3}/, '999'))], 'Not restored: RIRO.SAV: a value out of range'],
      [[rstFile], 'Not restored: RIRO.RST only completes a save'],
      [[file('RIRO.SAV', saved), file('copy.sav', saved)], 'Not restored: choose one save'],
      [[file('big.sav', ' '.repeat(70000))], 'Not restored: big.sav is too large'],
    ];
    for (const [files, words] of refusals) {
      mark = await noticeMark(page);
      await chooseRestore(page, files);
      said = await noticeAfter(page, mark, words);
      const nb = await elementBox(page, 'notice');
      box = await canvasBox(page);
      diff = screenMismatches(savedScreen, await canvasStrip(page, 0, W));
      check(said.startsWith(words) && inWindow(nb, 1500, 1000) && !overlaps(nb, box) && diff.count === 0,
            `refused beside the canvas, the game as it was: ${said || words}`,
            `said ${JSON.stringify(said)}, ${diff.count} pixels differ`);
    }
    await page.keyboard.press('1');
    await waitForCount(page, SECOND_DISCARD_PROMPT, 1);
    check(true, 'the game goes on after the refusals');

    // The restored files are the page's own save now: R brings the position
    // back again.
    await waitForPrompt(page);
    await page.keyboard.press('r');
    await waitForCount(page, DISCARD_PROMPT, 2);
    diff = await waitForScreen(page, savedScreen);
    check(diff.count === 0, 'R restores the files the Restore control put in place',
          `${diff.count} pixels differ, first at ${diff.first}`);

    // RIRO.SAV alone restores what its seven lines hold: at the discards,
    // the same screen.
    await page.keyboard.press('1');
    await waitForCount(page, SECOND_DISCARD_PROMPT, 2);
    mark = await noticeMark(page);
    await chooseRestore(page, [savFile]);
    await waitForCount(page, DISCARD_PROMPT, 3);
    diff = await waitForScreen(page, savedScreen);
    said = await noticeAfter(page, mark, 'Restored');
    check(diff.count === 0 && said.startsWith('Restored from RIRO.SAV alone'),
          'RIRO.SAV alone brings back the screen of the save at the discards',
          `${diff.count} pixels differ, first at ${diff.first}; said ${JSON.stringify(said)}`);
    rmSync(saveDir, { recursive: true, force: true });

    // "Yes" to "Want to play again?" starts the next game with the choice.
    // A save at 120 all, restored alone with the classic computer chosen,
    // ends at the first point; the expert chosen meanwhile plays the next.
    await chooseOpponent(page, 'classic');
    const lines = saved.split('\r\n');
    const second = lines[1].split(',');
    [second[0], second[1], second[2], second[3]] = ['120', '120', '122', '122'];
    lines[1] = second.join(',');
    // The transcript keeps only its latest lines: counts start afresh.
    await page.evaluate(() => { window.cribTranscript.length = 0; });
    await chooseRestore(page, [file('RIRO.SAV', lines.join('\r\n'))]);
    await waitForCount(page, DISCARD_PROMPT, 1);
    const lateTitle = await page.title();
    await chooseOpponent(page, 'expert');
    const asked = await pressUntil(page, ['1', '2', '3', '4', 'c', 'g'], PLAY_AGAIN, 1);
    const endTitle = await page.title();
    check(asked && await page.evaluate(() => cribPage.web.kept()) === null,
          'a game won leaves no position to resume');
    check(asked && lateTitle === 'Cribbage - You 120, Computer 120' && endTitle.startsWith('Cribbage - '),
          'the game at 120 all plays to its end against the classic computer it was restored with',
          `${asked ? 'asked' : 'never asked'} to play again; titles ${lateTitle}, ${endTitle}`);
    await waitForPrompt(page);
    await page.evaluate(() => { window.cribTranscript.length = 0; });
    await page.keyboard.press('y');
    await waitForCount(page, '"ontinue"', 1);
    await waitForPrompt(page);
    await clickScreen(page, CONTINUE_BUTTON.x, CONTINUE_BUTTON.y);
    await waitForCount(page, DISCARD_PROMPT, 1);
    check(await page.title() === 'Cribbage (expert) - You 0, Computer 0',
          '"y" to "Want to play again?" deals the next game against the expert', await page.title());

    // Once the game has ended the control is gone.
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.cribEnded !== null, null, { timeout: HANG });
    check(await elementBox(page, 'restore') === null, 'the Restore control goes when the game ends');

    await resumeAfterReload(browser, url);

    const traps = pageErrors.filter((e) => /unreachable/i.test(e));
    check(traps.length === 0, 'no function missing from the waits the build allows', traps.join(' | '));
    check(pageErrors.length === 0, 'no errors on the page', pageErrors.join(' | '));
  } finally {
    await browser.close();
    server.close();
  }
}

await runChecks(main, () => {
  if (pageErrors.length) console.log(`FAIL errors on the page: ${pageErrors.join(' | ')}`);
});
