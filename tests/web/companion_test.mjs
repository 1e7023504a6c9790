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

// A whole game between two strategies (the player's, the computer's), as
// the native programs write its record.
function playedRecord(seed, you, computer) {
  return execFileSync(path.join(nativeDir, 'cribbage-review-demo'),
    ['--play', String(seed), you, computer], { encoding: 'latin1' });
}

// Records of whole games against both opponents, as the native programs
// write them, and one that is not a record (the last). Against the expert
// the player is skunked once (seed 14) and never skunks it; the classic
// computer is skunked once (seed 10) and never skunks the player: a table
// with its columns or its figures swapped differs.
const FIXTURE_GAMES = [[11, 'classic', 'expert'], [12, 'classic', 'expert'], [13, 'classic', 'expert'],
  [10, 'expert', 'classic'], [14, 'classic', 'expert']];

function fixtureRecords(dir) {
  const games = path.join(dir, 'games');
  mkdirSync(games, { recursive: true });
  const records = FIXTURE_GAMES.map(([seed, you, computer], i) =>
    ({ name: `2026010${i + 1}-120000-01.rec`, text: playedRecord(seed, you, computer) }));
  records.push({ name: `2026010${records.length + 1}-120000-01.rec`, text: 'cribbage-record 1\ngarbage\n' });
  for (const r of records) writeFileSync(path.join(games, r.name), r.text);
  return records;
}

// The statistics table beside the canvas, cell by cell: { row label:
// { column heading: text } }.
async function statsCells(page) {
  return page.evaluate(() => {
    const table = document.querySelector('#stats-table table');
    if (!table) return null;
    const heads = Array.from(table.rows[0].cells).map((c) => c.textContent);
    const out = {};
    for (const row of Array.from(table.rows).slice(1)) {
      const cells = {};
      heads.forEach((h, i) => { if (i > 0) cells[h] = row.cells[i].textContent; });
      out[row.cells[0].textContent] = cells;
    }
    return out;
  });
}

// The figures each row of the table shows for an opponent's statistics
// (as --stats --json gives them), the rows where two figures can change
// places.
const STATS_ROWS = [
  ['Games', (o) => `${o.finished}${o.unfinished ? ` (+${o.unfinished} unfinished)` : ''}`],
  ['Won – lost', (o) => `${o.won} – ${o.lost}`],
  ['Skunks given – taken', (o) => `${o.skunks_given} – ${o.skunks_taken}`],
  ['Streak, longest', (o) => `${o.streak.current}, ${o.streak.longest}`],
];
const OPPONENT_HEADINGS = { classic: 'Classic', expert: 'Expert' };

// Entries of the page's store of records that it cannot read, put there as
// another program or a damaged profile might: the key, the value, and what
// the page must say of it after the key.
const JUNK_ENTRIES = [
  ['notes.txt', { version: 1, text: 'cribbage-record 1\n' }, 'not the name of a game record'],
  [42, { version: 1, text: 'cribbage-record 1\n' }, 'not the name of a game record'],
  ['20270101-120000-01.rec', 'cribbage-record 1\n', 'not a game record'],
  ['20270101-120000-02.rec', { version: 1, text: 7 }, 'not a game record'],
  ['20270101-120000-03.rec', null, 'not a game record'],
  ['20270101-120000-04.rec', { version: 2, text: 'cribbage-record 1\n' }, 'a record kept by another version (2)'],
  ['20270101-120000-05.rec', { version: 1, text: 'x'.repeat((1 << 20) + 1) }, 'the record is too large'],
  ['20270101-120000-06.rec', { version: 1, text: '' }, 'the record is empty'],
  ['20270101-120000-07.rec', { version: 1, text: 'cribbage-record 1\ngame' }, 'the record is cut short'],
  ['20270101-120000-08.rec', { version: 1, text: 'cribbage-record 9\n' }, 'line 1: a record of another version'],
];

function native(args) {
  return execFileSync(path.join(nativeDir, 'cribbage-headless'), args, { encoding: 'latin1' });
}

// --stats --json of the records in dataDir, each opponent's progress with
// it (the coach's figures kept in dataDir/coach-figures).
function nativeStats(dataDir) {
  return JSON.parse(native(['--stats', '--json', '--data-dir', dataDir]));
}

// The coach's figures the page keeps (store.js): { version, text }.
async function pageFigures(page) {
  return page.evaluate(() => cribPage.store.request('kept', 'readonly', (s) => s.get('coach-figures')));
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
  return page.evaluate(() => cribPage.store.records());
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
  for (const r of records) await page.evaluate((r) => cribPage.store.keepRecord(r.name, r.text), r);
  await page.reload();
  await waitForText(page, TITLE_PROMPT);
  await page.waitForFunction(() => window.cribStats, null, { timeout: HANG });
  const made = await page.evaluate(() => window.cribStats);
  const expected = nativeStats(dataDir);
  check(JSON.stringify(made.result) === JSON.stringify(expected),
        'the statistics beside the canvas are those of --stats --json on the same records, the progress with them',
        JSON.stringify(made.result).slice(0, 300));
  check(Object.values(made.result.opponents).every((o) => o.progress.all && o.progress.all.reviewed > 0),
        'the progress holds the coach\'s figures', JSON.stringify(made.result.opponents.classic.progress.all));
  // Each finished game's figure kept in the page's storage as the native
  // program keeps it in its file, and not made again at the next visit.
  const figures = await pageFigures(page);
  check(figures && figures.version === 1 && figures.text === readFileSync(path.join(dataDir, 'coach-figures'), 'latin1'),
        'the page keeps the coach\'s figures as --stats keeps its coach-figures file', String(JSON.stringify(figures)).slice(0, 200));
  check(made.made === FIXTURE_GAMES.length, 'the first visit reviews each finished game once', `${made.made}`);
  await page.reload();
  await waitForText(page, TITLE_PROMPT);
  await page.waitForFunction(() => window.cribStats, null, { timeout: HANG });
  const again = await page.evaluate(() => window.cribStats);
  check(again.made === 0 && JSON.stringify(again.result) === JSON.stringify(expected),
        'the next visit reviews no game again: the figures kept give the same progress', `${again.made} made`);
  const garbage = records[records.length - 1].name;
  check(made.skipped.length === 1 && made.skipped[0].startsWith(`${garbage}: line 2`),
        'the record that does not read is left out and named', JSON.stringify(made.skipped));
  await page.evaluate(() => { document.getElementById('stats').open = true; });
  const table = await page.evaluate(() => document.getElementById('stats-table').innerText);
  check(await shown(page, 'stats') && /could not be read/.test(table) && table.includes(`${garbage}: line 2`),
        'the table says a record was left out, and names it', table.slice(0, 200));
  // Each figure in its row and in its opponent's column, as --stats --json
  // counts it.
  const cells = await statsCells(page);
  const opponents = Object.keys(expected.opponents);
  check(opponents.length === 2 && cells !== null, 'the table has a column for each opponent', JSON.stringify(cells));
  for (const [row, figures] of STATS_ROWS) {
    const want = Object.fromEntries(opponents.map((o) => [OPPONENT_HEADINGS[o], figures(expected.opponents[o])]));
    check(cells && JSON.stringify(cells[row]) === JSON.stringify(want), `the table's row "${row}" is --stats --json's`,
          `${JSON.stringify(cells && cells[row])}, expected ${JSON.stringify(want)}`);
  }
  const skunks = Object.values(expected.opponents).map((o) => [o.skunks_given, o.skunks_taken].join());
  check(skunks.includes('1,0') && skunks.includes('0,1'), 'the fixture tells skunks given from skunks taken',
        skunks.join(' '));
  check(!overlaps(await box(page, '#stats'), await box(page, '#screen')), 'the statistics do not cover the canvas');

  // The review of the last finished game, on its own page.
  const last = records.filter((r) => /\nend winner /.test(r.text)).pop();
  const htmlFile = path.join(dataDir, 'review.html');
  native(['--review', path.join(dataDir, 'games', last.name), '--html', htmlFile]);
  check(await shown(page, 'review-link'), 'the page offers the review of the last game');
  // The link leaves this page: the review's page is waited for, loaded, before
  // anything is asked of it (asked at once, the game's page could answer, or
  // be torn down under the question).
  await Promise.all([
    page.waitForURL(/review\.html$/, { waitUntil: 'load', timeout: HANG }),
    page.click('#review-link'),
  ]);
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

// Entries of the store that are no records are counted and named beside
// the others, each with its reason, and change none of the figures.
async function junkCounted(page, url, records, dataDir) {
  await page.goto(url);
  await waitForText(page, TITLE_PROMPT);
  for (const r of records) await page.evaluate((r) => cribPage.store.keepRecord(r.name, r.text), r);
  for (const [key, value] of JUNK_ENTRIES) {
    await page.evaluate(([k, v]) => cribPage.store.request('games', 'readwrite', (s) => s.put(v, k)), [key, value]);
  }
  const made = await page.evaluate(() => cribPage.companion.refresh().then(() => window.cribStats));
  const expected = nativeStats(dataDir);
  const garbage = records[records.length - 1].name;
  const wanted = [[garbage, 'line 2'], ...JUNK_ENTRIES.map(([key, , why]) => [String(key), why])];
  for (const [name, why] of wanted) {
    const said = made.skipped.filter((line) => line.startsWith(`${name}: ${why}`));
    check(said.length === 1, `a stored entry that is no record is named with its reason: ${name}: ${why}`,
          JSON.stringify(made.skipped.filter((line) => line.startsWith(name))));
  }
  check(made.skipped.length === wanted.length && made.result.skipped === wanted.length,
        'every entry that does not read is counted once', `${made.result.skipped} counted, ${made.skipped.length} named`);
  check(JSON.stringify({ ...made.result, skipped: 0 }) === JSON.stringify({ ...expected, skipped: 0 }),
        'the entries left out change none of the figures');
  const table = await page.evaluate(() => document.getElementById('stats-table').textContent);
  check(table.includes(`${wanted.length} records could not be read and are left out`) &&
        wanted.every(([name, why]) => table.includes(`${name}: ${why}`)),
        'the table counts them and names each', table.slice(-300));
  const last = await page.evaluate(() => cribPage.review.lastFinished().then((r) => r && r.name));
  check(last === records.filter((r) => /\nend winner /.test(r.text)).pop().name,
        'the last finished game is still the last record that reads', last);
}

// A record kept up to the end of a hand, played between two strategies,
// where the player's discard was not among the best three and two cards
// laid gave up different amounts: { name, text, hand } with hand the
// native review's of that hand (--review --json of the record so far).
function coachFixture(dir) {
  for (const [seed, you, computer] of FIXTURE_GAMES) {
    const lines = playedRecord(seed, you, computer).split('\n');
    for (let i = 1; i < lines.length; ++i) {
      if (!/^score you \d+ computer \d+$/.test(lines[i]) || !lines[i - 1].startsWith('show crib ')) continue;
      const text = `${lines.slice(0, i + 1).join('\n')}\n`;
      const file = path.join(dir, 'coach.rec');
      writeFileSync(file, text);
      const hands = JSON.parse(native(['--review', file, '--json'])).hands;
      const hand = hands[hands.length - 1];
      const costs = new Set(hand.plays.map((p) => p.given_up).filter((g) => g > 0));
      if (hand.discard && hand.discard.chosen_rank > 3 && costs.size >= 2) {
        return { name: '20260201-120000-01.rec', text, hand };
      }
    }
  }
  return null;
}

// With the coach on, "How that hand went" after a hand shows the discards
// and the costliest card laid that the native review finds, by cell.
async function coachPanel(page, url, dataDir) {
  const fixture = coachFixture(dataDir);
  check(fixture !== null, 'a hand of the fixture games has a poor discard and two costly cards laid');
  if (!fixture) return;
  await page.goto(url);
  await page.evaluate(() => localStorage.setItem('cribbage.settings',
    JSON.stringify({ version: 1, pace: 'quick', sound: false, coach: true })));
  await page.reload();
  await waitForText(page, TITLE_PROMPT);
  await page.evaluate((f) => cribPage.companion.recordKept(f.name, f.text), fixture);
  await page.waitForFunction(() => !document.getElementById('coach-panel').hidden, null, { timeout: HANG });
  const panel = await page.evaluate(() => {
    const p = document.getElementById('coach-panel');
    const table = p.querySelector('table');
    const heads = Array.from(table.rows[0].cells).map((c) => c.textContent);
    const rows = Array.from(table.rows).slice(1).map((r) => ({
      keep: r.cells[heads.indexOf('keep')].textContent,
      throw: r.cells[heads.indexOf('throw')].textContent,
      chosen: r.classList.contains('chosen'),
    }));
    const costliest = p.querySelector('.costliest');
    return {
      rows,
      laid: costliest && costliest.querySelector('.laid').textContent,
      count: costliest && costliest.querySelector('.count').textContent,
    };
  });
  const d = fixture.hand.discard;
  const shownOptions = [...d.options.slice(0, 3), d.options.find((o) => o.chosen)];
  const want = shownOptions.map((o) => ({ keep: o.keep.join(' '), throw: o.throw.join(' '), chosen: o.chosen }));
  check(JSON.stringify(panel.rows) === JSON.stringify(want),
        'the coach shows the best three discards and the player\'s own, marked, as the review ranks them',
        `${JSON.stringify(panel.rows)}, expected ${JSON.stringify(want)}`);
  const costliest = fixture.hand.plays.reduce((a, p) => (p.given_up > 0 && (!a || p.given_up > a.given_up) ? p : a), null);
  check(panel.laid === costliest.chosen && panel.count === String(costliest.count),
        'the coach names the card laid that cost most, as the review finds it',
        `${panel.laid} at ${panel.count}, expected ${costliest.chosen} at ${costliest.count}`);
}

async function settingsKept(page, url) {
  await page.goto(url);
  await waitForText(page, TITLE_PROMPT);
  check(await page.evaluate(() => cribPage.web.pace()) === 'normal' &&
        await page.evaluate(() => document.getElementById('sound').checked && !document.getElementById('coach').checked),
        'the first visit has the normal pace, the sound on and the coach off');
  await page.check('#settings input[value="quick"]');
  await page.uncheck('#sound');
  await page.check('#coach');
  await page.reload();
  await waitForText(page, TITLE_PROMPT);
  const now = await page.evaluate(() => ({
    pace: cribPage.web.pace(),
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
  check(await page.evaluate(() => cribPage.web.pace()) === 'normal', 'settings of another version are not taken');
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
    const k = await cribPage.web.kept();
    return cribPage.web.waiting() && k !== null && /\nscore you \d+ computer \d+\n/.test(k.record);
  });
  const position = await page.evaluate(() => cribPage.web.kept());
  check(position && position.record.startsWith(`cribbage-resume 1\nsave `) &&
        position.record.includes(`\nrecord ${first.name}\n`),
        'the position kept names the record it goes on in', position && position.record.slice(0, 80));
  await page.reload();
  await waitForText(page, TITLE_PROMPT);
  await page.evaluate(() => cribPage.web.resumeLooked());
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
  const stats = await page.evaluate(() => cribPage.companion.refresh().then(() => window.cribStats));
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
    await withPage(browser, (page) => junkCounted(page, url, records, dataDir));
    await withPage(browser, (page) => coachPanel(page, url, dataDir));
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
