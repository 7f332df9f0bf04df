// The drawing programs of bench/programs run in the page in headless
// Chromium, as a learner runs them (RUN, the page's slices, every batch
// drawn on the canvas): the time from RUN to the run's end and the longest
// task the browser reported meanwhile (how long the tab stood still at
// most). module_vs_native.mjs leaves the canvas out, as velkor-cli does;
// this is the rest of what a page run costs.
//   node bench/page_drawing.mjs [ROUNDS] [NAME...]
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';
import { startBrowser, openPage } from '../test/browser.mjs';

const PROGRAMS = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'bench', 'programs');
const [roundsArg, ...only] = process.argv.slice(2);
const rounds = Number(roundsArg ?? 3);
const names = only.length > 0 ? only : ['draw_loop', 'draw_tree'];

const chromium = await startBrowser();
try {
  const page = await openPage(chromium);
  console.log('| program | run ms (median) | longest task ms (median) |');
  console.log('|---|---:|---:|');
  for (const name of names) {
    await page.evaluate((t) => window.velkorApp.editor.replace(t), readFileSync(join(PROGRAMS, `${name}.tgj`), 'latin1'));
    const runs = [];
    for (let round = 0; round < rounds; round++) {
      runs.push(await page.evaluate(() => new Promise((done) => {
        delete document.body.dataset.runResult;
        let longest = 0;
        const observer = new PerformanceObserver((list) => {
          for (const entry of list.getEntries()) longest = Math.max(longest, entry.duration);
        });
        observer.observe({ type: 'longtask' });
        const start = performance.now();
        document.querySelector('button[aria-label="RUN"]').click();
        const poll = () => {
          if (!document.body.dataset.runResult) { setTimeout(poll, 5); return; }
          const ms = performance.now() - start;
          // The tasks of the run's end are reported after it.
          setTimeout(() => { observer.disconnect(); done({ ms, longest }); }, 50);
        };
        poll();
      })));
    }
    const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
    // The browser reports only tasks of 50 ms or more.
    const longest = median(runs.map((r) => r.longest));
    console.log(`| ${name} | ${median(runs.map((r) => r.ms)).toFixed(0)} | ${longest > 0 ? longest.toFixed(0) : 'under 50'} |`);
  }
} finally {
  await chromium.close();
}
