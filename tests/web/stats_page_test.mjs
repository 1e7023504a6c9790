// The statistics' page (--stats --html) in headless Chromium, as a phone and
// as a desktop window shows it: nothing wider than the window (no scrolling
// sideways), every chart scaled within it, each with its legend of marks
// and words.
//
//   node stats_page_test.mjs [--native DIR] [--chromium BIN] [--screenshots DIR]
// DIR is the native build (build/ of this checkout by default), whose arena
// plays the games and whose headless driver writes the page. Exit 0 when
// every check passed.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { check, findOnPath, HANG, launchChromium, option, runChecks } from './page_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const nativeDir = path.resolve(option('--native', path.join(root, 'build')));
const chromiumBin = option('--chromium', findOnPath(['chromium', 'chromium-browser', 'google-chrome']));
const shotDir = option('--screenshots', null);

const SIZES = [
  { name: 'phone', width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { name: 'small phone', width: 320, height: 568, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { name: 'desktop', width: 1280, height: 900 },
];

async function main() {
  const dir = mkdtempSync(path.join(tmpdir(), 'crib-stats-page-'));
  const browser = await launchChromium(chromiumBin);
  try {
    // Games against both opponents, the classic computer in the player's
    // seat of some: it gives points up, so the charts have something to draw.
    execFileSync(path.join(nativeDir, 'cribbage-arena'),
                 ['classic', 'expert', '--games', '24', '--seed', '3', '--threads', '2', '--records', dir]);
    const html = path.join(dir, 'stats.html');
    execFileSync(path.join(nativeDir, 'cribbage-headless'), ['--stats', '--html', html, '--data-dir', dir]);
    for (const size of SIZES) {
      const { name, width, height, ...device } = size;
      const context = await browser.newContext({ viewport: { width, height }, ...device });
      const page = await context.newPage();
      await page.goto(pathToFileURL(html).href, { waitUntil: 'load', timeout: HANG });
      const laidOut = await page.evaluate(() => {
        const doc = document.documentElement;
        const charts = [...document.querySelectorAll('figure')].map((f) => {
          const svg = f.querySelector('svg').getBoundingClientRect();
          const items = [...f.querySelectorAll('ul.legend li')];
          return {
            left: svg.left,
            right: svg.right,
            height: svg.height,
            legend: items.length,
            marked: items.every((li) => li.querySelector('svg') && li.textContent.trim().length > 3),
          };
        });
        return { scrollWidth: doc.scrollWidth, innerWidth: window.innerWidth, charts };
      });
      // Measured against the width asked for: a phone widens its layout to
      // content wider than it (and zooms out), so the window's own width
      // would grow with the fault.
      check(laidOut.scrollWidth <= width && laidOut.innerWidth === width, `${name}: nothing wider than the window`,
            `${laidOut.scrollWidth} px, the window ${laidOut.innerWidth}, in ${width}`);
      check(laidOut.charts.length >= 3, `${name}: the charts are drawn`, `${laidOut.charts.length}`);
      check(laidOut.charts.every((c) => c.left >= 0 && c.right <= width && c.height > 50),
            `${name}: every chart fits the width`, JSON.stringify(laidOut.charts.map((c) => [c.left, c.right])));
      check(laidOut.charts.every((c) => c.legend > 0 && c.marked),
            `${name}: every chart has its legend, each mark with its words`, JSON.stringify(laidOut.charts));
      if (shotDir) await page.screenshot({ path: path.join(shotDir, `stats-${name.replace(/ /g, '-')}.png`), fullPage: true });
      await context.close();
    }
  } finally {
    await browser.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

await runChecks(main);
