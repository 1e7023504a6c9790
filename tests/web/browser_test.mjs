// Plays the browser version in headless Chromium and checks it against the
// headless backend: the board strip of the title screen pixel for pixel,
// the canvas scale, the pointer, sound held back until the first key, the
// keys and a click reaching the game, the save download, and Esc ending the
// game with the page saying so.
//
//   node browser_test.mjs [--web DIR] [--headless BIN] [--chromium BIN]
//                         [--screenshot FILE.png]
// DIR defaults to build-web/ and BIN to build/cribbage-headless (or
// build-web-host/cribbage-headless) of this checkout; Chromium is looked up
// on PATH. Exit 0 when every check passed.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const W = 640;
const H = 480;
const BOARD_X = 480;  // the board strip runs from here to the right edge
const TITLE_PROMPT = '"Do you wish instructions? "';
const CUT_TEXT = '"Lowest card drawn determines who gets the first RIRO."';
const DISCARD_PROMPT = '"What card do you wish to discard first to "';
const SAVED_TEXT = '"Game position saved."';
const CONTINUE_BUTTON = { x: 68, y: 455 };  // inside x 27-109, y 445-466

// ---- options -----------------------------------------------------------------

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

function onPath(names) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const file = path.join(dir, name);
      if (existsSync(file)) return file;
    }
  }
  return null;
}

const webDir = path.resolve(option('--web', path.join(root, 'build-web')));
const headlessBin = option('--headless', [
  path.join(root, 'build/cribbage-headless'),
  path.join(root, 'build-web-host/cribbage-headless'),
].find((f) => existsSync(f)));
const chromiumBin = option('--chromium', onPath(['chromium', 'chromium-browser', 'google-chrome']));
const screenshot = option('--screenshot', null);

// ---- checks --------------------------------------------------------------------

let passed = 0;
let failed = 0;

function check(ok, what, detail = '') {
  if (ok) {
    passed += 1;
    console.log(`ok   ${what}`);
  } else {
    failed += 1;
    console.log(`FAIL ${what}${detail ? `: ${detail}` : ''}`);
  }
  return ok;
}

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

const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
};

function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir + path.sep) || !existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': MIME[path.extname(file)] || 'application/octet-stream' });
    res.end(readFileSync(file));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

async function waitForText(page, text, timeout = 30000) {
  await page.waitForFunction(
    (t) => window.cribTranscript.some((line) => line.includes(t)), text, { timeout });
}

// Pixels of the canvas's own 640x480 array in x from..to, as RGB triples.
async function canvasStrip(page, from, to) {
  const values = await page.evaluate(([x0, x1]) => {
    const canvas = document.getElementById('screen');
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

async function main() {
  if (!existsSync(path.join(webDir, 'cribbage.wasm'))) throw new Error(`no web build in ${webDir}`);
  if (!headlessBin) throw new Error('no cribbage-headless found (give --headless)');
  if (!chromiumBin) throw new Error('no chromium found on PATH (give --chromium)');

  const reference = referenceScreen();
  const server = await serve(webDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: chromiumBin,
    headless: true,
    args: [
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-default-apps',
      '--disable-sync',
      '--disable-domain-reliability',
      '--disable-client-side-phishing-detection',
      '--no-first-run',
      '--no-default-browser-check',
      '--metrics-recording-only',
      '--autoplay-policy=user-gesture-required',
    ],
  });
  try {
    const context = await browser.newContext({ viewport: { width: 1400, height: 1000 }, acceptDownloads: true });
    const page = await context.newPage();
    const pageErrors = [];
    page.on('pageerror', (e) => pageErrors.push(String(e)));
    page.on('console', (m) => {
      if (m.type() === 'error') pageErrors.push(m.text());
    });
    await page.goto(url);

    // The title and the board, as the headless backend draws them.
    await waitForText(page, TITLE_PROMPT);
    let strip = null;
    for (let tries = 0; tries < 50; ++tries) {
      strip = stripMismatches(reference, await canvasStrip(page, BOARD_X, W), BOARD_X, W);
      if (strip.count === 0) break;
      await page.waitForTimeout(100);
    }
    check(strip.count === 0, 'board strip matches the headless screen at the title',
          `${strip.count} pixels differ, first at ${strip.first}`);

    // The largest whole scale that fits, re-scaled when the window changes.
    let box = await canvasBox(page);
    check(box.width === 2 * W && box.height === 2 * H, 'canvas at scale 2 in a 1400x1000 window',
          `${box.width}x${box.height}`);
    await page.setViewportSize({ width: 1000, height: 700 });
    await page.waitForTimeout(200);
    box = await canvasBox(page);
    check(box.width === W && box.height === H, 'canvas back to scale 1 in a 1000x700 window',
          `${box.width}x${box.height}`);
    await page.setViewportSize({ width: 1400, height: 1000 });
    await page.waitForTimeout(200);
    const rendering = await page.evaluate(
      () => getComputedStyle(document.getElementById('screen')).imageRendering);
    check(rendering === 'pixelated', 'canvas pixels are drawn crisp', rendering);

    const cursor = await page.evaluate(() => document.getElementById('screen').style.cursor);
    check(cursor === 'default', 'the pointer shows while the title asks', cursor);

    // "n" skips the instructions; the cut for first crib begins. Sound is
    // allowed from that first key on, not before.
    const silent = await page.evaluate(() => CribWeb.audioState().state);
    await page.keyboard.press('n');
    await waitForText(page, CUT_TEXT);
    check(true, 'the key "n" skips the instructions and the cut begins');
    const audible = await page.evaluate(() => CribWeb.audioState().state);
    check(silent === 'none' && audible !== 'none', 'sound starts with the first key',
          `before ${silent}, after ${audible}`);

    // A click on the Continue button, through the scaled canvas.
    await page.waitForFunction(() => window.cribTranscript.some((l) => l.endsWith('"ontinue"')));
    await page.waitForTimeout(300);
    await clickScreen(page, CONTINUE_BUTTON.x, CONTINUE_BUTTON.y);
    await waitForText(page, DISCARD_PROMPT, 30000);
    check(true, 'a click on Continue deals the hands');
    const title = await page.title();
    check(/^Cribbage - You \d+, Computer \d+$/.test(title), 'the page title shows the score', title);

    // Save: the position goes to RIRO.SAV, offered as a download.
    const [download] = await Promise.all([
      page.waitForEvent('download', { timeout: 15000 }),
      page.keyboard.press('s'),
    ]);
    await waitForText(page, SAVED_TEXT);
    check(download.suggestedFilename() === 'RIRO.SAV', 'the save is offered as RIRO.SAV',
          download.suggestedFilename());
    const saved = readFileSync(await download.path(), 'latin1');
    const problem = saveFileProblem(saved);
    check(problem === null, 'the downloaded file holds the seven lines of a save', problem);

    if (screenshot) await page.screenshot({ path: screenshot });

    // Esc ends the game; the page says so and offers a new one.
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.cribEnded !== null, null, { timeout: 10000 });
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

    check(pageErrors.length === 0, 'no errors on the page', pageErrors.join(' | '));
  } finally {
    await browser.close();
    server.close();
  }
}

try {
  await main();
} catch (e) {
  failed += 1;
  console.log(`FAIL ${e.stack || e}`);
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
