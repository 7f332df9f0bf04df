// The README's picture of the page: node bench/screenshot.mjs OUT.png
import { startBrowser, openPage } from '../test/browser.mjs';

const out = process.argv[2] ?? 'web-screenshot.png';
const chromium = await startBrowser({ width: 1280, height: 760 });
try {
  const page = await openPage(chromium);
  await page.evaluate(() => {
    const example = window.velkorApp.velkor.examples().find((e) => e.title.startsWith('3-D'));
    window.velkorApp.newSlot(example.text, example.title);
  });
  await page.click('button[aria-label="RUN"]');
  await page.waitForFunction(() => document.body.dataset.runResult);
  await page.screenshot({ path: out });
} finally {
  await chromium.close();
}
