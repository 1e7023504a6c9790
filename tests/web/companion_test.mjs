// The player's companion in the browser, in headless Chromium: the records
// the page keeps, the statistics beside the canvas and the review of the
// last game (both made by the review worker) checked against the native
// programs' own on the same records, the settings kept between visits, and
// a game played in the page with the coach on: each hand's record reaches
// the page's store, "How that hand went" shows beside the canvas, and a
// game resumed after a reload goes on in the same record.
//
//   node companion_test.mjs [--web DIR] [--native DIR] [--chromium BIN]
// DIR defaults to build-web/; the native folder (build/ of this checkout by
// default) holds cribbage-headless and cribbage-review-demo. Exit 0 when
// every check passed.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import {
  check, findOnPath, HANG, launchChromium, noticeAfter, noticeMark, option, playUntil, runChecks, serve, until,
} from './page_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const webDir = path.resolve(option('--web', path.join(root, 'build-web')));
const nativeDir = path.resolve(option('--native', path.join(root, 'build')));
const chromiumBin = option('--chromium', findOnPath(['chromium', 'chromium-browser', 'google-chrome']));
const TITLE_PROMPT = '"Do you wish instructions? "';

const pageErrors = [];

// Records of whole games between two strategies, as the native programs
// write them, and one that is not a record.
function fixtureRecords(dir) {
  const games = path.join(dir, 'games');
  mkdirSync(games, { recursive: true });
  const records = [];
  [11, 12, 13].forEach((seed, i) => {
    const text = execFileSync(path.join(nativeDir, 'cribbage-review-demo'),
      ['--play', String(seed), 'classic', 'expert'], { encoding: 'latin1' });
    records.push({ name: `2026010${i + 1}-120000-01.rec`, text });
  });
  records.push({ name: '20260104-120000-01.rec', text: 'cribbage-record 1\ngarbage\n' });
  for (const r of records) writeFileSync(path.join(games, r.name), r.text);
  return records;
}

function native(args) {
  return execFileSync(path.join(nativeDir, 'cribbage-headless'), args, { encoding: 'latin1' });
}

async function shown(page, id) {
  return page.evaluate((id) => {
    const e = document.getElementById(id);
    return !!e && !e.hidden && e.getBoundingClientRect().height > 0;
  }, id);
}

function overlaps(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

async function box(page, selector) {
  return page.evaluate((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  }, selector);
}

async function waitForText(page, text, timeout = HANG) {
  await page.waitForFunction((t) => window.cribTranscript.some((l) => l.includes(t)), text, { timeout });
}

async function storedRecords(page) {
  return page.evaluate(() => CribStore.records());
}

// A fresh context of the desktop's size with its page, for run(page); its
// errors are gathered.
async function withPage(browser, run) {
  const context = await browser.newContext({ viewport: { width: 1400, height: 1000 } });
  const page = await context.newPage();
  page.on('pageerror', (e) => pageErrors.push(String(e)));
  try {
    await run(page);
  } finally {
    await context.close();
  }
}

async function statsAndReview(page, url, records, dataDir) {
  await page.goto(url);
  await waitForText(page, TITLE_PROMPT);
  check(!await shown(page, 'stats'), 'a browser with no records shows no statistics');
  check(await shown(page, 'settings'), 'the settings sit beside the canvas');

  // The records as a page kept them, then a new visit.
  for (const r of records) await page.evaluate((r) => CribStore.keepRecord(r.name, r.text), r);
  await page.reload();
  await waitForText(page, TITLE_PROMPT);
  await page.waitForFunction(() => window.cribStats, null, { timeout: HANG });
  const made = await page.evaluate(() => window.cribStats);
  const expected = JSON.parse(native(['--stats', '--json', '--data-dir', dataDir]));
  check(JSON.stringify(made.result) === JSON.stringify(expected),
        'the statistics beside the canvas are those of --stats --json on the same records',
        JSON.stringify(made.result).slice(0, 300));
  check(made.skipped.length === 1 && made.skipped[0].startsWith('20260104-120000-01.rec: line 2'),
        'the record that does not read is left out and named', JSON.stringify(made.skipped));
  await page.evaluate(() => { document.getElementById('stats').open = true; });
  const table = await page.evaluate(() => document.getElementById('stats-table').innerText);
  check(await shown(page, 'stats') && /Classic|Expert/.test(table) && /could not be read/.test(table),
        'the table shows each opponent and says a record was left out', table.slice(0, 200));
  check(!overlaps(await box(page, '#stats'), await box(page, '#screen')), 'the statistics do not cover the canvas');

  // The review of the last finished game, on its own page.
  const last = records.filter((r) => /\nend winner /.test(r.text)).pop();
  const htmlFile = path.join(dataDir, 'review.html');
  native(['--review', path.join(dataDir, 'games', last.name), '--html', htmlFile]);
  check(await shown(page, 'review-link'), 'the page offers the review of the last game');
  await page.click('#review-link');
  await page.waitForFunction(() => window.cribReviewed !== undefined, null, { timeout: HANG });
  const reviewed = await page.evaluate(() => window.cribReviewed);
  const srcdoc = await page.evaluate(() => document.getElementById('review').srcdoc);
  check(reviewed === last.name && srcdoc === readFileSync(htmlFile, 'latin1'),
        'review.html shows the last finished game as --review --html writes it', `${reviewed}`);
  // The review's own document, once it has loaded in its frame.
  const frame = await (await page.$('#review')).contentFrame();
  await frame.waitForURL('about:srcdoc', { waitUntil: 'load', timeout: HANG });
  const chart = await frame.evaluate(() => document.querySelectorAll('svg').length);
  check(chart > 0, 'the review has its chart of the chance to win', `${chart} charts`);
}

async function settingsKept(page, url) {
  await page.goto(url);
  await waitForText(page, TITLE_PROMPT);
  check(await page.evaluate(() => CribWeb.pace()) === 'normal' &&
        await page.evaluate(() => document.getElementById('sound').checked && !document.getElementById('coach').checked),
        'the first visit has the normal pace, the sound on and the coach off');
  await page.check('#settings input[value="quick"]');
  await page.uncheck('#sound');
  await page.check('#coach');
  await page.reload();
  await waitForText(page, TITLE_PROMPT);
  const now = await page.evaluate(() => ({
    pace: CribWeb.pace(),
    quick: document.querySelector('#settings input[value="quick"]').checked,
    sound: document.getElementById('sound').checked,
    coach: document.getElementById('coach').checked,
    stored: JSON.parse(localStorage.getItem('cribbage.settings'))
  }));
  check(now.pace === 'quick' && now.quick && !now.sound && now.coach &&
        now.stored.version === 1 && now.stored.pace === 'quick' && now.stored.sound === false && now.stored.coach === true,
        'the settings are kept for the next visit', JSON.stringify(now));
  await page.evaluate(() => localStorage.setItem('cribbage.settings', '{"version":7,"pace":"warp"}'));
  await page.reload();
  await waitForText(page, TITLE_PROMPT);
  check(await page.evaluate(() => CribWeb.pace()) === 'normal', 'settings of another version are not taken');
}

async function gameRecorded(page, url) {
  await page.goto(url);
  await page.evaluate(() => localStorage.setItem('cribbage.settings',
    JSON.stringify({ version: 1, pace: 'quick', sound: false, coach: true })));
  await page.reload();
  await waitForText(page, TITLE_PROMPT);
  await page.keyboard.press('n');
  const coached = await playUntil(page, () => page.evaluate(() => !document.getElementById('coach-panel').hidden));
  const panel = await page.evaluate(() => document.getElementById('coach-panel').innerText);
  if (!coached) console.log((await page.evaluate(() => window.cribTranscript.slice(-12))).join('\n'));
  check(coached && /How that hand went/.test(panel) && /Your chance to win/.test(panel),
        'with the coach on, "How that hand went" shows beside the canvas after the hand', panel.slice(0, 200));
  check(!overlaps(await box(page, '#coach-panel'), await box(page, '#screen')), 'the coach does not cover the canvas');
  let kept = await storedRecords(page);
  const first = kept.length === 1 ? kept[0] : null;
  check(first && /^cribbage-record 1\ngame \S+ opponent classic\nhand 1 dealer /.test(first.text) &&
        /\nshow crib points \d+\nscore you \d+ computer \d+\n$/.test(first.text),
        'the hand played is kept as a record', first ? first.text.slice(0, 120) : JSON.stringify(kept));

  // Left at a prompt of the next hand (its position kept, the game
  // waiting there), and resumed in a new visit.
  await until(page, async () => {
    const k = await CribWeb.kept();
    return CribWeb.waiting() && k !== null && /\nscore you \d+ computer \d+\n/.test(k.record);
  });
  const position = await page.evaluate(() => CribWeb.kept());
  check(position && position.record.startsWith(`cribbage-resume 1\nsave `) &&
        position.record.includes(`\nrecord ${first.name}\n`),
        'the position kept names the record it goes on in', position && position.record.slice(0, 80));
  await page.reload();
  await waitForText(page, TITLE_PROMPT);
  await page.evaluate(() => CribWeb.resumeLooked());
  const mark = await noticeMark(page);
  await page.click('#resume-game');
  const said = await noticeAfter(page, mark, 'Resum');
  check(said === 'Resumed where the game was left.', 'Resume takes the position with its record', said);
  const done = await playUntil(page, async () => {
    const all = await storedRecords(page);
    return all.length === 1 && /\nhand 2 dealer /.test(all[0].text) && /\nscore [^\n]+\n$/.test(all[0].text) &&
      (all[0].text.match(/\nscore /g) || []).length === 2;
  });
  kept = await storedRecords(page);
  check(done && kept[0].name === first.name && kept[0].text.startsWith(first.text),
        'the resumed game goes on in the same record, its first hand as it was',
        kept.map((k) => k.name).join(','));
  const stats = await page.evaluate(() => CribCompanion.refresh().then(() => window.cribStats));
  check(stats && stats.skipped.length === 0 && stats.result.opponents.classic.games === 1,
        'the record reads back: one game, unfinished, nothing skipped', JSON.stringify(stats && stats.skipped));
}

async function main() {
  if (!existsSync(path.join(webDir, 'cribbage-review.wasm'))) throw new Error(`no web build in ${webDir}`);
  if (!existsSync(path.join(nativeDir, 'cribbage-review-demo'))) throw new Error(`no native build in ${nativeDir}`);
  if (!chromiumBin) throw new Error('no chromium found on PATH (give --chromium)');
  const dataDir = mkdtempSync(path.join(tmpdir(), 'crib-companion-'));
  const server = await serve(webDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium(chromiumBin);
  try {
    const records = fixtureRecords(dataDir);
    await withPage(browser, (page) => statsAndReview(page, url, records, dataDir));
    await withPage(browser, (page) => settingsKept(page, url));
    await withPage(browser, (page) => gameRecorded(page, url));
    const traps = pageErrors.filter((e) => /unreachable/i.test(e));
    check(pageErrors.length === 0, 'no errors on the page', pageErrors.join(' | '));
    check(traps.length === 0, 'no function waited that was not built to');
  } finally {
    await browser.close();
    server.close();
    rmSync(dataDir, { recursive: true, force: true });
  }
}

await runChecks(main, () => {
  if (pageErrors.length) console.log(`errors on the page: ${pageErrors.join(' | ')}`);
});
