// The canvas as a learner sees it: the picture at every stop of a stepped
// run is the same going back as it was going forward, and after a resize or
// a zoom the visible canvas is drawn anew at the new device pixel ratio.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startBrowser, openPage } from '../browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const program = (name) => readFileSync(join(here, '..', 'programs', name), 'latin1');
let chromium;

before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium?.close(); });

const setProgram = (page, text) => page.evaluate((t) => window.velkorApp.editor.replace(t), text);

// The stop and a digest of both canvases: the picture at the machine's
// size and the visible canvas at the device's.
const seen = (page) => page.evaluate(() => {
  const digest = (data) => {
    let h = 2166136261;
    for (let i = 0; i < data.length; i++) h = Math.imul(h ^ data[i], 16777619);
    return (h >>> 0).toString(16);
  };
  const canvas = window.velkorApp.canvas;
  return { line: window.velkorApp.stoppedLine, picture: digest(canvas.pixelsData()), display: digest(canvas.displayData()) };
});

test('after each step back both canvases are as they were at that stop going forward', async () => {
  const page = await openPage(chromium);
  await setProgram(page, program('step_shapes.tgj'));
  await page.click('.cm-content');
  const forward = [];
  for (let i = 0; i < 18; i++) {
    await page.keyboard.press('F11');
    await page.waitForFunction(() => window.velkorApp.stoppedLine > 0);
    forward.push(await seen(page));
  }
  // The run went past the blank and drew after it.
  assert.ok(new Set(forward.map((s) => s.picture)).size > 4, JSON.stringify(forward));
  for (let back = forward.length - 2; back >= 0; back--) {
    await page.keyboard.down('Shift'); await page.keyboard.press('F5'); await page.keyboard.up('Shift');
    assert.deepEqual(await seen(page), forward[back], `step back to stop ${back + 1}`);
  }
  await page.click('button[aria-label="STOP"]');
  assert.equal(page.lastError, undefined);
  await page.close();
});

// Runs a program to its end and gives the visible canvas once it has been
// drawn sharp at its size.
async function finishedDisplay(page) {
  await page.evaluate(() => { delete document.body.dataset.runResult; });
  await page.click('button[aria-label="RUN"]');
  await page.waitForFunction(() => document.body.dataset.runResult === 'finished');
  return sharpDisplay(page);
}

async function sharpDisplay(page) {
  await page.waitForFunction(() => {
    const c = document.getElementById('canvas');
    return c.dataset.sharp === 'true' && Math.abs(c.width - c.clientWidth * devicePixelRatio) <= 1;
  });
  const shown = await page.evaluate(() => {
    const data = window.velkorApp.canvas.displayData();
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return { width: window.velkorApp.canvas.canvas.width, ratio: devicePixelRatio, data: btoa(text) };
  });
  return { ...shown, data: Buffer.from(shown.data, 'base64') };
}

test('a zoom and a resize redraw the canvas sharp at the new pixel ratio', async () => {
  const viewports = [
    { width: 640, height: 400, deviceScaleFactor: 2 },  // a zoom to 200%
    { width: 1100, height: 700, deviceScaleFactor: 1.5 },  // a resize on another screen
  ];
  const page = await openPage(chromium);
  await setProgram(page, program('diagonals.tgj'));
  const before = await finishedDisplay(page);
  assert.equal(before.ratio, 1);
  for (const viewport of viewports) {
    await page.setViewport(viewport);
    const resized = await sharpDisplay(page);
    // The same picture drawn from the start on a page at that ratio.
    const fresh = await chromium.browser.newPage();
    await fresh.setViewport(viewport);
    await fresh.goto(chromium.url);
    await fresh.waitForSelector('body[data-ready="true"]');
    await setProgram(fresh, program('diagonals.tgj'));
    const reference = await finishedDisplay(fresh);
    await fresh.close();
    assert.equal(resized.ratio, viewport.deviceScaleFactor);
    assert.equal(resized.width, reference.width);
    assert.ok(resized.width > before.width, `${resized.width} device pixels across`);
    let differing = 0;
    for (let i = 0; i < reference.data.length; i++) if (Math.abs(resized.data[i] - reference.data[i]) > 8) differing++;
    assert.equal(differing, 0, `at ${viewport.deviceScaleFactor}x`);
  }
  assert.equal(page.lastError, undefined);
  await page.close();
});
