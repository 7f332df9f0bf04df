// Starts Debian's chromium (never a downloaded one) headless over the built
// page served on 127.0.0.1, for the end-to-end tests, the screenshot and
// the benchmarks.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export { DIST } from './dist.mjs';
import { DIST } from './dist.mjs';
export const CHROMIUM = process.env.VELKOR_CHROMIUM ?? '/usr/bin/chromium';

export async function startBrowser({ width = 1280, height = 800 } = {}) {
  const server = await serve(DIST);
  const profile = mkdtempSync(join(tmpdir(), 'velkor-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--no-first-run', '--disable-dev-shm-usage',
      `--window-size=${width},${height}`],
    defaultViewport: { width, height, deviceScaleFactor: 1 },
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser, server, url,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

/** A page with Velkor loaded and ready. */
export async function openPage(session, url = session.url) {
  const page = await session.browser.newPage();
  page.on('pageerror', (error) => { page.lastError = error; });
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
  return page;
}
