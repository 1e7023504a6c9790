// The page through its accessibility tree alone, in headless Chromium: whole
// games played to 121 and "Want to play again?" against both opponents by
// the roles and names a screen reader finds (the log "Game messages", the
// status "Scores", the list "Your hand" and its cards' buttons, the
// commands' buttons), never a pixel of the canvas nor a key of the game's;
// an accessibility audit (axe-core) of the page at the title, the discards,
// the play and the show; the "Large text" setting (on by itself on a phone
// held upright, kept once chosen); in landscape on a phone, the scores and
// the touch bar in view beside the coach's panel, whose table is not cut;
// and the panel's words for the opponent chosen for the next game.
//
//   node mirror_test.mjs [--web DIR] [--native DIR] [--chromium BIN] [--screenshots DIR]
//                        [--only large-text|landscape|games]
// DIR defaults to build-web/; the native folder (build/ of this checkout by
// default) holds cribbage-review-demo. With --screenshots the page is
// pictured there at a desktop's and a phone's size. Exit 0 when every check
// passed.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import {
  check, findOnPath, HANG, launchChromium, option, runChecks, serve, until, waitForPrompt,
} from './page_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const webDir = path.resolve(option('--web', path.join(root, 'build-web')));
const nativeDir = path.resolve(option('--native', path.join(root, 'build')));
const chromiumBin = option('--chromium', findOnPath(['chromium', 'chromium-browser', 'google-chrome']));
const shotDir = option('--screenshots', null);
// One part alone: large-text, landscape or games.
const only = option('--only', null);
const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

const DESKTOP = { viewport: { width: 1280, height: 800 } };
const PHONE = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const UPRIGHT = { viewport: { width: 390, height: 844 }, ...PHONE };
const LANDSCAPE = { viewport: { width: 844, height: 390 }, ...PHONE };
const PLAY_AGAIN = 'Want to play again?';

const pageErrors = [];

async function withPage(browser, options, run) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  page.on('pageerror', (e) => pageErrors.push(String(e)));
  try {
    await run(page);
  } finally {
    await context.close();
  }
}

// ---- the page as a screen reader finds it -----------------------------------

function mirror(page) {
  const commands = page.getByRole('toolbar', { name: 'Game commands' });
  return {
    hand: page.getByRole('list', { name: 'Your hand' }).getByRole('button'),
    command: (name) => commands.getByRole('button', { name, exact: true }),
  };
}

// A text of the accessibility tree's snapshot: plain, or quoted as JSON
// is.
function unquote(text) {
  return text && text.startsWith('"') ? JSON.parse(text) : text || '';
}

// What the page says now, read from its accessibility tree (Playwright's
// snapshot of the game in words, one line a node: "- ROLE "NAME" [STATE]:
// TEXT"): the messages of the log, the other texts, the hand's cards, the
// commands the game takes (those not disabled) and the scores.
async function heard(page) {
  const tree = await page.getByRole('region', { name: 'The game in words' }).ariaSnapshot();
  const now = { messages: [], texts: [], hand: [], live: [], scores: '' };
  let part = '';
  for (const line of tree.split('\n')) {
    const node = line.match(/^( *)- (\w+)(?: ("(?:[^"\\]|\\.)*"))?(?: \[([^\]]*)\])?(?::(?: (.*))?)?$/);
    if (!node) continue;
    const [, indent, role, name, state, rest] = node;
    if (indent.length === 2) part = role;
    const text = unquote(rest);
    if (role === 'status') now.scores = text;
    else if (role === 'paragraph') (part === 'log' ? now.messages : now.texts).push(text);
    else if (role === 'button' && part === 'list') now.hand.push(unquote(name));
    else if (role === 'button' && part === 'toolbar' && !/disabled/.test(state || '')) now.live.push(unquote(name));
  }
  now.last = now.messages.slice(-3).join(' ');
  return now;
}

// Presses a button of the mirror at the prompt the game waits at (as a
// screen reader does, or by the keyboard's Enter or Space on the focused
// button, as a switch or a keyboard would), then waits until the game has taken it and waits
// again, or has ended.
let presses = 0;
async function press(page, button) {
  await waitForPrompt(page);
  const before = await page.evaluate(() => window.cribPage.web.waits());
  // At the quick pace the show moves on by itself: a command read as taken
  // may no longer be by now. Pressed, it would wait for nothing; the game's
  // state is read again instead. (Read after the count of waits, so a move
  // made after this look still counts as the game moving on.)
  if (await button.getAttribute('aria-disabled') === 'true') return;
  presses += 1;
  if (presses % 3 === 0) {
    // What a screen reader does at its user's command: the button's own
    // action, wherever it is drawn.
    await button.dispatchEvent('click');
  } else {
    await button.focus();
    await page.keyboard.press(presses % 3 === 1 ? 'Enter' : ' ');
  }
  await page.waitForFunction((n) => window.cribEnded !== null ||
                             (window.cribPage.web.waiting() && window.cribPage.web.waits() > n),
                             before, { timeout: HANG });
}

// What the audit finds on the page now: each rule broken, with its nodes.
async function audit(page) {
  if (!await page.evaluate(() => typeof window.axe === 'object')) await page.addScriptTag({ path: axeScript });
  const result = await page.evaluate(() => window.axe.run(document));
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

// Plays one game to its end through the mirror: No to the instructions,
// Continue whenever the game takes it, a card of the hand (or GO) at random
// otherwise. moments(state) is told each prompt (the audits take their
// turn there). Resolves to what the page says at "Want to play again?", or
// at the first prompt where enough() is true.
// Where a card pressed was not the card that went.
const wrongCards = [];

async function playGame(page, moments, enough = async () => false) {
  const m = mirror(page);
  const end = Date.now() + 4 * HANG;
  while (Date.now() < end) {
    await waitForPrompt(page);
    const now = await heard(page);
    await moments(now);
    if (await enough() || (now.last.includes(PLAY_AGAIN) && now.live.includes('Yes'))) return now;
    if (now.live.includes('No') && now.last.includes('instructions')) {
      await press(page, m.command('No'));
    } else if (now.live.includes('Continue')) {
      await press(page, m.command('Continue'));
    } else if (now.hand.length || now.live.includes('GO')) {
      const choices = now.hand.length + (now.live.includes('GO') ? 1 : 0);
      const pick = Math.floor(Math.random() * choices);
      if (pick === now.hand.length) {
        await press(page, m.command('GO'));
        continue;
      }
      // The card pressed is the card that goes: the hand after it is the
      // hand before it less that card (laid out again after the discards),
      // or (a card the count cannot take) the same.
      await press(page, m.hand.nth(pick));
      const after = (await heard(page)).hand;
      const less = now.hand.filter((card, i) => i !== pick);
      if (after.length !== now.hand.length && after.toSorted().join() !== less.toSorted().join()) {
        wrongCards.push(`${now.hand.join(', ')} less ${now.hand[pick]} left ${after.join(', ')}`);
      }
    } else {
      throw new Error(`nothing to press at: ${now.last} (live: ${now.live.join(', ')})`);
    }
  }
  throw new Error('the game did not end');
}

// Counts the messages the log was given, as a screen reader hears a live
// region: each entry added (the log itself keeps only the latest).
async function countMessages(page) {
  await page.evaluate(() => {
    window.cribHeardMessages = 0;
    window.cribLastHeard = '';
    new MutationObserver((changes) => {
      for (const change of changes) {
        for (const node of change.addedNodes) {
          window.cribHeardMessages += 1;
          window.cribLastHeard = node.textContent;
        }
      }
    }).observe(document.getElementById('mirror-log'), { childList: true });
  });
}

// The two whole games are played side by side, each in a page of its own
// (the game's own pauses, not the machine, take most of a game's time): the
// expert chosen at the title, then the classic after "Yes"; and the classic
// from the start.
async function wholeGames(browser, url) {
  await Promise.all([expertThenClassic(browser, url), classicGame(browser, url)]);
  check(wrongCards.length === 0, 'each card pressed is the card that leaves the hand',
        wrongCards.slice(0, 3).join(' | '));
}

// Checks a game played to its end: 121 and "Want to play again?", and whose
// game it was by the window's title.
async function checkWholeGame(page, now, who, title) {
  const scores = now.scores.match(/^You (\d+), computer (\d+)\./);
  const top = scores ? Math.max(Number(scores[1]), Number(scores[2])) : 0;
  check(top === 121 && now.messages.some((t) => t.includes(PLAY_AGAIN)),
        `a whole game against the ${who} played through the mirror alone, to 121 and "${PLAY_AGAIN}"`,
        `scores ${now.scores}; last ${now.last}`);
  check((await page.title()).startsWith(title), `that game was the ${who}'s`, await page.title());
}

async function expertThenClassic(browser, url) {
  await withPage(browser, DESKTOP, async (page) => {
    await page.goto(url);
    await page.getByRole('radio', { name: 'Quick' }).check();
    await waitForPrompt(page);
    await countMessages(page);
    let now = await heard(page);
    check(now.last.includes('Do you wish instructions?') && now.live.join() === 'Yes,No',
          'at the title the log asks for instructions and Yes and No are the commands taken',
          `${now.last}; live ${now.live.join(', ')}`);
    let found = await audit(page);
    check(found.length === 0, 'the audit finds nothing at the title', found.join(' | '));

    // Chosen at the title, the expert plays the next game: the panel says so.
    await page.getByRole('radio', { name: 'Expert' }).check();
    const against = await page.locator('#playing-against').innerText();
    check(/expert plays the next game/i.test(against),
          'choosing Expert at the title: the panel says the expert plays the next game', against);

    const seen = { discards: false, play: false, show: false, sixCards: false, fourCards: false };
    const moments = async (state) => {
      if (!seen.discards && state.last.includes('discard') && state.hand.length === 6) {
        seen.discards = true;
        seen.sixCards = state.live.includes('Hint') && !state.live.includes('GO');
        found = await audit(page);
        check(found.length === 0, 'the audit finds nothing at the discards', found.join(' | '));
      }
      if (!seen.play && state.last.includes('What card do you want to play?')) {
        seen.play = true;
        seen.fourCards = state.hand.length >= 1 && state.hand.length <= 4 && state.live.includes('GO');
        found = await audit(page);
        check(found.length === 0, 'the audit finds nothing at the play', found.join(' | '));
      }
      if (!seen.show && state.texts.some((t) => t.startsWith('Your hand: '))) {
        seen.show = true;
        found = await audit(page);
        check(found.length === 0, 'the audit finds nothing at the show', found.join(' | '));
      }
    };

    now = await playGame(page, moments);
    await checkWholeGame(page, now, 'expert', 'Cribbage (expert) - ');
    check(seen.sixCards, 'at the first discard the hand has six cards, Hint is taken and GO is not');
    check(seen.fourCards, 'at the play the hand has four cards or fewer and GO is taken');
    check(seen.show, 'the hand being counted is told at the show');

    // "Yes" with the classic chosen: the next game is the classic's, and it
    // is played on until the log has been given more than it keeps.
    await page.getByRole('radio', { name: 'Classic' }).check();
    await press(page, mirror(page).command('Yes'));
    check((await page.title()).startsWith('Cribbage - '), 'after "Yes" the classic chosen plays the next game',
          await page.title());
    const heardCount = () => page.evaluate(() => window.cribHeardMessages);
    await playGame(page, async () => {}, async () => await heardCount() > 310);
    now = await heard(page);
    const last = await page.evaluate(() => window.cribLastHeard);
    check(now.messages.length === 300 && now.messages.at(-1) === last,
          'the log keeps the latest 300 messages, the newest last',
          `${now.messages.length} of ${await heardCount()}: ${now.messages.at(-1)} / ${last}`);
  });
}

async function classicGame(browser, url) {
  await withPage(browser, DESKTOP, async (page) => {
    await page.goto(url);
    await page.getByRole('radio', { name: 'Quick' }).check();
    await page.getByRole('radio', { name: 'Classic' }).check();
    const now = await playGame(page, async () => {});
    await checkWholeGame(page, now, 'classic', 'Cribbage - ');
  });
}

// ---- large text and the phone ----------------------------------------------

async function textShown(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen').getBoundingClientRect();
    const shown = (id) => {
      const e = document.getElementById(id);
      const r = e.getBoundingClientRect();
      const size = parseFloat(getComputedStyle(e).fontSize);
      const clear = r.top >= canvas.bottom - 0.5 || r.left >= canvas.right - 0.5;
      return r.width > 20 && r.height > 10 && size >= 16 && clear && r.bottom <= window.innerHeight + 0.5;
    };
    return { on: document.body.classList.contains('large-text'), log: shown('mirror-log'), scores: shown('mirror-scores'),
             box: document.getElementById('large-text').checked };
  });
}

async function largeText(browser, url) {
  await withPage(browser, UPRIGHT, async (page) => {
    await page.goto(url);
    await waitForPrompt(page);
    await page.getByRole('checkbox', { name: 'Large text' }).waitFor();
    let t = await textShown(page);
    check(t.on && t.box && t.log && t.scores,
          'on a phone held upright large text is on by itself: the messages and the scores below the board at 16 px or more',
          JSON.stringify(t));
    if (shotDir) await page.screenshot({ path: path.join(shotDir, 'phone-upright-large-text.png') });
    await page.getByRole('checkbox', { name: 'Large text' }).uncheck();
    t = await textShown(page);
    check(!t.on && !t.log, 'the player can turn it off', JSON.stringify(t));
    await page.reload();
    await waitForPrompt(page);
    await page.getByRole('checkbox', { name: 'Large text' }).waitFor();
    t = await textShown(page);
    check(!t.on && !t.box, 'turned off, it stays off at the next visit', JSON.stringify(t));
  });
  await withPage(browser, DESKTOP, async (page) => {
    await page.goto(url);
    await waitForPrompt(page);
    await page.getByRole('checkbox', { name: 'Large text' }).waitFor();
    let t = await textShown(page);
    check(!t.on && !t.box, 'in a desktop window large text is off until chosen', JSON.stringify(t));
    if (shotDir) await page.screenshot({ path: path.join(shotDir, 'desktop.png') });
    // The keyboard reaches the game in words with Tab, and finds it in sight.
    let tabs = 0;
    while (tabs < 40 && !await page.evaluate(() => !!document.activeElement.closest('#mirror'))) {
      await page.keyboard.press('Tab');
      tabs += 1;
    }
    const reached = await page.evaluate(() => {
      const r = document.activeElement.getBoundingClientRect();
      return { name: document.activeElement.textContent.trim().slice(0, 40), inSight: r.width > 20 && r.height > 20 };
    });
    check(tabs < 40 && reached.inSight, 'Tab moves the focus into the game in words, which comes into sight',
          `${tabs} presses of Tab: ${JSON.stringify(reached)}`);
    await page.getByRole('checkbox', { name: 'Large text' }).check();
    t = await textShown(page);
    check(t.on && t.log && t.scores, 'chosen there, the messages and the scores show beside the board at 16 px or more',
          JSON.stringify(t));
    if (shotDir) await page.screenshot({ path: path.join(shotDir, 'desktop-large-text.png') });
  });
}

// A record of a game as the native programs write it, cut after its first
// hand: the coach's panel shows that hand.
function firstHandRecord() {
  const lines = execFileSync(path.join(nativeDir, 'cribbage-review-demo'), ['--play', '11', 'classic', 'expert'],
                             { encoding: 'latin1' }).split('\n');
  const end = lines.findIndex((l, i) => i > 0 && /^score you \d+ computer \d+$/.test(l) && lines[i - 1].startsWith('show crib '));
  return `${lines.slice(0, end + 1).join('\n')}\n`;
}

async function landscapeCoach(browser, url) {
  await withPage(browser, LANDSCAPE, async (page) => {
    await page.goto(url);
    await page.evaluate(() => localStorage.setItem('cribbage.settings',
      JSON.stringify({ version: 1, pace: 'quick', sound: false, coach: true })));
    await page.reload();
    await waitForPrompt(page);
    await page.evaluate((text) => window.cribPage.companion.recordKept('20270101-120000-01.rec', text), firstHandRecord());
    const panelShown = await until(page, () => !document.getElementById('coach-panel').hidden &&
                                               !!document.querySelector('#coach-panel table'));
    check(panelShown, 'with the coach on, its panel shows beside the board in landscape on a phone');
    if (!panelShown) return;
    const m = await page.evaluate(() => {
      const inView = (e) => {
        const r = e.getBoundingClientRect();
        return r.height > 0 && r.top >= -0.5 && r.left >= -0.5 && r.bottom <= window.innerHeight + 0.5 &&
               r.right <= window.innerWidth + 0.5;
      };
      const panel = document.getElementById('coach-panel');
      const scroller = panel.querySelector('.scroller');
      const head = panel.querySelector('table tr');
      const last = head.cells[head.cells.length - 1].getBoundingClientRect();
      const room = scroller.getBoundingClientRect();
      return {
        scores: inView(document.getElementById('table')),
        bar: inView(document.getElementById('touchbar')),
        quit: inView([...document.querySelectorAll('#touchbar button')].find((b) => b.textContent === 'Quit')),
        lastColumn: last.right <= room.right + 0.5 && last.right <= window.innerWidth + 0.5 &&
                    scroller.scrollWidth <= scroller.clientWidth + 0.5,
        panelTop: inView(panel.querySelector('h2')),
      };
    });
    if (shotDir) await page.screenshot({ path: path.join(shotDir, 'phone-landscape-coach.png') });
    check(m.scores && m.bar && m.quit, 'beside the coach\'s panel the scores and the touch bar (with Quit) stay in view',
          JSON.stringify(m));
    check(m.lastColumn && m.panelTop, 'the coach\'s table shows its last column whole', JSON.stringify(m));
  });
}

async function main() {
  if (!existsSync(path.join(webDir, 'cribbage.wasm'))) throw new Error(`no web build in ${webDir}`);
  if (!existsSync(path.join(nativeDir, 'cribbage-review-demo'))) throw new Error(`no native build in ${nativeDir}`);
  if (!chromiumBin) throw new Error('no chromium found on PATH (give --chromium)');
  if (shotDir) mkdirSync(shotDir, { recursive: true });
  const server = await serve(webDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium(chromiumBin);
  try {
    for (const [name, part] of [['large-text', largeText], ['landscape', landscapeCoach], ['games', wholeGames]]) {
      if (!only || only === name) await part(browser, url);
    }
    check(pageErrors.length === 0, 'no errors on the page', pageErrors.join(' | '));
  } finally {
    await browser.close();
    server.close();
  }
}

await runChecks(main, () => {
  if (pageErrors.length) console.log(`errors on the page: ${pageErrors.join(' | ')}`);
});
