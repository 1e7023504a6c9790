// The browser version's costs, each beside its yardstick, from one run in
// headless Chromium: main-thread time while the game waits at its first
// prompt (against a page with one still canvas), the size of the .wasm, the
// bytes a first visit fetches, and the time from navigation to the first
// frame on the page's canvas (against a page that draws one 640x480 canvas
// frame): in a desktop window, and in a phone's window with the CPU four
// times slower, first visit and later visit from the service worker; each
// on a quiet machine and, with --busy, with one busy loop a core. Each run
// loads the yardstick and the page in turn, so both see the same minutes.
// Prints a Markdown table.
//
//   node tests/web/web_bench.mjs [--web DIR] [--chromium BIN] [--seconds S] [--runs N] [--phone] [--busy] [--start]
//                                [--against OLD] [--marks]
//
// DIR is build-web/ of this checkout unless given (page/build.sh
// builds it). The wait is sampled over S seconds (10), each first frame is
// the median of N page loads (9), each in a fresh browser context. With
// --phone only the phone's rows are measured (with their yardsticks); with
// --start only the first frames and the bytes. With --against, the first
// frames of the page built in OLD (another build-web/) are measured in the
// same runs, loaded in turn with the page and the yardstick, each from a
// server of its own. With --marks, only where the page's start spends its
// time before the first frame: the page's own marks (crib-...) and when its
// files arrived, medians from navigation, desktop, phone and later visit
// (with --phone, the phone's first visit alone).
import { spawn } from 'node:child_process';
import { statSync } from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { findOnPath, launchChromium, option, playUntil, serve } from './page_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const TITLE_PROMPT = '"Do you wish instructions? "';

const webDir = path.resolve(option('--web', path.join(root, 'build-web')));
const chromiumBin = option('--chromium', findOnPath(['chromium', 'chromium-browser', 'google-chrome']));
const seconds = Number(option('--seconds', '10'));
const runs = Number(option('--runs', '9'));
const phoneOnly = process.argv.includes('--phone');
const busyToo = process.argv.includes('--busy');
const startOnly = process.argv.includes('--start');
const againstDir = option('--against', null);
const marksOnly = process.argv.includes('--marks');

// Records when each frame reached the canvas in the page (the game draws
// its frame off-screen and copies it onto that canvas; the yardstick puts
// its frame there directly), before any script of the page runs.
function recordFrames() {
  window.cribFrames = [];
  const shown = (context) => context.canvas && context.canvas.isConnected;
  for (const name of ['putImageData', 'drawImage']) {
    const f = CanvasRenderingContext2D.prototype[name];
    CanvasRenderingContext2D.prototype[name] = function (...args) {
      const result = f.apply(this, args);
      if (shown(this)) window.cribFrames.push(performance.now());
      return result;
    };
  }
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

// Milliseconds from navigation to the first frame on the page's canvas, and
// to the frame of the page at rest (the game's title), medians over the
// runs. With slowdown, the page's CPU runs that many times slower
// (Chromium's throttling) in a phone's window (390x844 at density 3,
// touch); else the window is a desktop's, 1280x1024.
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const DESKTOP = { viewport: { width: 1280, height: 1024 } };

// One load; with warm, the second in its context: the page comes from its
// service worker, with the module compiled before.
async function loadOnce(browser, url, game, slowdown, warm) {
  const context = await browser.newContext(slowdown > 1 ? PHONE : DESKTOP);
  try {
    await context.addInitScript(recordFrames);
    const page = await context.newPage();
    if (warm) {
      await page.goto(url);
      await atRest(page, game);
      if (game) await page.evaluate(() => navigator.serviceWorker.ready);
    }
    if (slowdown > 1) {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    }
    await page.goto(url);
    await atRest(page, game);
    await page.waitForFunction(() => window.cribFrames.length > 0);
    const frames = await page.evaluate(() => window.cribFrames);
    const marks = game ? await page.evaluate(startMarks) : null;
    return { first: frames[0], rest: frames[frames.length - 1], marks };
  } finally {
    await context.close();
  }
}

// The moments of a page's start, in ms from navigation: its own marks, the
// end of the document's parse, and when each file of the start arrived
// (the last of the page's modules as "modules").
function startMarks() {
  const at = {};
  for (const m of performance.getEntriesByType('mark')) if (m.name.startsWith('crib-')) at[m.name] ??= m.startTime;
  const nav = performance.getEntriesByType('navigation')[0];
  at['document arrived'] = nav.responseEnd;
  at['document parsed'] = nav.domInteractive;
  at['modules run'] = nav.domContentLoadedEventStart;
  let modules = 0;
  for (const r of performance.getEntriesByType('resource')) {
    const name = new URL(r.name).pathname.split('/').pop();
    if (['cribbage.js', 'cribbage.wasm', 'page.css', 'main.js'].includes(name)) at[`${name} arrived`] = r.responseEnd;
    else if (name.endsWith('.js')) modules = Math.max(modules, r.responseEnd);
  }
  if (modules) at['last module arrived'] = modules;
  return at;
}

// The page and the yardstick loaded in turn: { page: { first, rest },
// yardstick: { first } }, medians.
async function firstFrames(browser, game, yardstick, slowdown = 1, warm = false, against = null) {
  const p = { first: [], rest: [] };
  const o = { first: [], rest: [] };
  const y = [];
  for (let i = 0; i < runs; ++i) {
    y.push((await loadOnce(browser, yardstick, false, slowdown, warm)).first);
    const one = await loadOnce(browser, game, true, slowdown, warm);
    p.first.push(one.first);
    p.rest.push(one.rest);
    if (against) {
      const old = await loadOnce(browser, against, true, slowdown, warm);
      o.first.push(old.first);
      o.rest.push(old.rest);
    }
  }
  const result = { page: { first: median(p.first), rest: median(p.rest) }, yardstick: { first: median(y) } };
  if (against) result.against = { page: { first: median(o.first), rest: median(o.rest) }, yardstick: result.yardstick };
  return result;
}

// One busy loop a core, while work() runs.
async function whileBusy(work) {
  const loops = [];
  for (let i = 0; i < os.availableParallelism(); ++i) {
    loops.push(spawn(process.execPath, ['-e', 'for (;;) {}'], { stdio: 'ignore' }));
  }
  try {
    return await work();
  } finally {
    for (const loop of loops) loop.kill();
  }
}

// The bytes the server sends, by path, while counting.
const sent = { counting: false, bytes: new Map(), requests: new Map() };
{
  const end = http.ServerResponse.prototype.end;
  http.ServerResponse.prototype.end = function (chunk, ...rest) {
    if (sent.counting && this.req) {
      const name = new URL(this.req.url, 'http://x').pathname.slice(1) || 'index.html';
      sent.bytes.set(name, (sent.bytes.get(name) || 0) + (chunk ? chunk.length : 0));
      sent.requests.set(name, (sent.requests.get(name) || 0) + 1);
    }
    return end.call(this, chunk, ...rest);
  };
}

async function counted(work) {
  sent.bytes.clear();
  sent.requests.clear();
  sent.counting = true;
  try {
    await work();
  } finally {
    sent.counting = false;
  }
  const total = [...sent.bytes.values()].reduce((a, b) => a + b, 0);
  const twice = [...sent.requests].filter(([, n]) => n > 1).map(([name, n]) => `${name} ${n} times`);
  const review = ['review_worker.js', 'cribbage-review.js', 'cribbage-review.wasm']
    .reduce((sum, name) => sum + (sent.bytes.get(name) || 0), 0);
  return { total, twice, review, files: sent.bytes.size };
}

// The bytes of a first visit (to the title, the service worker installed),
// then of the visit after a record has been kept (the review module is
// fetched, once), then of the visit after that.
async function visitBytes(browser, url) {
  const context = await browser.newContext(DESKTOP);
  try {
    const page = await context.newPage();
    const visit = async () => {
      await page.goto(url);
      await atRest(page, true);
      await page.evaluate(() => navigator.serviceWorker.ready);
    };
    const first = await counted(visit);
    await page.evaluate(() => cribPage.store.keepRecord('20260101-000000-01.rec', 'cribbage record 1\n'));
    const withRecords = await counted(async () => {
      await visit();
      await page.waitForFunction(() => window.cribStats !== undefined);
      // The service worker keeps the review module once the page has it.
      await page.waitForFunction(async () => {
        for (const name of await caches.keys()) {
          if (await (await caches.open(name)).match('cribbage-review.wasm')) return true;
        }
        return false;
      }, null, { polling: 100 });
    });
    const after = await counted(async () => {
      await visit();
      await page.waitForFunction(() => window.cribStats !== undefined);
    });
    return { first, withRecords, after };
  } finally {
    await context.close();
  }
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
          const f = cribPage.hooks[name];
          cribPage.hooks[name] = function (...args) {
            const t = performance.now();
            const r = f.apply(this, args);
            window.cribKeeping.push(performance.now() - t);
            return r;
          };
        }
      };
      const wait = setInterval(() => { if (window.cribPage) { clearInterval(wait); wrap(); } }, 0);
    });
    const page = await context.newPage();
    await page.goto(url);
    await atRest(page, true);
    await page.keyboard.press('n');
    await playUntil(page, () => page.evaluate(
      () => cribPage.store.records().then((r) => r.length > 0 && /\nscore /.test(r[0].text))));
    const times = await page.evaluate(() => window.cribKeeping);
    return { calls: times.length, mean: times.reduce((a, b) => a + b, 0) / times.length, max: Math.max(...times) };
  } finally {
    await context.close();
  }
}

const percent = (share) => `${(share * 100).toFixed(share < 0.01 ? 3 : 2)}%`;
const ms = (t) => `${Math.round(t)} ms`;
const kb = (n) => `${n.toLocaleString('en')} bytes`;

// A row of first frames: the page beside its yardstick, and how many times
// the yardstick's time it took.
function frameRow(what, f) {
  const ratio = f.page.first / f.yardstick.first;
  return `| ${what} | ${ms(f.page.first)} (title drawn: ${ms(f.page.rest)}) | ${ms(f.yardstick.first)} | ${ratio.toFixed(1)}x | ≤ 2x${ratio <= 2 ? ': met' : ''} |`;
}

// Where the start's time goes: each moment's median over the runs, in the
// order they come, beside the first frame and its yardstick.
async function marksTable(browser, game, yardstick, what, slowdown, warm) {
  const at = new Map();
  const first = [], y = [];
  for (let i = 0; i < runs; ++i) {
    y.push((await loadOnce(browser, yardstick, false, slowdown, warm)).first);
    const one = await loadOnce(browser, game, true, slowdown, warm);
    first.push(one.first);
    for (const [name, t] of Object.entries(one.marks)) at.set(name, [...(at.get(name) || []), t]);
  }
  at.set('first frame on the canvas', first);
  const rows = [...at].map(([name, ts]) => [name, median(ts)]).sort((a, b) => a[1] - b[1]);
  console.log(`\n${what}: yardstick ${ms(median(y))}, first frame ${ms(median(first))}\n`);
  console.log('| moment | ms from navigation (median) |');
  console.log('|---|---|');
  for (const [name, t] of rows) console.log(`| ${name} | ${t.toFixed(1)} |`);
}

async function main() {
  if (!chromiumBin) throw new Error('no chromium found on PATH (give --chromium)');
  const wasmBytes = statSync(path.join(webDir, 'cribbage.wasm')).size;
  const server = await serve(webDir, here);
  const base = `http://127.0.0.1:${server.address().port}`;
  const oldServer = againstDir ? await serve(path.resolve(againstDir), here) : null;
  const against = oldServer ? `http://127.0.0.1:${oldServer.address().port}/index.html` : null;
  const browser = await launchChromium(chromiumBin);
  try {
    const game = `${base}/index.html`;
    const yardstick = `${base}/yardsticks/one_frame.html`;
    if (marksOnly) {
      console.log(`Chromium ${browser.version()}, medians of ${runs} loads`);
      if (!phoneOnly) await marksTable(browser, game, yardstick, 'desktop 1280x1024', 1, false);
      await marksTable(browser, game, yardstick, 'phone 390x844 at 3x, CPU 4x slower, first visit', 4, false);
      if (!phoneOnly) await marksTable(browser, game, yardstick, 'the same, a later visit from the service worker', 4, true);
      return;
    }
    const quick = !phoneOnly && !startOnly;
    const idle = quick ? await mainThreadShare(browser, game, true) : null;
    const idleYardstick = quick ? await mainThreadShare(browser, `${base}/yardsticks/still.html`, false) : null;
    const keeping = quick ? await keepingCost(browser, game) : null;
    const bytes = phoneOnly ? null : await visitBytes(browser, game);
    const frames = async () => ({
      desktop: phoneOnly ? null : await firstFrames(browser, game, yardstick, 1, false, against),
      phone: await firstFrames(browser, game, yardstick, 4, false, against),
      later: await firstFrames(browser, game, yardstick, 4, true, against),
    });
    const quiet = await frames();
    const busy = busyToo ? await whileBusy(frames) : null;
    console.log(`Chromium ${browser.version()}, ${seconds} s of waiting, each first frame the median of ${runs} loads` +
                `${busyToo ? `, busy: ${os.availableParallelism()} busy loops` : ''}\n`);
    console.log('| figure | measured | yardstick | goal |');
    console.log('|---|---|---|---|');
    if (quick) {
      console.log(`| browser: main-thread time while waiting at a prompt | ${percent(idle)} | a page with one still canvas: ${percent(idleYardstick)} | ≤ 0.1% |`);
      console.log(`| browser: main-thread time to keep the position and the record, per prompt (one hand, ${keeping.calls} prompts) | mean ${keeping.mean.toFixed(3)} ms, max ${keeping.max.toFixed(2)} ms | — | ≤ 1 ms |`);
    }
    console.log(`| browser: \`.wasm\` | ${Math.round(wasmBytes / 1000)} KB (${wasmBytes} bytes) | — | ≤ 400 KB |`);
    if (bytes) {
      const row = (what, b, goal) => console.log(`| ${what} | ${kb(b.total)} from ${b.files} files${b.twice.length ? `; twice: ${b.twice.join(', ')}` : ''}; review module ${kb(b.review)} | — | ${goal} |`);
      row('browser: bytes of a first visit', bytes.first, 'each file once, no review module');
      row('the next visit, a record kept', bytes.withRecords, 'the review module, once');
      row('the visit after', bytes.after, 'nothing of the page');
    }
    console.log('\n| first frame | page | yardstick: one 640x480 canvas frame | page / yardstick | goal |');
    console.log('|---|---|---|---|---|');
    const rows = (f, how) => {
      const row = (what, one) => {
        console.log(frameRow(what, one));
        if (one.against) console.log(frameRow(`${what}: ${againstDir}`, one.against));
      };
      if (f.desktop) row(`desktop 1280x1024, ${how}`, f.desktop);
      row(`phone 390x844 at 3x, CPU 4x slower, first visit, ${how}`, f.phone);
      row(`the same, a later visit from the service worker, ${how}`, f.later);
    };
    rows(quiet, 'quiet');
    if (busy) rows(busy, 'busy');
  } finally {
    await browser.close();
    server.close();
    if (oldServer) oldServer.close();
  }
}

await main();
