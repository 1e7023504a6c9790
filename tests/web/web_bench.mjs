// The browser version's costs, each beside its yardstick, from one run in
// headless Chromium: main-thread time while the game waits at its first
// prompt (against a page with one still canvas), the size of the .wasm, and
// the time from navigation to the first frame on the canvas (against a page
// that puts one canvas frame), also in a phone's window with the CPU four
// times slower. Prints a Markdown table.
//
//   node tests/web/web_bench.mjs [--web DIR] [--chromium BIN] [--seconds S] [--runs N] [--phone]
//
// DIR is build-web/ of this checkout unless given (platform/web/build.sh
// builds it). The wait is sampled over S seconds (10), the first frame is
// the median of N page loads (15), each in a fresh browser context. With
// --phone only the phone's rows are measured (with their yardsticks).
import { statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { findOnPath, launchChromium, option, playUntil, serve } from './page_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const TITLE_PROMPT = '"Do you wish instructions? "';

const webDir = path.resolve(option('--web', path.join(root, 'build-web')));
const chromiumBin = option('--chromium', findOnPath(['chromium', 'chromium-browser', 'google-chrome']));
const seconds = Number(option('--seconds', '10'));
const runs = Number(option('--runs', '15'));
const phoneOnly = process.argv.includes('--phone');

// Records when each canvas frame was put, before any script of the page runs.
function recordFrames() {
  window.cribFrames = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    const result = put.apply(this, args);
    window.cribFrames.push(performance.now());
    return result;
  };
}

// Resolves once the page is at rest: the game at its title question, a
// yardstick once it has loaded.
async function atRest(page, game) {
  if (game) {
    await page.waitForFunction(
      (t) => window.cribTranscript && window.cribTranscript.some((l) => l.includes(t)),
      TITLE_PROMPT, { timeout: 30000 });
  } else {
    await page.waitForLoadState('load');
  }
}

// Share of wall time the page's main thread spent in tasks while at rest.
async function mainThreadShare(browser, url, game) {
  const context = await browser.newContext({ viewport: { width: 1400, height: 1000 } });
  try {
    const page = await context.newPage();
    await page.goto(url);
    await atRest(page, game);
    await page.waitForTimeout(1000);  // let start-up work settle
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const metric = async () => {
      const { metrics } = await cdp.send('Performance.getMetrics');
      const get = (name) => metrics.find((m) => m.name === name).value;
      return { task: get('TaskDuration'), at: get('Timestamp') };
    };
    const before = await metric();
    await page.waitForTimeout(seconds * 1000);
    const after = await metric();
    return (after.task - before.task) / (after.at - before.at);
  } finally {
    await context.close();
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

// Milliseconds from navigation to the first frame put on the canvas, and to
// the frame of the page at rest (the game's title), medians over the runs.
// With slowdown, the page's CPU runs that many times slower (Chromium's
// throttling) in a phone's window (390x844 at density 3, touch).
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// With warm, each load is the second in its context: the page comes from
// its service worker, with the module compiled before.
async function firstFrame(browser, url, game, slowdown = 1, warm = false) {
  const first = [];
  const rest = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext(slowdown > 1 ? PHONE : { viewport: { width: 1400, height: 1000 } });
    try {
      await context.addInitScript(recordFrames);
      const page = await context.newPage();
      if (warm) {
        await page.goto(url);
        await atRest(page, game);
        if (game) await page.evaluate(() => navigator.serviceWorker.ready);
        await page.waitForTimeout(1000);
      }
      if (slowdown > 1) {
        const cdp = await context.newCDPSession(page);
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
      }
      await page.goto(url);
      await atRest(page, game);
      await page.waitForFunction(() => window.cribFrames.length > 0);
      const frames = await page.evaluate(() => window.cribFrames);
      first.push(frames[0]);
      rest.push(frames[frames.length - 1]);
    } finally {
      await context.close();
    }
  }
  return { first: median(first), rest: median(rest) };
}

// The main thread's time in the page's part of keeping the position at
// every prompt and the record at the end of every hand (the calls the game
// makes, to where the page has handed the value to IndexedDB), over the
// first hand played at the quick pace: { calls, mean, max } in ms per
// prompt.
async function keepingCost(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1400, height: 1000 } });
  try {
    await context.addInitScript(() => {
      localStorage.setItem('cribbage.settings', JSON.stringify({ version: 1, pace: 'quick', sound: false, coach: false }));
      window.cribKeeping = [];
      const wrap = () => {
        for (const name of ['positionKept', 'recordKept']) {
          const f = CribWeb[name];
          CribWeb[name] = function (...args) {
            const t = performance.now();
            const r = f.apply(this, args);
            window.cribKeeping.push(performance.now() - t);
            return r;
          };
        }
      };
      const wait = setInterval(() => { if (window.CribWeb) { clearInterval(wait); wrap(); } }, 0);
    });
    const page = await context.newPage();
    await page.goto(url);
    await atRest(page, true);
    await page.keyboard.press('n');
    await playUntil(page, () => page.evaluate(
      () => CribStore.records().then((r) => r.length > 0 && /\nscore /.test(r[0].text))));
    const times = await page.evaluate(() => window.cribKeeping);
    return { calls: times.length, mean: times.reduce((a, b) => a + b, 0) / times.length, max: Math.max(...times) };
  } finally {
    await context.close();
  }
}

const percent = (share) => `${(share * 100).toFixed(share < 0.01 ? 3 : 2)}%`;
const ms = (t) => `${Math.round(t)} ms`;

async function main() {
  if (!chromiumBin) throw new Error('no chromium found on PATH (give --chromium)');
  const wasmBytes = statSync(path.join(webDir, 'cribbage.wasm')).size;
  const server = await serve(webDir, here);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await launchChromium(chromiumBin);
  try {
    const game = `${base}/index.html`;
    const idle = phoneOnly ? null : await mainThreadShare(browser, game, true);
    const idleYardstick = phoneOnly ? null : await mainThreadShare(browser, `${base}/yardsticks/still.html`, false);
    const frame = phoneOnly ? null : await firstFrame(browser, game, true);
    const frameYardstick = phoneOnly ? null : await firstFrame(browser, `${base}/yardsticks/one_frame.html`, false);
    const slow = await firstFrame(browser, game, true, 4);
    const slowYardstick = await firstFrame(browser, `${base}/yardsticks/one_frame.html`, false, 4);
    const again = await firstFrame(browser, game, true, 4, true);
    const againYardstick = await firstFrame(browser, `${base}/yardsticks/one_frame.html`, false, 4, true);
    const keeping = phoneOnly ? null : await keepingCost(browser, game);
    console.log(`Chromium ${browser.version()}, ${seconds} s of waiting, first frame the median of ${runs} loads\n`);
    console.log('| figure | measured | yardstick | goal |');
    console.log('|---|---|---|---|');
    if (!phoneOnly) {
      console.log(`| browser: main-thread time while waiting at a prompt | ${percent(idle)} | a page with one still canvas: ${percent(idleYardstick)} | ≤ 0.1% |`);
    }
    if (!phoneOnly) {
      console.log(`| browser: main-thread time to keep the position and the record, per prompt (one hand, ${keeping.calls} prompts) | mean ${keeping.mean.toFixed(3)} ms, max ${keeping.max.toFixed(2)} ms | — | ≤ 1 ms |`);
    }
    console.log(`| browser: \`.wasm\` | ${Math.round(wasmBytes / 1000)} KB (${wasmBytes} bytes) | — | ≤ 400 KB |`);
    if (!phoneOnly) {
      console.log(`| browser: navigation to first frame | ${ms(frame.first)} (title drawn: ${ms(frame.rest)}) | a page that puts one canvas frame: ${ms(frameYardstick.first)} | ≤ 100 ms |`);
    }
    console.log(`| browser: navigation to first frame, phone 390x844 at 3x, CPU 4x slower | ${ms(slow.first)} (title drawn: ${ms(slow.rest)}) | a page that puts one canvas frame: ${ms(slowYardstick.first)} | ≤ 300 ms |`);
    console.log(`| the same, a later start (from the service worker) | ${ms(again.first)} (title drawn: ${ms(again.rest)}) | a page that puts one canvas frame, loaded before: ${ms(againYardstick.first)} | ≤ 300 ms |`);
  } finally {
    await browser.close();
    server.close();
  }
}

await main();
