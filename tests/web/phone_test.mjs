// The page as a phone game, in headless Chromium: the canvas fills its room
// crisply and nothing of the page covers it, from 320x480 to 4K, on phones
// (mobile emulation at density 3, touch) and in desktop windows; the touch
// bar's buttons are large and send their keys, taps on the canvas work as
// clicks, the table beside the board shows the scores and the crib; the page
// is installable, plays offline after the first visit, and a new version
// served takes over only where no game has begun.
//
//   node phone_test.mjs [--web DIR] [--chromium BIN] [--screenshots DIR]
// DIR defaults to build-web/ of this checkout. With --screenshots a PNG of
// the page at each named size is written there. Exit 0 when every check
// passed.
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import {
  check, findOnPath, HANG, launchChromium, nextFrame, option, playUntil, pressAtPrompt, resize, runChecks, serve, until,
  waitForPrompt,
} from './page_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const W = 640;
const H = 480;
const TITLE_PROMPT = '"Do you wish instructions? "';
const CUT_TEXT = '"Lowest card drawn determines who gets the first RIRO."';
const DISCARD_PROMPT = '"What card do you wish to discard first to "';
const SAVED_TEXT = '"Game position saved."';
const CONTINUE_BUTTON = { x: 68, y: 455 };  // inside x 27-109, y 445-466
const COUNT_PROMPT = '"What do you count? "';

const webDir = path.resolve(option('--web', path.join(root, 'build-web')));
const chromiumBin = option('--chromium', findOnPath(['chromium', 'chromium-browser', 'google-chrome']));
const shotDir = option('--screenshots', null);

const PHONE = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// The sizes measured; named ones are also played.
const SIZES = [
  { name: 'phone portrait', width: 390, height: 844, ...PHONE },
  { name: 'phone landscape', width: 844, height: 390, ...PHONE },
  { name: 'window', width: 600, height: 400 },
  { name: 'large window', width: 1280, height: 1024 },
  { width: 320, height: 480, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { width: 480, height: 320, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { width: 320, height: 480 },
  { width: 1920, height: 1080 },
  { width: 1920, height: 1080, deviceScaleFactor: 2 },
  { width: 3840, height: 2160 },
];

function label(size) {
  const d = size.deviceScaleFactor || 1;
  return `${size.name ? `${size.name} ` : ''}${size.width}x${size.height}${d > 1 ? ` at ${d}x` : ''}${size.hasTouch ? ', touch' : ''}`;
}

async function newPage(browser, size, extra = {}) {
  const { name, ...options } = size;
  const context = await browser.newContext({
    viewport: { width: size.width, height: size.height }, ...options, ...extra });
  const page = await context.newPage();
  page.cribErrors = [];
  page.on('pageerror', (e) => page.cribErrors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') page.cribErrors.push(m.text()); });
  return { context, page };
}

async function waitForText(page, text, timeout = HANG) {
  await page.waitForFunction(
    (t) => window.cribTranscript && window.cribTranscript.some((line) => line.includes(t)), text, { timeout });
}

async function waitForCount(page, text, count, timeout = HANG) {
  await page.waitForFunction(
    ([t, n]) => window.cribTranscript.filter((line) => line.endsWith(t)).length >= n,
    [text, count], { timeout });
}

// Everything the layout checks need, read in the page.
function measure() {
  const box = (e) => {
    if (!e || e.hidden) return null;
    const r = e.getBoundingClientRect();
    return r.width && r.height ? { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height } : null;
  };
  const canvas = document.getElementById('screen');
  const c = box(canvas);
  // The canvas's box sampled on a grid: each point must hit the canvas.
  let covered = 0, firstCover = null;
  for (let i = 0; i <= 12; ++i) {
    for (let j = 0; j <= 12; ++j) {
      const x = c.left + 1 + (c.width - 2) * i / 12, y = c.top + 1 + (c.height - 2) * j / 12;
      const hit = document.elementFromPoint(x, y);
      if (hit !== canvas) {
        covered += 1;
        if (!firstCover) firstCover = `${hit ? (hit.id || hit.tagName) : 'nothing'} at ${Math.round(x)},${Math.round(y)}`;
      }
    }
  }
  const buttons = Array.from(document.querySelectorAll('#touchbar button:not([hidden])')).map(box);
  return {
    vw: window.innerWidth, vh: window.innerHeight, ratio: window.devicePixelRatio,
    canvas: c, drawn: { width: canvas.width, height: canvas.height },
    rendering: getComputedStyle(canvas).imageRendering,
    side: box(document.getElementById('side')), heading: box(document.getElementById('heading')),
    restore: box(document.getElementById('restore')), opponent: box(document.getElementById('opponent')),
    table: box(document.getElementById('table')),
    bar: box(document.getElementById('touchbar')), buttons,
    covered, firstCover,
    touchAction: getComputedStyle(document.body).touchAction,
    overscroll: getComputedStyle(document.documentElement).overscrollBehaviorY,
  };
}

function overlaps(a, b) {
  return a && b && a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
}

function inWindow(b, m) {
  return b !== null && b.left >= -0.5 && b.top >= -0.5 && b.right <= m.vw + 0.5 && b.bottom <= m.vh + 0.5;
}

const near = (a, b, m) => Math.abs(a - b) <= 1 / m.ratio + 1e-6;

// The layout checks at one size, from what measure() read.
function checkLayout(size, m) {
  const what = label(size);
  const c = m.canvas;
  // Device pixels per game pixel (CSS lengths are kept to 1/64 pixel).
  const device = c.width * m.ratio / W;
  const whole = Math.abs(device - Math.round(device)) * W < 0.5 && Math.round(device) >= 1;
  // The room: the window less the panel, beside or below (and the heading).
  const beside = m.side.left >= c.right - 0.5;
  const roomW = beside ? m.side.left - (m.vw - m.side.right) : m.vw;
  const roomH = beside ? m.vh : m.side.top - m.heading.bottom;
  const fill = Math.max(c.width / roomW, c.height / roomH);
  const fitsRoom = c.width <= roomW + 0.5 && c.height <= roomH + 0.5 && Math.abs(c.width / c.height - W / H) < 0.01;
  const crisp = whole ? m.rendering === 'pixelated' && m.drawn.width === W * Math.round(device) &&
                        Math.abs(c.left * m.ratio - Math.round(c.left * m.ratio)) < 0.05
                      : m.rendering === 'auto' && m.drawn.width >= c.width * m.ratio - 1e-6 &&
                        m.drawn.width % W === 0 && m.drawn.width < c.width * m.ratio + W;
  check(fitsRoom && (whole ? fill >= 0.9 - 1e-6 : fill >= 0.999), `${what}: the canvas fills its room`,
        `canvas ${c.width}x${c.height} in a room ${roomW}x${roomH} (${(fill * 100).toFixed(1)}%)`);
  check(crisp, `${what}: crisp, ${whole ? `${Math.round(device)} device pixels a pixel` : `drawn at ${m.drawn.width / W}x, smoothed the last step to ${device.toFixed(3)}`}`,
        `${m.rendering}, drawn ${m.drawn.width}, shown ${c.width * m.ratio} device pixels, left ${c.left}`);
  // Only a room too small for more may hold one device pixel a pixel.
  if (m.ratio > 1) {
    check(device > 1 + 1e-6 || fill >= 0.999, `${what}: not one device pixel a pixel on a dense screen`, `${device}`);
  }
  if (m.vh > m.vw) check(near(c.width, m.vw, m), `${what}: the full width in portrait`, `${c.width} of ${m.vw}`);
  const panels = [m.side, m.heading, m.bar, m.restore, m.opponent, m.table].filter((b) => b);
  check(m.covered === 0 && !panels.some((p) => overlaps(p, c)) && inWindow(c, m),
        `${what}: nothing covers the canvas, which is in the window`,
        `${m.covered} of 169 points covered, first ${m.firstCover}`);
  // With a touch bar in a short window the controls may scroll in the panel.
  if (!size.hasTouch) {
    check(inWindow(m.restore, m) && inWindow(m.opponent, m) && inWindow(m.table, m),
          `${what}: the table, Restore and the choice of opponent show in the window`,
          JSON.stringify({ restore: m.restore, opponent: m.opponent, table: m.table }));
  }
  if (size.hasTouch) {
    const big = m.buttons.length === 8 && m.buttons.every((b) => b && b.width >= 44 && b.height >= 44 && inWindow(b, m));
    check(big, `${what}: the touch bar's eight buttons (Quit with them) are at least 44x44 and in the window`,
          JSON.stringify(m.buttons.map((b) => b && `${b.width.toFixed(0)}x${b.height.toFixed(0)}@${b.left.toFixed(0)},${b.top.toFixed(0)}`)));
  } else {
    check(m.bar === null, `${what}: no touch bar without a touch screen`);
  }
}

async function tapScreen(page, x, y) {
  const c = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
  await page.touchscreen.tap(c.left + (x + 0.5) * c.width / W, c.top + (y + 0.5) * c.height / H);
}

async function tapBar(page, name) {
  const button = page.locator('#touchbar button', { hasText: name });
  const b = await button.boundingBox();
  await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
}

// Taps through the first deal on a phone: the bar's No, Continue on the
// canvas, the bar's Hint, Continue and Save; the table follows the game.
async function playByTouch(page, what) {
  await tapBar(page, 'No');
  await waitForText(page, CUT_TEXT);
  check(true, `${what}: the bar's No answers the title`);
  await waitForCount(page, '"ontinue"', 1);
  await waitForPrompt(page);
  await tapScreen(page, CONTINUE_BUTTON.x, CONTINUE_BUTTON.y);
  await waitForText(page, DISCARD_PROMPT);
  check(true, `${what}: a tap on Continue on the canvas deals the hands`);
  const table = await page.evaluate((prompt) => ({
    you: document.getElementById('score-player').textContent,
    computer: document.getElementById('score-computer').textContent,
    crib: document.getElementById('crib-owner').textContent,
    // The prompt names the crib's owner in the word after it.
    line: window.cribTranscript[window.cribTranscript.findIndex((l) => l.endsWith(prompt)) + 1] || '',
  }), DISCARD_PROMPT);
  const cribRight = table.line.endsWith('"my"') ? table.crib === "The computer's crib"
    : table.line.endsWith('"your"') ? table.crib === 'Your crib' : false;
  check(table.you === '0' && table.computer === '0' && cribRight,
        `${what}: the table shows the scores and whose crib it is`, JSON.stringify(table));
  await tapBar(page, 'Hint');
  await waitForText(page, '"I suggest discarding"');
  await waitForCount(page, '"ontinue"', 2);
  await waitForPrompt(page);
  await tapBar(page, 'Continue');
  await waitForCount(page, DISCARD_PROMPT, 2);
  check(true, `${what}: the bar's Hint shows a hint and its Continue goes back to the discard`);
  await tapBar(page, 'Save');
  await waitForText(page, SAVED_TEXT);
  check(true, `${what}: the bar's Save saves`);
  const awake = await page.evaluate(() => ({ api: !!navigator.wakeLock, on: cribPage.app.awake() }));
  if (awake.api) check(awake.on, `${what}: the screen is kept on during the game`);
}

// The page's choices reach the game: the beginner chosen beside the canvas
// plays the next game, and with "Take-backs" set on the page U at the
// second discard puts the game back at the first, "Take back" shown there.
async function beginnerAndTakeBack(browser, url) {
  const { context, page } = await newPage(browser, SIZES[0], { serviceWorkers: 'block' });
  await page.goto(url);
  await page.evaluate(() => localStorage.setItem('cribbage.settings',
    JSON.stringify({ version: 1, pace: 'quick', sound: false, coach: false, takeBacks: true })));
  await page.reload();
  await waitForText(page, TITLE_PROMPT);
  await page.click('#opponent input[value="beginner"]');
  await pressAtPrompt(page, 'n');
  // The cut for the first crib, then the discards.
  const shown = (t) => page.evaluate((w) => window.cribTranscript.filter((line) => line.includes(w)).length, t);
  check(await playUntil(page, async () => await shown(DISCARD_PROMPT) > 0), 'the game comes to the discards');
  const against = await page.evaluate(() => document.getElementById('playing-against').textContent);
  check(against === 'Against the beginner', 'the beginner chosen beside the canvas plays the game', against);
  check(await shown('"  Take back"') > 0, 'with "Take-backs" set on the page, the prompt offers to take a move back');
  const asked = await shown(DISCARD_PROMPT);
  await pressAtPrompt(page, '1');
  await pressAtPrompt(page, 'u');
  check(await shown(DISCARD_PROMPT) === asked + 1, 'U at the second discard asks for the first again');
  check(page.cribErrors.length === 0, 'the beginner and a take-back: no errors on the page', page.cribErrors.join(' | '));
  await context.close();
}

// The worker of the page controls it and has its files.
// Counting your own hand on a phone: at "What do you count? " the number pad
// takes the touch bar's place, its buttons large and in the window; 2, 5,
// Backspace and Enter typed on it give the game a count of 2, and once the
// count is given the bar's commands come back.
async function countByPad(browser, url) {
  const { context, page } = await newPage(browser, SIZES[0], { serviceWorkers: 'block' });
  await page.goto(url);
  await page.evaluate(() => localStorage.setItem('cribbage.settings',
    JSON.stringify({ version: 1, pace: 'quick', sound: false, coach: false, countYourself: true })));
  await page.reload();
  await waitForText(page, TITLE_PROMPT);
  await pressAtPrompt(page, 'n');
  const asked = await playUntil(page, () => page.evaluate(
    (t) => window.cribTranscript.some((line) => line.includes(t)), COUNT_PROMPT));
  check(asked, 'with "Count your own hand" set on the page, the game asks for the count');
  if (!asked) {
    await context.close();
    return;
  }
  const pad = await page.evaluate(() => ({
    shown: cribPage.web.padShown(),
    buttons: Array.from(document.querySelectorAll('#touchbar button:not([hidden])')).map((b) => {
      const r = b.getBoundingClientRect();
      return { text: b.textContent, width: r.width, height: r.height, bottom: r.bottom, right: r.right };
    }),
  }));
  const texts = pad.buttons.map((b) => b.text).join(' ');
  check(pad.shown && texts === '1 2 3 4 5 6 7 8 9 ⌫ 0 Enter',
        'at the count the number pad takes the touch bar\'s place: digits, Backspace and Enter', texts);
  check(pad.buttons.every((b) => b.width >= 44 && b.height >= 44 && b.bottom <= SIZES[0].height && b.right <= SIZES[0].width),
        'the number pad\'s buttons are at least 44x44 and in the window', JSON.stringify(pad.buttons.slice(0, 2)));
  for (const name of ['2', '5', '⌫', 'Enter']) {
    const before = await page.evaluate(() => cribPage.web.waits());
    await tapBar(page, name);
    await page.waitForFunction((n) => cribPage.web.waiting() && cribPage.web.waits() > n, before, { timeout: HANG });
  }
  // The game shows its own count step by step, each step waiting for
  // Continue, and then says what the player counted.
  const counted = () => page.evaluate(() => window.cribTranscript.some((line) => line.includes('"You counted ')));
  for (let steps = 0; steps < 40 && !await counted(); ++steps) await pressAtPrompt(page, 'c');
  const said = await page.evaluate(() => window.cribTranscript.find((line) => line.includes('"You counted ')));
  const after = await page.evaluate(() => ({
    shown: cribPage.web.padShown(),
    texts: Array.from(document.querySelectorAll('#touchbar button:not([hidden])')).map((b) => b.textContent),
  }));
  check(/"You counted 2[., ]/.test(said || ''), 'a count typed on the pad, corrected with Backspace, is the count the game takes',
        said);
  check(!after.shown && after.texts.includes('Continue') && !after.texts.includes('Enter'),
        'once the count is given the touch bar\'s commands come back', after.texts.join(' '));
  check(page.cribErrors.length === 0, 'counting on the pad: no errors on the page', page.cribErrors.join(' | '));
  await context.close();
}

async function workerReady(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
}

// The paths the server is asked for, in order, while fetched is not null,
// each with what it was asked for (sec-fetch-dest: "empty" from a script).
let fetched = null;
{
  const end = http.ServerResponse.prototype.end;
  http.ServerResponse.prototype.end = function (...args) {
    if (fetched && this.req) {
      fetched.push({ name: new URL(this.req.url, 'http://x').pathname, dest: this.req.headers['sec-fetch-dest'] });
    }
    return end.apply(this, args);
  };
}

async function cacheNames(page) {
  return page.evaluate(() => caches.keys());
}

async function main() {
  if (!existsSync(path.join(webDir, 'cribbage.wasm'))) throw new Error(`no web build in ${webDir}`);
  if (!chromiumBin) throw new Error('no chromium found on PATH (give --chromium)');
  const server = await serve(webDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium(chromiumBin);
  try {
    // ---- the layout at every size, the named sizes also played ----
    for (const size of SIZES) {
      const { context, page } = await newPage(browser, size, { serviceWorkers: 'block', acceptDownloads: true });
      await page.goto(url);
      await waitForText(page, TITLE_PROMPT);
      await waitForPrompt(page);
      await nextFrame(page);
      const m = await page.evaluate(measure);
      checkLayout(size, m);
      if (size.name === 'phone portrait') {
        check(m.touchAction === 'manipulation' && m.overscroll === 'none',
              `${label(size)}: no double-tap zoom, no pull-to-refresh or bounce`, `${m.touchAction}, ${m.overscroll}`);
      }
      if (size.name && size.hasTouch) await playByTouch(page, label(size));
      if (shotDir && size.name) {
        await page.screenshot({ path: path.join(shotDir, `page-${size.width}x${size.height}.png`) });
      }
      // A turn of the phone: laid out again for the new shape.
      if (size.name === 'phone portrait') {
        await resize(page, size.height, size.width);
        checkLayout({ ...size, name: 'phone turned', width: size.height, height: size.width }, await page.evaluate(measure));
      }
      check(page.cribErrors.length === 0, `${label(size)}: no errors on the page`, page.cribErrors.join(' | '));
      await context.close();
    }

    // ---- counting your own hand on the number pad ----
    await countByPad(browser, url);
    await beginnerAndTakeBack(browser, url);

    // ---- an app: installable, offline, updated between games ----
    {
      // Only a profile of its own (not a private window) can install.
      const profile = mkdtempSync(path.join(tmpdir(), 'crib-web-profile-'));
      const { name, ...phone } = SIZES[0];
      const context = await chromium.launchPersistentContext(profile, {
        executablePath: chromiumBin, headless: true, args: ['--disable-gpu', '--no-first-run'],
        viewport: { width: phone.width, height: phone.height }, ...phone });
      const page = context.pages()[0] || await context.newPage();
      page.cribErrors = [];
      page.on('pageerror', (e) => page.cribErrors.push(String(e)));
      fetched = [];
      await page.goto(url);
      await waitForText(page, TITLE_PROMPT);
      await workerReady(page);
      // What the page fetched before its service worker, and what the worker
      // fetched again (the page itself is "/" or "/index.html"; the browser's
      // own fetches of the icon are its business).
      const asked = fetched;
      fetched = null;
      const same = (name) => (name === '/' ? '/index.html' : name);
      const worker = asked.findIndex((r) => r.name === '/sw.js');
      const before = asked.slice(0, worker).map((r) => same(r.name));
      const again = asked.slice(worker + 1).filter((r) => r.dest === 'empty' && before.includes(same(r.name)));
      check(worker > 0 && again.length === 0 && !asked.some((r) => r.name.includes('cribbage-review')),
            'a first visit fetches each file once, and not the review module',
            asked.map((r) => `${r.name} (${r.dest})`).join(' '));
      const cdp = await context.newCDPSession(page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      check(installabilityErrors.length === 0, 'the page is installable as an app',
            JSON.stringify(installabilityErrors));
      const manifest = await page.evaluate(async () => {
        const m = await (await fetch('manifest.webmanifest')).json();
        const sizes = [];
        for (const icon of m.icons) {
          const image = new Image();
          image.src = icon.src;
          await image.decode();
          sizes.push(`${image.naturalWidth}x${image.naturalHeight}=${icon.sizes}`);
        }
        return sizes;
      });
      check(manifest.length >= 2 && manifest.every((s) => s.split('=')[0] === s.split('=')[1]) &&
            manifest.includes('512x512=512x512'), 'the manifest names the icons at their sizes', manifest.join(' '));

      await context.setOffline(true);
      await page.reload();
      await waitForText(page, TITLE_PROMPT);
      check(true, 'reloaded offline after the first visit, the game starts');
      await page.keyboard.press('n');
      await waitForText(page, CUT_TEXT);
      check(page.cribErrors.length === 0, 'and plays offline', page.cribErrors.join(' | '));
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    }

    // A new version served: taken up at once by a page not yet played; a
    // page in a game keeps the old one until it is closed.
    {
      const dir = mkdtempSync(path.join(tmpdir(), 'crib-web-update-'));
      try {
        cpSync(webDir, dir, { recursive: true, filter: (f) => !/CMakeFiles|\.a$/.test(f) });
        const served = await serve(dir);
        const at = `http://127.0.0.1:${served.address().port}/`;
        const { context, page } = await newPage(browser, SIZES[0]);
        // Counts the page's requests that a waiting version take over.
        await page.addInitScript(() => {
          window.cribTakeOvers = 0;
          const post = ServiceWorker.prototype.postMessage;
          ServiceWorker.prototype.postMessage = function (message, ...rest) {
            if (message === 'take-over') window.cribTakeOvers += 1;
            return post.call(this, message, ...rest);
          };
        });
        await page.goto(at);
        await waitForText(page, TITLE_PROMPT);
        await workerReady(page);
        // The second visit is the worker's.
        await page.reload();
        await waitForText(page, TITLE_PROMPT);
        const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
        const first = await cacheNames(page);
        const worker = readFileSync(path.join(dir, 'sw.js'), 'utf8');
        const oldVersion = /VERSION = '([^']+)'/.exec(worker)[1];
        const bump = (v) => {
          writeFileSync(path.join(dir, 'sw.js'), worker.replace(`VERSION = '${oldVersion}'`, `VERSION = '${v}'`));
        };

        // In a game: the new version waits.
        await page.keyboard.press('n');
        await waitForText(page, CUT_TEXT);
        bump('second');
        // Until the new version is installed and the page has heard so (its
        // listeners were added before this one, and run first).
        await page.evaluate(async () => {
          const r = await navigator.serviceWorker.getRegistration();
          const installed = new Promise((resolve) => r.addEventListener('updatefound', () => {
            const w = r.installing;
            w.addEventListener('statechange', () => { if (w.state === 'installed') resolve(); });
          }));
          await r.update();
          await installed;
        });
        const during = await page.evaluate(async () => ({
          takeOvers: window.cribTakeOvers,
          cut: window.cribTranscript.some((l) => l.includes('Lowest card drawn')),
          active: (await navigator.serviceWorker.getRegistration()).active.scriptURL,
          waiting: !!(await navigator.serviceWorker.getRegistration()).waiting,
        }));
        check(controlled && first.length === 1 && during.cut && during.waiting && during.takeOvers === 0,
              'a new version served during a game waits; the game goes on', JSON.stringify({ controlled, first, during }));

        // The next start takes it up.
        await page.close();
        const next = await context.newPage();
        await next.goto(at);
        await waitForText(next, TITLE_PROMPT);
        await until(next, async () => (await caches.keys()).join() === 'cribbage-second');
        const later = await cacheNames(next);
        check(later.length === 1 && later[0] === 'cribbage-second', 'the next start takes the new version up',
              later.join(' '));

        // Not yet played: a new version takes over at once, the page
        // starting again with it.
        bump('third');
        await next.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
        await until(next, async () => (await caches.keys()).join() === 'cribbage-third');
        await waitForText(next, TITLE_PROMPT);
        const fresh = await next.evaluate(async () => ({
          caches: await caches.keys(),
          waiting: !!(await navigator.serviceWorker.getRegistration()).waiting,
        }));
        check(fresh.caches.join() === 'cribbage-third' && !fresh.waiting,
              'a page not yet played takes a new version up at once', JSON.stringify(fresh));
        await context.close();
        served.close();
      } finally {
        rmSync(dir, { recursive: true, force: true });
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
}

await runChecks(main);
