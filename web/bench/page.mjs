// The page's first paint and its readiness in headless Chromium from the
// local server, and the size of what a browser downloads, compressed.
// node bench/page.mjs [rounds]
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync, brotliCompressSync } from 'node:zlib';
import { startBrowser } from '../test/browser.mjs';
import { DIST } from '../test/dist.mjs';

const rounds = Number(process.argv[2] ?? 5);
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
let gzip = 0; let brotli = 0; let raw = 0;
for (const file of readdirSync(DIST).sort()) {
  const bytes = readFileSync(join(DIST, file));
  const sizes = [bytes.length, gzipSync(bytes, { level: 9 }).length, brotliCompressSync(bytes).length];
  raw += sizes[0]; gzip += sizes[1]; brotli += sizes[2];
  console.log(`  ${file.padEnd(24)} ${sizes.map(kb).join(' / ')}`);
}
console.log(`page files (raw / gzip -9 / brotli): ${kb(raw)} / ${kb(gzip)} / ${kb(brotli)}`);

const chromium = await startBrowser();
try {
  // Each load in a context of its own: nothing cached, no service worker.
  const names = { 'first paint': 'first-paint', 'first contentful paint': 'first-contentful-paint',
    'shell built': 'velkor-shell', 'module loaded': 'velkor-module', 'ready to run': 'velkor-ready' };
  const times = Object.fromEntries(Object.keys(names).map((k) => [k, []]));
  for (let i = 0; i < rounds; i++) {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(chromium.url);
    await page.waitForSelector('body[data-ready="true"]');
    const timing = await page.evaluate((wanted) => Object.fromEntries(wanted.map((name) =>
      [name, performance.getEntriesByName(name)[0]?.startTime ?? null])), Object.values(names));
    for (const [label, name] of Object.entries(names)) times[label].push(timing[name]);
    await context.close();
  }
  const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  const ms = (x) => (x === null || x === undefined ? '-' : x.toFixed(0));
  console.log(`${rounds} cold loads (ms from navigation):`);
  for (const [label, all] of Object.entries(times)) {
    const xs = all.filter((x) => x !== null);
    if (xs.length === 0) continue;
    console.log(`  ${label.padEnd(24)} median ${ms(median(xs)).padStart(5)}  max ${ms(Math.max(...xs)).padStart(5)}  (${xs.map(ms).join(', ')})`);
  }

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
