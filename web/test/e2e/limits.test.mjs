// Bad input at the page's edges: the browser's storage full and a huge
// paste each get a clear message, lose nothing and leave the page working;
// a program that draws lines without end leaves the page answering and its
// memory bounded.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser, openPage } from '../browser.mjs';

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium?.close(); });

const editorText = (page) => page.evaluate(() => window.velkorApp.editor.text);
const message = (page) => page.$eval('#message', (e) => e.textContent);
const storedText = (page) => page.evaluate(() => {
  const saved = JSON.parse(localStorage.getItem('velkor.slots'));
  return saved.slots[saved.current].text;
});

// Fills the origin's storage to the last few bytes; returns the keys used.
const fillStorage = (page) => page.evaluate(() => {
  const keys = [];
  for (let size = 1 << 20; size >= 8; size >>= 1) {
    for (;;) {
      const key = `filler${keys.length}`;
      try { localStorage.setItem(key, 'x'.repeat(size)); keys.push(key); } catch { break; }
    }
  }
  return keys;
});

test('storage full: a clear message, the program stays in the editor and is kept once there is room', async () => {
  const page = await openPage(chromium);
  await page.evaluate(() => window.velkorApp.editor.replace('Program Full\n{\n void main()\n {\n }\n}'));
  await page.waitForFunction(() => /Program Full/.test(localStorage.getItem('velkor.slots')));
  const keys = await fillStorage(page);
  assert.ok(keys.length > 0);

  await page.click('.cm-content');
  await page.keyboard.press('End');
  await page.keyboard.type('  // typed while the storage is full');
  await page.waitForFunction(() => /storage is full/.test(document.getElementById('message').textContent));
  assert.match(await message(page), /Save them to files/);
  assert.match(await editorText(page), /typed while the storage is full/);
  // What was stored before is intact.
  assert.match(await storedText(page), /^Program Full/);

  // A new program while the storage is full: the message stays.
  await page.click('button[aria-label="New program"]');
  assert.match(await message(page), /storage is full/);

  await page.evaluate((names) => names.forEach((k) => localStorage.removeItem(k)), keys);
  await page.click('.cm-content');
  await page.keyboard.type('Program Second');
  await page.waitForFunction(() => document.getElementById('message').textContent === '');
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  const texts = await page.evaluate(() => window.velkorApp.slots.slots.map((s) => s.text));
  assert.ok(texts.some((t) => t.includes('typed while the storage is full')), JSON.stringify(texts.map((t) => t.slice(0, 40))));
  assert.ok(texts.includes('Program Second'));
  assert.equal(page.lastError, undefined);
  await page.close();
});

// Pastes text into the editor as the browser does from the clipboard.
const paste = (page, lines, repeat) => page.evaluate((l, n) => {
  const data = new DataTransfer();
  data.setData('text/plain', l.repeat(n));
  document.querySelector('.cm-content').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
}, lines, repeat);

test('a huge paste: up to a program\'s largest size it is taken and the page goes on working; beyond it, refused', async () => {
  const page = await openPage(chromium);
  const program = 'Program Pasted\n{\n void main()\n {\n  forward(1);\n }\n}\n';
  await page.evaluate((t) => window.velkorApp.editor.replace(t), program);
  await page.click('.cm-content');
  await page.keyboard.down('Control'); await page.keyboard.press('End'); await page.keyboard.up('Control');

  // Five megabytes of comment lines.
  const line = '// a line of a long comment that a learner pasted by mistake\n';
  const copies = Math.ceil(5 * 1024 * 1024 / line.length);
  await paste(page, line, copies);
  assert.equal((await editorText(page)).length, program.length + copies * line.length);
  // The page answers: typing, the view of the end of the text, and the
  // compiler's verdict on so long a program.
  await page.keyboard.type('// the end');
  assert.match((await editorText(page)).slice(-20), /\/\/ the end$/);
  assert.ok(await page.$eval('.cm-content', (e) => e.textContent.includes('the end')));
  await page.click('button[aria-label="Compile to Pcode"]');
  assert.match(await message(page), /Program too long/);

  // Beyond the largest program: refused whole, with a message, the program as it was.
  const before = await editorText(page);
  const most = await page.evaluate(() => window.velkorApp.velkor.canvasPixels.maxProgramFileBytes);
  await paste(page, line, Math.ceil(most / line.length));
  assert.match(await message(page), /too large to be put in the program/);
  assert.equal((await editorText(page)).length, before.length);
  assert.equal(await editorText(page), before);
  assert.equal(page.lastError, undefined);
  await page.close();
});

test('a program that draws millions of lines: the page answers, keeps a bounded drawing and stops on request', async () => {
  const page = await openPage(chromium);
  await page.evaluate(() => window.velkorApp.editor.replace(
    'Program Lines\n{\n void main()\n {\n  int k = 0;\n  while (true)\n  {\n   k = k + 1;\n   drawxy(k % 7 - 3, k % 5 - 2);\n  }\n }\n}'));
  await page.evaluate(() => { delete document.body.dataset.runResult; });
  await page.click('button[aria-label="RUN"]');
  await page.waitForSelector('button[aria-label="STOP"]');
  // Past the lines the page keeps for a sharp redraw: it gives them up
  // and goes on drawing.
  await page.waitForFunction(() => !window.velkorApp.canvas.log.complete, { timeout: 60000 });
  const kept = () => page.evaluate(() => ({
    batches: window.velkorApp.canvas.log.batches.length,
    module: window.velkorApp.velkor.module.HEAPU8.length,
  }));
  const first = await kept();
  // A while later, hundreds of thousands of lines on, the page still
  // answers and holds no more than before.
  await new Promise((done) => setTimeout(done, 1500));
  const later = await kept();
  assert.equal(later.batches, 0);
  assert.equal(later.module, first.module, 'the module\'s memory does not grow');
  // The batches given up, no SVG file can be made: the page says so.
  await page.click('button[aria-label="Image to SVG file"]');
  await page.waitForFunction(() => document.getElementById('message').textContent.includes('SVG'));
  assert.match(await page.$eval('#message', (e) => e.textContent), /too many drawing operations for an SVG file/);
  await page.click('button[aria-label="STOP"]');
  await page.waitForFunction(() => document.body.dataset.runResult === 'stopped');
  assert.ok(await page.$('button[aria-label="RUN"]'));
  assert.equal(page.lastError, undefined);
  await page.close();
});
