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

// Keys a player presses through the game until done() resolves true, or
// timeout ms pass (resolves to done()'s last answer): cards 1 to 4, GO and
// Continue, in no order (a fixed round can fall in step with the key each
// prompt throws away and never lay the one card that goes).
export async function playUntil(page, done, timeout = 120000) {
  const keys = ['1', '2', '3', '4', 'g', 'c'];
  const start = Date.now();
  while (Date.now() - start < timeout) {
    if (await done()) return true;
    await page.keyboard.press(keys[Math.floor(Math.random() * keys.length)]);
    await page.waitForTimeout(100);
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
