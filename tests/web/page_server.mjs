// What the browser test and the browser benchmark share: a small HTTP
// server for a build directory and headless Chromium started quietly.
import { existsSync, readFileSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';

import { chromium } from 'playwright-core';

const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves the files of dirs (the first that has the name wins) on 127.0.0.1
// at a free port; resolves to the server.
export function serve(...dirs) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    for (const dir of dirs) {
      const file = path.join(dir, name === '/' ? 'index.html' : name);
      if (file.startsWith(dir + path.sep) && existsSync(file)) {
        res.writeHead(200, { 'Content-Type': MIME[path.extname(file)] || 'application/octet-stream' });
        res.end(readFileSync(file));
        return;
      }
    }
    res.writeHead(404).end();
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

export function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const file = path.join(dir, name);
      if (existsSync(file)) return file;
    }
  }
  return null;
}

export function launchChromium(executablePath) {
  return chromium.launch({
    executablePath,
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
}

// How long a wait for a state may take before the test gives up on it: a
// guard against a hang, for a machine ten times slower and busy. The tests
// wait for states (a prompt, a notice, a frame loaded), never for a time.
export const HANG = 180000;

// Until the game waits for input (its prompt drawn, the canvas up to date).
export async function waitForPrompt(page, timeout = HANG) {
  await page.waitForFunction(() => cribPage.web.waiting(), null, { timeout });
}

// Presses key at the prompt the game waits at, then waits until the game has
// taken it and waits again (or has ended).
export async function pressAtPrompt(page, key, timeout = HANG) {
  await waitForPrompt(page, timeout);
  const before = await page.evaluate(() => cribPage.web.waits());
  await page.keyboard.press(key);
  await page.waitForFunction((n) => window.cribEnded !== null || (cribPage.web.waiting() && cribPage.web.waits() > n),
                             before, { timeout });
}

// Until the page has drawn a frame after everything it was asked to do
// so far (a resize's layout runs before the frame is drawn).
export async function nextFrame(page) {
  await page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => resolve()));
  }));
}

// Until fn, evaluated in the page (it may be async), gives true, asked
// again each frame; false when the hang guard gives up. A page that
// navigates meanwhile is asked again once its new document has loaded.
export async function until(page, fn, timeout = HANG) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    try {
      if (await page.evaluate(fn) === true) return true;
      await nextFrame(page);
    } catch (e) {
      if (!/context was destroyed|navigat/i.test(String(e))) throw e;
      await page.waitForLoadState('load', { timeout: Math.max(1, end - Date.now()) });
    }
  }
  return false;
}

// Resizes the window and waits until the page has laid itself out for it.
export async function resize(page, width, height) {
  await page.setViewportSize({ width, height });
  await page.waitForFunction(([w, h]) => window.innerWidth === w && window.innerHeight === h,
                             [width, height], { timeout: HANG });
  await nextFrame(page);
}

// How many notices the page has shown so far: the mark noticeAfter counts
// from.
export async function noticeMark(page) {
  return page.evaluate(() => window.cribNotices.length);
}

// Waits for a notice shown after mark that begins with start; resolves to
// its text, or (when the wait gives up) to the last notice shown after mark
// or ''. A notice fades after a few seconds: its text is kept in the page's
// list, so a slow test still reads it.
export async function noticeAfter(page, mark, start, timeout = HANG) {
  const find = ([m, s]) => window.cribNotices.slice(m).find((t) => t.startsWith(s));
  try {
    await page.waitForFunction(find, [mark, start], { timeout });
    return await page.evaluate(find, [mark, start]);
  } catch {
    return page.evaluate((m) => window.cribNotices.slice(m).pop() || '', mark);
  }
}

// Keys a player presses through the game until done() resolves true:
// cards 1 to 4, GO and Continue, in no order (a fixed round can fall in
// step with the key each prompt throws away and never lay the one card that
// goes), one at each prompt. Resolves to done()'s last answer, false when
// the game ended first; gives up after timeout ms.
export async function playUntil(page, done, timeout = 2 * HANG) {
  const keys = ['1', '2', '3', '4', 'g', 'c'];
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (await done()) return true;
    if (await page.evaluate(() => window.cribEnded !== null)) return false;
    await pressAtPrompt(page, keys[Math.floor(Math.random() * keys.length)], Math.max(1, end - Date.now()));
  }
  return done();
}

// A value given on the command line as "NAME VALUE", or fallback.
export function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

// The tally of a test program's checks: each is printed as "ok" or "FAIL".
const tally = { passed: 0, failed: 0 };

export function check(ok, what, detail = '') {
  if (ok) {
    tally.passed += 1;
    console.log(`ok   ${what}`);
  } else {
    tally.failed += 1;
    console.log(`FAIL ${what}${detail ? `: ${detail}` : ''}`);
  }
  return ok;
}

// Runs main, counts an exception it throws as one failure (after which
// onError may say more), prints the tally and exits 0 when nothing failed.
export async function runChecks(main, onError = () => {}) {
  try {
    await main();
  } catch (e) {
    tally.failed += 1;
    console.log(`FAIL ${e.stack || e}`);
    onError();
  }
  console.log(`${tally.passed} passed, ${tally.failed} failed`);
  process.exit(tally.failed === 0 ? 0 : 1);
}
