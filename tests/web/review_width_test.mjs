// The review's page (--html) on a phone, in headless Chromium: at 390 CSS
// pixels wide (390x844 at density 3, touch, as a phone shows it) the page
// reads without scrolling sideways, its chart is scaled to the width, and it
// says how it is to be shown on a phone (a viewport). The pages are the
// native review program's own, for whole games of both opponents reviewed
// for either side, so the widest rows a game makes (a long count before a
// card, four cards to choose from, the chance to win near the end) are
// among them.
//
//   node review_width_test.mjs [--native DIR] [--chromium BIN] [--screenshots DIR]
// DIR (build/ of this checkout by default) holds cribbage-review-demo.
// With --screenshots a PNG of each page as the phone shows it is written
// there. Exit 0 when every check passed.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { check, findOnPath, HANG, launchChromium, option, runChecks } from './page_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const nativeDir = path.resolve(option('--native', path.join(root, 'build')));
const chromiumBin = option('--chromium', findOnPath(['chromium', 'chromium-browser', 'google-chrome']));
const shotDir = option('--screenshots', null);

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The games: seed, the player's strategy, the computer's, the side reviewed.
const GAMES = [
  [11, 'classic', 'expert', 'you'],
  [3, 'expert', 'classic', 'you'],
  [4, 'classic', 'expert', 'computer'],
  [7, 'classic', 'classic', 'you'],
];

function demo(args, input) {
  return execFileSync(path.join(nativeDir, 'cribbage-review-demo'), args, { encoding: 'latin1', input });
}

async function main() {
  const work = mkdtempSync(path.join(tmpdir(), 'review-width-'));
  const browser = await launchChromium(chromiumBin);
  try {
    for (const [seed, you, computer, side] of GAMES) {
      const name = `game ${seed}, ${you} against ${computer}, for ${side === 'you' ? 'the player' : 'the computer'}`;
      const record = path.join(work, `game-${seed}.rec`);
      const page = path.join(work, `review-${seed}.html`);
      writeFileSync(record, demo(['--play', String(seed), you, computer]));
      demo([record, '--side', side, '--html', page]);

      const context = await browser.newContext({
        viewport: { width: PHONE.width, height: PHONE.height },
        deviceScaleFactor: PHONE.deviceScaleFactor,
        isMobile: PHONE.isMobile,
        hasTouch: PHONE.hasTouch,
      });
      try {
        const tab = await context.newPage();
        await tab.goto(pathToFileURL(page).href, { waitUntil: 'load', timeout: HANG });
        const seen = await tab.evaluate(() => {
          const meta = document.querySelector('meta[name="viewport"]');
          const chart = document.querySelector('svg');
          return {
            viewport: meta ? meta.getAttribute('content') : null,
            scrollWidth: document.documentElement.scrollWidth,
            innerWidth: window.innerWidth,
            chart: chart ? chart.getBoundingClientRect().width : -1,
            widest: Array.from(document.querySelectorAll('table')).reduce(
              (w, t) => Math.max(w, t.getBoundingClientRect().right), 0),
          };
        });
        check(seen.viewport !== null && /width=device-width/.test(seen.viewport),
          `${name}: the page names its viewport`, String(seen.viewport));
        check(seen.innerWidth === PHONE.width, `${name}: the phone shows it ${PHONE.width} CSS px wide`,
          `${seen.innerWidth} px`);
        check(seen.scrollWidth <= PHONE.width && seen.widest <= PHONE.width,
          `${name}: nothing is wider than the phone (no scrolling sideways)`,
          `scroll width ${seen.scrollWidth}, widest table to ${seen.widest.toFixed(1)} px`);
        check(seen.chart > PHONE.width / 2 && seen.chart <= PHONE.width,
          `${name}: the chart is scaled to the width`, `${seen.chart} px`);
        if (shotDir) await tab.screenshot({ path: path.join(shotDir, `review-${seed}-${side}.png`), fullPage: true });
      } finally {
        await context.close();
      }
    }
  } finally {
    await browser.close();
    rmSync(work, { recursive: true, force: true });
  }
}

runChecks(main);
