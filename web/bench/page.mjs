// The page's first paint and its readiness in headless Chromium from the
// local server, and the size of what a browser downloads, compressed.
// node bench/page.mjs [rounds]
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync, brotliCompressSync } from 'node:zlib';
import { startBrowser } from '../test/browser.mjs';
import { DIST } from '../test/dist.mjs';

const rounds = Number(process.argv[2] ?? 5);
let gzip = 0; let brotli = 0; let raw = 0;
for (const file of readdirSync(DIST)) {
  const bytes = readFileSync(join(DIST, file));
  raw += bytes.length;
  gzip += gzipSync(bytes, { level: 9 }).length;
  brotli += brotliCompressSync(bytes).length;
}
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
console.log(`page files: ${kb(raw)} raw, ${kb(gzip)} gzip -9, ${kb(brotli)} brotli`);

const chromium = await startBrowser();
try {
  const paints = []; const ready = []; const modules = [];
  for (let i = 0; i < rounds; i++) {
    const context = await chromium.browser.createBrowserContext();  // nothing cached
    const page = await context.newPage();
    await page.goto(chromium.url);
    await page.waitForSelector('body[data-ready="true"]');
    const timing = await page.evaluate(() => ({
      paint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
      ready: performance.getEntriesByName('velkor-ready')[0]?.startTime ?? NaN,
      module: performance.getEntriesByName('velkor-module')[0]?.startTime ?? NaN,
    }));
    paints.push(timing.paint); ready.push(timing.ready); modules.push(timing.module);
    await context.close();
  }
  const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  console.log(`first contentful paint: median ${median(paints).toFixed(0)} ms (${paints.map((p) => p.toFixed(0)).join(', ')})`);
  console.log(`module loaded: median ${median(modules).toFixed(0)} ms; page ready: median ${median(ready).toFixed(0)} ms`);

  // STOP during an endless loop: from the click's event to the run's end.
  const page = await chromium.browser.newPage();
  await page.goto(chromium.url);
  await page.waitForSelector('body[data-ready="true"]');
  await page.evaluate(() => window.velkorApp.editor.replace(
    'Program Loop\n{\n void main()\n {\n  int n;\n  n = 0;\n  while (true)\n  {\n   n = n + 1;\n  }\n }\n}'));
  const answers = [];
  for (let i = 0; i < rounds; i++) {
    await page.evaluate(() => { delete document.body.dataset.runResult; });
    await page.click('button[aria-label="RUN"]');
    await new Promise((done) => setTimeout(done, 500));
    await page.evaluate(() => {
      window.stopClick = null;
      new MutationObserver((_, observer) => {
        if (document.body.dataset.runResult) { window.stopAnswered = performance.now(); observer.disconnect(); }
      }).observe(document.body, { attributes: true });
      document.getElementById('run').addEventListener('pointerdown', (e) => { window.stopClick = e.timeStamp; }, { once: true, capture: true });
    });
    await page.click('button[aria-label="STOP"]');
    await page.waitForFunction(() => document.body.dataset.runResult);
    answers.push(await page.evaluate(() => window.stopAnswered - window.stopClick));
  }
  console.log(`STOP answered after: median ${median(answers).toFixed(1)} ms (${answers.map((a) => a.toFixed(1)).join(', ')})`);
} finally {
  await chromium.close();
}
