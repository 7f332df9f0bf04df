// A cold load: the page shows the program and its commands before the
// WebAssembly module has arrived (the tests hold velkor.wasm back until
// they let it go), keeps what is typed meanwhile, refuses to run half
// loaded, and works once the module is there.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from '../browser.mjs';

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium?.close(); });

const TYPED = 'Program Early\n{\nvoid main()\n{\nforward(100);\n}\n}\n';

// A page in a fresh browser context (nothing stored, no service worker)
// whose requests for velkor.wasm wait until the test answers them:
// answer(how) answers those held and any later one.
async function coldPage() {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => { page.lastError = error; });
  const held = [];
  let answer = (request) => held.push(request);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (new URL(request.url()).pathname.endsWith('/velkor.wasm')) answer(request);
    else request.continue();
  });
  await page.goto(chromium.url, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.velkorApp && document.querySelector('.cm-content'));
  // The module is asked for once the page has been drawn.
  for (let wait = 0; held.length === 0; wait++) {
    if (wait === 1000) throw new Error('the page never asked for velkor.wasm');
    await new Promise((done) => setTimeout(done, 20));
  }
  return {
    context, page,
    answer(how) {
      answer = how;
      for (const request of held.splice(0)) how(request);
    },
  };
}

const editorText = (page) => page.evaluate(() => window.velkorApp.editor.text);
const message = (page) => page.$eval('#message', (e) => e.textContent);
const disabled = (page, name) => page.$eval(`[aria-label="${name}"]`, (e) => e.disabled);

test('before the module has loaded, the program is shown and kept; RUN waits for the module, then works', async () => {
  const { context, page, answer } = await coldPage();
  // The skeleton program, the commands under the window's captions, the canvas.
  assert.match(await editorText(page), /^Program /);
  assert.equal(await page.evaluate(() => document.body.dataset.ready), undefined);
  assert.ok(await page.$('canvas[aria-label="Canvas"]'));
  assert.match(await message(page), /Loading Velkor/);
  for (const name of ['RUN', 'Compile to Pcode', 'Step', 'Load program', 'Auto-format program']) {
    assert.equal(await disabled(page, name), true, name);
  }
  assert.equal(await disabled(page, 'New program'), false);

  await page.click('.cm-content');
  await page.keyboard.down('Control'); await page.keyboard.press('a'); await page.keyboard.up('Control');
  await page.keyboard.press('Backspace');
  await page.keyboard.type(TYPED);
  // RUN's shortcut neither runs nor reloads the page: it says why.
  await page.evaluate(() => { window.samePage = true; });
  await page.keyboard.down('Control'); await page.keyboard.press('r'); await page.keyboard.up('Control');
  await page.waitForFunction(() => /still loading/.test(document.getElementById('message').textContent));
  assert.equal(await page.evaluate(() => window.samePage), true);
  assert.equal(await page.evaluate(() => document.body.dataset.runResult), undefined);
  await page.waitForFunction(() => /Program Early/.test(localStorage.getItem('velkor.slots')));

  // The module arrives: what was typed is there, and RUN runs it.
  answer((request) => request.continue());
  await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
  assert.equal(await editorText(page), TYPED);
  assert.equal(await disabled(page, 'RUN'), false);
  assert.doesNotMatch(await message(page), /loading/i);
  await page.click('button[aria-label="RUN"]');
  assert.equal(await page.waitForFunction(() => document.body.dataset.runResult).then((h) => h.jsonValue()), 'finished');
  const y = await page.$eval('#labels output[aria-label="Y"]', (e) => e.textContent);
  assert.equal(y, '400');
  assert.equal(page.lastError, undefined);
  await context.close();
});

test('a module that cannot be loaded: a clear message, the commands stay off, the program stays editable and kept', async () => {
  const { context, page, answer } = await coldPage();
  await page.click('.cm-content');
  await page.keyboard.type('// kept\n');
  answer((request) => request.respond({ status: 404, body: 'not found' }));
  await page.waitForFunction(() => /could not be loaded/.test(document.getElementById('message').textContent));
  assert.equal(await disabled(page, 'RUN'), true);
  await page.keyboard.type('// still typed\n');
  assert.match(await editorText(page), /\/\/ kept\n\/\/ still typed\n/);
  await page.waitForFunction(() => /still typed/.test(localStorage.getItem('velkor.slots')));
  await context.close();
});
