// The player's progress in the page's "Your games", in headless Chromium:
// after games the native arena played and recorded, kept by the page, the
// panel shows each opponent's trend (the last 10, 50 and all games) and the
// three charts of the native `--stats --html` on the same records (the same
// figures, the same marks in the same places), each with its title, its
// meaning in words, its legend and its figures in a table; it fits a
// phone's 390 CSS px without scrolling sideways, and axe-core finds nothing
// in the panel.
//
//   node progress_test.mjs [--web DIR] [--native DIR] [--chromium BIN] [--screenshots DIR]
// DIR defaults to build-web/; the native folder (build/ of this checkout by
// default) holds cribbage-arena and cribbage-headless. Exit 0 when every
// check passed.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, renameSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { check, findOnPath, HANG, launchChromium, option, runChecks, serve } from './page_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const webDir = path.resolve(option('--web', path.join(root, 'build-web')));
const nativeDir = path.resolve(option('--native', path.join(root, 'build')));
const chromiumBin = option('--chromium', findOnPath(['chromium', 'chromium-browser', 'google-chrome']));
const shotDir = option('--screenshots', null);
const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const TITLE_PROMPT = '"Do you wish instructions? "';

const SIZES = [
  { name: 'phone', width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { name: 'desktop', width: 1920, height: 1080 },
];

// Games against both opponents as the arena records them, renamed as the
// page names its records (in the order played), in dir/games.
function playedGames(dir) {
  const games = path.join(dir, 'games');
  mkdirSync(games, { recursive: true });
  execFileSync(path.join(nativeDir, 'cribbage-arena'),
               ['classic', 'expert', '--games', '16', '--seed', '3', '--threads', '2', '--records', dir]);
  const names = readdirSync(games).filter((n) => n.endsWith('.rec')).sort();
  return names.map((n, i) => {
    const name = `202601${String(1 + Math.floor(i / 10)).padStart(2, '0')}-1200${String(i % 10).padStart(2, '0')}-01.rec`;
    renameSync(path.join(games, n), path.join(games, name));
    return { name, text: readFileSync(path.join(games, name), 'latin1') };
  });
}

// What a page of charts draws, for the comparison of the page's with the
// native page's: each chart by its title, its marks' places and its line,
// and the trend tables' cells.
function drawn(scope) {
  const place = scope ? document.querySelector(scope) : document;
  const numbers = (s) => (s || '').match(/-?\d+(\.\d+)?/g)?.map(Number) || [];
  const charts = [...place.querySelectorAll('figure')].map((f) => {
    const svg = f.querySelector('svg');
    return {
      title: (svg.querySelector('title') || {}).textContent || '',
      marks: [...svg.querySelectorAll('.mark, rect.you, rect.computer')].map((m) =>
        ['cx', 'cy', 'x', 'y', 'width', 'height'].map((a) => m.getAttribute(a)).filter((v) => v !== null).map(Number)),
      line: numbers(svg.querySelector('.line') && svg.querySelector('.line').getAttribute('d')),
      words: [...svg.querySelectorAll('text')].map((t) => t.textContent),
      legend: [...f.querySelectorAll('ul.legend li')].map((li) => li.textContent.trim()),
    };
  });
  const trends = [...place.querySelectorAll('table.trend')].map((t) =>
    [...t.querySelectorAll('tbody tr')].map((r) => [...r.querySelectorAll('td')].map((c) => c.textContent.replace('–', '-'))));
  return { charts, trends };
}

function near(a, b) {
  return a.length === b.length && a.every((v, i) => Math.abs(v - b[i]) <= 0.051);
}

function sameCharts(page, native) {
  if (page.length !== native.length) return `${page.length} charts, the native page ${native.length}`;
  for (let i = 0; i < page.length; ++i) {
    const p = page[i], n = native[i];
    if (p.title !== n.title) return `chart ${i}: "${p.title}", the native "${n.title}"`;
    if (p.marks.length !== n.marks.length || !p.marks.every((m, j) => near(m, n.marks[j]))) {
      return `${p.title}: marks ${JSON.stringify(p.marks).slice(0, 200)}, the native ${JSON.stringify(n.marks).slice(0, 200)}`;
    }
    if (!near(p.line, n.line)) return `${p.title}: its line differs`;
    if (JSON.stringify(p.words) !== JSON.stringify(n.words)) return `${p.title}: ${p.words} against ${n.words}`;
    if (JSON.stringify(p.legend) !== JSON.stringify(n.legend)) return `${p.title}: ${p.legend} against ${n.legend}`;
  }
  return '';
}

async function progressShown(browser, url, records, nativeDrawn, expected, size) {
  const { name, width, height, ...device } = size;
  const context = await browser.newContext({ viewport: { width, height }, ...device });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  try {
    await page.goto(url);
    await page.waitForFunction((t) => window.cribTranscript.some((l) => l.includes(t)), TITLE_PROMPT, { timeout: HANG });
    for (const r of records) await page.evaluate((r) => cribPage.store.keepRecord(r.name, r.text), r);
    await page.reload();
    await page.waitForFunction(() => window.cribStats, null, { timeout: HANG });
    const made = await page.evaluate(() => window.cribStats);
    check(JSON.stringify(made.result) === JSON.stringify(expected),
          `${name}: the progress is that of --stats --json on the same records`, JSON.stringify(made.result).slice(0, 200));
    await page.evaluate(() => {
      document.getElementById('stats').open = true;
      document.querySelectorAll('#stats details').forEach((d) => { d.open = true; });
    });
    const shown = await page.evaluate(drawn, '#stats-progress');
    check(shown.charts.length === 6, `${name}: three charts for each opponent`, `${shown.charts.length}`);
    const differs = sameCharts(shown.charts, nativeDrawn.charts);
    check(differs === '', `${name}: each chart has the native page's marks, line, words and legend`, differs);
    check(JSON.stringify(shown.trends) === JSON.stringify(nativeDrawn.trends),
          `${name}: the trend over the last 10, 50 and all games is the native page's`,
          `${JSON.stringify(shown.trends)} against ${JSON.stringify(nativeDrawn.trends)}`);

    // Every chart is named, says what it means, and has its figures in a
    // table with a row a mark (the phase chart: a row a phase).
    const told = await page.evaluate(() => [...document.querySelectorAll('#stats-progress figure')].map((f) => {
      const svg = f.querySelector('svg');
      const named = document.getElementById(svg.getAttribute('aria-labelledby'));
      const table = f.nextElementSibling && f.nextElementSibling.querySelector('table');
      return {
        role: svg.getAttribute('role'),
        name: named ? named.textContent : '',
        meaning: (f.querySelector('.meaning') || {}).textContent || '',
        rows: table ? table.tBodies[0].rows.length : -1,
        caption: table && table.caption ? table.caption.textContent : '',
        marks: svg.querySelectorAll('.mark').length || svg.querySelectorAll('rect.you').length,
        swatches: [...f.querySelectorAll('ul.legend li')].every((li) => li.querySelector('svg.swatch')),
      };
    }));
    check(told.every((t) => t.role === 'img' && t.name.length > 0 && t.caption === t.name),
          `${name}: each chart is an image named by its title, its table captioned alike`, JSON.stringify(told[0]));
    check(told.every((t) => /is better|where your points come from/.test(t.meaning)),
          `${name}: each chart says in words what its figures mean`, told.map((t) => t.meaning).join(' | '));
    check(told.every((t) => t.rows === t.marks && t.swatches),
          `${name}: each chart's table has a row a mark, and each legend entry its mark`, JSON.stringify(told.map((t) => [t.rows, t.marks])));

    // Nothing wider than the window, every chart within it.
    const laidOut = await page.evaluate(() => {
      const panel = document.getElementById('stats-progress');
      return {
        scrollWidth: document.documentElement.scrollWidth,
        side: document.getElementById('side').scrollWidth - document.getElementById('side').clientWidth,
        panel: panel.scrollWidth - panel.clientWidth,
        charts: [...panel.querySelectorAll('figure > svg')].map((s) => {
          const r = s.getBoundingClientRect();
          return [Math.round(r.left), Math.round(r.right), Math.round(r.height)];
        }),
      };
    });
    check(laidOut.scrollWidth <= width && laidOut.side <= 0 && laidOut.panel <= 0,
          `${name}: the panel fits the window's ${width} px without scrolling sideways`, JSON.stringify(laidOut).slice(0, 200));
    check(laidOut.charts.every(([l, r, h]) => l >= 0 && r <= width && h > 50),
          `${name}: every chart is drawn within the width`, JSON.stringify(laidOut.charts));
    if (shotDir) {
      const shots = ['table.trend', 'figure'];
      for (const [i, what] of shots.entries()) {
        const all = page.locator(`#stats-progress ${what}`);
        for (let j = 0; j < Math.min(3, await all.count()); ++j) {
          await all.nth(j).screenshot({ path: path.join(shotDir, `progress-${name}-${i}-${j}.png`) });
        }
      }
    }

    await page.addScriptTag({ path: axeScript });
    const audit = await page.evaluate(() => window.axe.run('#stats').then((r) =>
      r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`)));
    check(audit.length === 0, `${name}: the audit finds nothing in "Your games"`, audit.join(' | '));
    check(errors.length === 0, `${name}: no errors on the page`, errors.join(' | '));
  } finally {
    await context.close();
  }
}

async function main() {
  if (!existsSync(path.join(webDir, 'cribbage-review.wasm'))) throw new Error(`no web build in ${webDir}`);
  if (!existsSync(path.join(nativeDir, 'cribbage-arena'))) throw new Error(`no native build in ${nativeDir}`);
  if (!chromiumBin) throw new Error('no chromium found on PATH (give --chromium)');
  const dir = mkdtempSync(path.join(tmpdir(), 'crib-progress-'));
  const server = await serve(webDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium(chromiumBin);
  try {
    const records = playedGames(dir);
    const headless = path.join(nativeDir, 'cribbage-headless');
    const html = path.join(dir, 'stats.html');
    execFileSync(headless, ['--stats', '--html', html, '--data-dir', dir]);
    const expected = JSON.parse(execFileSync(headless, ['--stats', '--json', '--data-dir', dir], { encoding: 'latin1' }));
    const context = await browser.newContext();
    const nativePage = await context.newPage();
    await nativePage.goto(pathToFileURL(html).href, { waitUntil: 'load', timeout: HANG });
    const nativeDrawn = await nativePage.evaluate(drawn, null);
    await context.close();
    check(nativeDrawn.charts.length === 6, 'the native page draws three charts for each opponent', `${nativeDrawn.charts.length}`);
    for (const size of SIZES) await progressShown(browser, url, records, nativeDrawn, expected, size);
  } finally {
    await browser.close();
    server.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

await runChecks(main);
