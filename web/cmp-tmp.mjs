// temporary: interleaved cold loads of several builds of the page
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';
import { mkdtempSync } from 'node:fs';
const dirs = process.argv.slice(3); const rounds = Number(process.argv[2]);
const servers = await Promise.all(dirs.map((d) => serve(d)));
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: mkdtempSync('/tmp/wt28-prof-'),
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run', '--disable-dev-shm-usage', '--window-size=1280,800'],
  defaultViewport: { width: 1280, height: 800, deviceScaleFactor: 1 } });
const names = ['first-paint', 'first-contentful-paint', 'velkor-shell', 'velkor-module', 'velkor-ready'];
const res = dirs.map(() => Object.fromEntries(names.map((n) => [n, []])));
for (let r = 0; r < rounds; r++) for (const [i, s] of servers.entries()) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${s.address().port}/`);
  if (!dirs[i].endsWith('C')) await page.waitForSelector('body[data-ready="true"]'); else await new Promise((d) => setTimeout(d, 300));
  const t = await page.evaluate((ns) => ns.map((n) => performance.getEntriesByName(n)[0]?.startTime ?? null), names);
  names.forEach((n, k) => { if (t[k] !== null) res[i][n].push(t[k]); });
  await context.close();
}
const med = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
for (const [i, d] of dirs.entries()) {
  console.log(d);
  for (const n of names) if (res[i][n].length) console.log(`  ${n.padEnd(24)} median ${med(res[i][n]).toFixed(0).padStart(5)} max ${Math.max(...res[i][n]).toFixed(0).padStart(5)}`);
}
await browser.close(); for (const s of servers) s.close();
