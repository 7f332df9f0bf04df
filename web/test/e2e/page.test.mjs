// The page in Debian's chromium, driven as a learner uses it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, readdirSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startBrowser, openPage } from '../browser.mjs';
import { CLI, haveCli } from '../load_module.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const programFile = (name) => join(here, '..', 'programs', name);
const MAX_CYCLES = 3000000;
let chromium;

before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium?.close(); });

const editorText = (page) => page.evaluate(() => window.velkorApp.editor.text);
const setProgram = (page, text) => page.evaluate((t) => window.velkorApp.editor.replace(t), text);
const runResult = (page) => page.waitForFunction(() => document.body.dataset.runResult, { timeout: 30000 }).then((h) => h.jsonValue());
const clearResult = (page) => page.evaluate(() => { delete document.body.dataset.runResult; });
const message = (page) => page.$eval('#message', (e) => e.textContent);

async function clickRun(page) {
  await clearResult(page);
  await page.click('button[aria-label="RUN"]');
  return runResult(page);
}

test('a typed program runs and the labels show the turtle', async () => {
  const page = await openPage(chromium);
  await page.click('.cm-content');
  await page.keyboard.down('Control'); await page.keyboard.press('a'); await page.keyboard.up('Control');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('Program Typed\n{\nvoid main()\n{\nforward(200);\nright(90);\nforward(100);\n}\n}\n');
  assert.equal(await clickRun(page), 'finished');
  const labels = await page.$$eval('#labels output', (outs) => outs.map((o) => `${o.getAttribute('aria-label')}=${o.textContent}`));
  assert.deepEqual(labels.slice(0, 3), ['X=600', 'Y=300', 'Direction=90']);
  // The accessible names of the window's captions, the canvas and the editor.
  for (const name of ['RUN', 'Step', 'Step over', 'Step out', 'Continue', 'Step back', 'Toggle breakpoint',
    'Load program', 'Save program', 'Auto-format program', 'Compile to Pcode']) {
    assert.ok(await page.$(`[aria-label="${name}"]`), name);
  }
  assert.ok(await page.$('canvas[aria-label="Canvas"]'));
  assert.ok(await page.$('[aria-label="Program"][contenteditable="true"]'));
  assert.equal(page.lastError, undefined);
  await page.close();
});

// Pixels of the page's picture and of velkor-cli's image for one program:
// the browser smooths every outline and the desktop's painter does not, so
// a pixel may differ only on an outline (of the reference, or one the
// browser smoothed); a shape filled, placed or coloured differently shows
// as differing pixels inside uniform areas of both.
async function comparePictures(page, referencePng) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width; c.height = image.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(image, 0, 0);
    const want = ctx.getImageData(0, 0, c.width, c.height).data;
    const got = window.velkorApp.canvas.pixelsData();
    const w = c.width; const h = c.height;
    const at = (data, x, y) => { const i = (y * w + x) * 4; return (data[i] << 16) | (data[i + 1] << 8) | data[i + 2]; };
    // A pixel on an outline: a different colour within `reach` pixels.
    const isEdge = (data, x, y, reach) => {
      const centre = at(data, x, y);
      for (let dy = -reach; dy <= reach; dy++) for (let dx = -reach; dx <= reach; dx++) {
        const nx = x + dx; const ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < w && ny < h && at(data, nx, ny) !== centre) return true;
      }
      return false;
    };
    let differing = 0; let offEdge = 0; let drawn = 0; const samples = [];
    for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) {
      if (at(want, x, y) !== 0xffffff) drawn++;
      const i = (y * w + x) * 4;
      const distance = Math.max(Math.abs(want[i] - got[i]), Math.abs(want[i + 1] - got[i + 1]), Math.abs(want[i + 2] - got[i + 2]));
      if (distance > 24) { differing++; if (!isEdge(want, x, y, 2) && !isEdge(got, x, y, 1)) { offEdge++; if (samples.length < 8) samples.push([x, y, at(want, x, y).toString(16), at(got, x, y).toString(16)]); } }
    }
    return { width: w, height: h, differing, offEdge, drawn, samples };
  }, referencePng.toString('base64'));
}

test('the picture of every built-in program agrees with velkor-cli run --image', { skip: !haveCli && 'no velkor-cli' }, async () => {
  const page = await openPage(chromium, `${chromium.url}?max-cycles=${MAX_CYCLES}`);
  const programs = await page.evaluate(() => [...window.velkorApp.velkor.examples(), window.velkorApp.velkor.factory()]);
  const work = mkdtempSync(join(tmpdir(), 'velkor-pictures-'));
  for (const [index, program] of programs.entries()) {
    const integerRef = Boolean(program.integerRefOnly);
    // Runs through the page's session and canvas with the pauses skipped,
    // as velkor-cli runs without --real-time.
    const result = await page.evaluate((p, on, maxCycles) => {
      // A fresh machine, whose random numbers start where velkor-cli's do.
      const app = window.velkorApp;
      const session = app.velkor.session();
      if (!session.compile(p.text, { ...app.options.compile, integerRef: on }).ok) return 'compile error';
      session.begin({ settings: { ...app.options.runSettings(), maxCycles } });
      for (;;) {
        const state = session.run(50);
        app.canvas.draw(state.ops);
        if (state.end === 'over') { session.delete(); return state.result; }
      }
    }, program, integerRef, MAX_CYCLES);
    assert.ok(['finished', 'cycle limit'].includes(result), `${program.title}: ${result}`);
    const file = join(work, `program${index}.tgj`);
    writeFileSync(file, program.text);
    const png = join(work, `program${index}.png`);
    try {
      execFileSync(CLI, ['run', file, '--image', png, '--max-cycles', String(MAX_CYCLES), ...(integerRef ? ['--integer-ref'] : [])], { stdio: 'pipe' });
    } catch (error) {
      if (error.status !== 3) throw error;  // 3: stopped at the cycle limit
    }
    const pixels = await comparePictures(page, readFileSync(png));
    assert.equal(pixels.width, 460);
    assert.equal(pixels.offEdge, 0, `${program.title}: ${JSON.stringify(pixels)}`);
  }
  await page.close();
});

test('a compile error and a run-time error are marked on their line and lexeme', async () => {
  const page = await openPage(chromium);
  await setProgram(page, 'Program Bad\n{\n void main()\n {\n  forward(x);\n }\n}');
  await page.click('button[aria-label="Compile to Pcode"]');
  assert.equal(await page.$eval('.cm-errorLexeme', (e) => e.textContent), 'x');
  assert.match(await page.$eval('.cm-errorLine', (e) => e.textContent), /forward\(x\);/);
  assert.match(await message(page), /ERROR in line 5/);
  await setProgram(page, readFileSync(programFile('division_by_zero.tgj'), 'latin1'));
  assert.equal(await clickRun(page), 'run-time error');
  assert.match(await page.$eval('.cm-errorLine', (e) => e.textContent), /forward\(a \/ b\);/);
  assert.match(await message(page), /RUN-TIME ERROR in line 9:  Division by zero/);
  await page.close();
});

test('step, step back and the variables, from the keyboard', async () => {
  const page = await openPage(chromium);
  await setProgram(page, readFileSync(programFile('steps.tgj'), 'latin1'));
  await page.click('.cm-content');
  const stepLine = () => page.waitForSelector('.cm-stepLine').then(() => page.$eval('.cm-stepLine', (e) => e.textContent));
  const stepped = [];
  for (let i = 0; i < 6; i++) {
    await page.keyboard.press('F11');
    await page.waitForFunction((n) => window.velkorApp.stoppedLine && document.querySelector('#variables-status')?.textContent.endsWith(String(window.velkorApp.stoppedLine)), {}, i);
    stepped.push(await stepLine());
  }
  assert.ok(stepped.some((line) => line.includes('total = total + i')), stepped.join('|'));
  const rows = () => page.$$eval('#page-variables tbody tr', (trs) => trs.map((tr) => tr.textContent));
  await page.click('[aria-label="Variables"]');
  const before = await page.$eval('#variables-status', (e) => e.textContent);
  await page.keyboard.down('Shift'); await page.keyboard.press('F5'); await page.keyboard.up('Shift');
  await page.waitForFunction((b) => document.querySelector('#variables-status').textContent !== b, {}, before);
  assert.equal(await stepLine(), stepped[4]);
  assert.ok((await rows()).some((r) => r.startsWith('global') && r.includes('total')));
  await page.click('button[aria-label="STOP"]');
  await page.close();
});

test('STOP ends an endless loop and the page stays responsive', async () => {
  const page = await openPage(chromium);
  await setProgram(page, readFileSync(programFile('endless_loop.tgj'), 'latin1'));
  await clearResult(page);
  await page.click('button[aria-label="RUN"]');
  await page.waitForSelector('button[aria-label="STOP"]');
  await new Promise((done) => setTimeout(done, 300));
  assert.equal(await page.evaluate(() => 1 + 1), 2);  // the page answers during the run
  await page.click('button[aria-label="STOP"]');
  assert.equal(await runResult(page), 'stopped');
  assert.ok(await page.$('button[aria-label="RUN"]'));
  await page.close();
});

test('open and save round trip with the file format\'s bytes; binary files refused', async () => {
  const page = await openPage(chromium);
  const downloads = mkdtempSync(join(tmpdir(), 'velkor-downloads-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const original = Buffer.from('Program Saved\r\n{\r\n void main()\r\n {\r\n  forward(50);\r\n }\r\n}\r\n', 'latin1');
  const file = join(downloads, 'saved.tgj.in');
  writeFileSync(join(downloads, 'saved.tgj'), original);
  const input = await page.$('#file-input');
  await input.uploadFile(join(downloads, 'saved.tgj'));
  await page.waitForFunction(() => window.velkorApp.editor.text.startsWith('Program Saved'));
  writeFileSync(file, '');
  execFileSync('rm', [join(downloads, 'saved.tgj'), file]);
  await page.click('button[aria-label="Save program"]');
  const saved = join(downloads, 'saved.tgj');
  for (let i = 0; i < 100 && !existsSync(saved); i++) await new Promise((done) => setTimeout(done, 50));
  assert.deepEqual(readFileSync(saved), original);

  const binary = join(downloads, 'picture.tgj');
  writeFileSync(binary, Buffer.from([0x89, 0x50, 0x4e, 0x47, 0, 0, 1, 2, 3, 4]));
  const slots = await page.evaluate(() => window.velkorApp.slots.slots.length);
  await input.uploadFile(binary);
  await page.waitForFunction(() => document.getElementById('message').textContent.includes('picture.tgj'));
  assert.equal(await page.evaluate(() => window.velkorApp.slots.slots.length), slots);
  assert.ok(readdirSync(downloads).includes('saved.tgj'));
  await page.close();
});

test('the image saved as SVG is velkor-cli\'s SVG image byte for byte, on a first run and on the next', { skip: !haveCli && 'no velkor-cli' }, async () => {
  const work = mkdtempSync(join(tmpdir(), 'velkor-cli-svg-'));
  // Filled shapes in colours over a blank; lines of many colours and widths;
  // a run that ends with a pen wider than the one a run starts with and
  // blanks nothing itself, so that the next run's blank shows in the file.
  for (const name of ['step_shapes.tgj', 'diagonals.tgj', 'wide_pen.tgj']) {
    const expected = join(work, 'expected.svg');
    execFileSync(CLI, ['run', programFile(name), '--image', expected], { stdio: 'pipe' });
    // A new page: its first run starts from the pen velkor-cli's does, and
    // so does its second, whatever pen the first left.
    const page = await openPage(chromium);
    const cdp = await page.createCDPSession();
    await setProgram(page, readFileSync(programFile(name), 'latin1'));
    for (const run of ['first', 'second']) {
      const downloads = mkdtempSync(join(tmpdir(), 'velkor-svg-'));
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      assert.equal(await clickRun(page), 'finished', name);
      await page.click('button[aria-label="Image to SVG file"]');
      let saved = [];
      for (let i = 0; i < 100 && !(saved = readdirSync(downloads).filter((f) => f.endsWith('.svg'))).length; i++)
        await new Promise((done) => setTimeout(done, 50));
      assert.equal(saved.length, 1, `${name}, ${run} run`);
      assert.equal(readFileSync(join(downloads, saved[0]), 'utf8'), readFileSync(expected, 'utf8'), `${name}, ${run} run`);
    }
    await page.close();
  }
});

test('the canvas keeps for redrawing only what no cover the module marked hides', async () => {
  const page = await openPage(chromium);
  // Batches as the module writes them, drawn on the page's canvas: shapes,
  // a box over the whole canvas, a line over it. The module marks the box
  // as a cover only when the core's picture forgets what lay under it.
  const [covered, reversed] = await page.evaluate(() => {
    const app = window.velkorApp;
    const { OP } = app.canvas.drawer;
    const words = (batches) => batches.reduce((n, b) => n + b.length, 0);
    const blank = Int32Array.from([OP.Cover, OP.Rectangle, 0, 0, 460, 460]);
    const shapes = [OP.PenWidth, 3, OP.Ellipse, 10, 10, 90, 60, OP.MoveTo, 5, 5, OP.LineTo, 200, 100];
    const after = [OP.PenColour, 0x0000ff, OP.LineTo, 300, 300];
    return [[OP.Cover, OP.Rectangle, 0, 0, 460, 460], [OP.Rectangle, 460, 460, 0, 0]].map((box) => {
      app.canvas.draw(blank);  // the kept drawing starts again here
      const start = app.canvas.keptDrawing();
      const since = { pen: { ...start.pen }, batches: [...start.batches] };
      const ops = Int32Array.from([...shapes, ...box, ...after]);
      app.canvas.draw(ops);
      const kept = app.canvas.keptDrawing();
      return {
        keptWords: words(kept.batches),
        drawnWords: words(since.batches) + ops.length,
        svg: app.velkor.svgImage(kept),
        whole: app.velkor.svgImage({ pen: since.pen, batches: [...since.batches, ops] }),
      };
    });
  });
  // Under a marked cover the shapes are forgotten; the SVG file is the same.
  assert.ok(covered.keptWords < covered.drawnWords, JSON.stringify(covered));
  assert.equal(covered.svg, covered.whole);
  assert.doesNotMatch(covered.svg, /<ellipse/);
  // A box with its corners reversed hides nothing in the core's picture:
  // the page keeps all, and its SVG file is the core's picture of them.
  assert.equal(reversed.keptWords, reversed.drawnWords);
  assert.equal(reversed.svg, reversed.whole);
  assert.match(reversed.svg, /<ellipse/);
  assert.equal(page.lastError, undefined);
  await page.close();
});

test('a reload keeps the programs; a share link opens in a new slot', async () => {
  const page = await openPage(chromium);
  await setProgram(page, 'Program Kept\n{\n void main()\n {\n  forward(7);\n }\n}');
  await new Promise((done) => setTimeout(done, 500));
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  assert.match(await editorText(page), /Program Kept/);
  const slotsBefore = await page.evaluate(() => window.velkorApp.slots.slots.length);

  await page.click('button[aria-label="Share link"]');
  await page.waitForSelector('#share-output');
  const link = await page.$eval('#share-output', (e) => e.value);
  assert.match(link, /#program=/);
  await setProgram(page, 'Program Unsaved\n{\n}');
  await new Promise((done) => setTimeout(done, 500));
  await page.goto('about:blank');
  await page.goto(link);
  await page.waitForSelector('body[data-ready="true"]');
  await page.waitForFunction(() => /Program Kept/.test(window.velkorApp.editor.text));
  const titles = await page.evaluate(() => window.velkorApp.slots.slots.map((s) => s.text.split('\n')[0]));
  assert.equal(titles.length, slotsBefore + 1);
  assert.ok(titles.includes('Program Unsaved'), 'the unsaved work is still there');

  await page.goto(`${chromium.url}#program=garbage!!`);
  await page.waitForSelector('body[data-ready="true"]');
  await page.waitForFunction(() => /damaged/.test(document.getElementById('message').textContent));
  await page.close();
});

test('the page reloads offline from its service worker', async () => {
  const page = await openPage(chromium);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await page.setOfflineMode(true);
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
  await setProgram(page, 'Program Offline\n{\n void main()\n {\n  forward(10);\n }\n}');
  assert.equal(await clickRun(page), 'finished');
  await page.setOfflineMode(false);
  await page.close();
});
