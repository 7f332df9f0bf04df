// The binding layer in node: the module the page loads gives what the
// native core gives (velkor-cli of the same sources is the reference).
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { tmpdir } from 'node:os';
import { loadBuiltVelkor, haveCli, cli } from '../load_module.mjs';
import { drawnShapes, svgShapes, onImage, operationsOf } from './drawn_shapes.mjs';
import { batchDrawing } from '../../src/draw_ops.js';
import { VelkorFacts } from '../../src/velkor.js';

const here = dirname(fileURLToPath(import.meta.url));
const program = (name) => readFileSync(join(here, '..', 'programs', name), 'latin1');
let velkor;
// The page's reader of the module's batch format, and its opcodes and start pen.
let drawer, OP, freshPen;
const MAX_CYCLES = 3000000;

before(async () => {
  velkor = await loadBuiltVelkor();
  drawer = batchDrawing(velkor.batchFormat);
  ({ OP, freshPen } = drawer);
});

// The names of a batch's operations, walked by the module's word counts.
const operations = (ops) => operationsOf(velkor.batchFormat, ops);

// Runs a session's program to its end, collecting the drawing.
function runToEnd(session, options = {}) {
  assert.ok(session.begin(options));
  const ops = [];
  for (let slice = 0; slice < 100000; slice++) {
    const state = session.run(50);
    ops.push(...state.ops);
    if (state.end === 'over') return { state, ops };
    assert.notEqual(state.end, 'break');
  }
  throw new Error('the run did not end');
}

const turtleLine = (t) => `turtx=${t.x} turty=${t.y} turtd=${t.direction} turtt=${t.thickness} turtc=${t.colour}`;

test('every built-in program compiles and runs to the end velkor-cli reaches', () => {
  const programs = [...velkor.examples(), velkor.factory()];
  assert.equal(velkor.examples().length, 16);
  for (const example of programs) {
    const session = velkor.session();
    const compiled = session.compile(example.text, { integerRef: Boolean(example.integerRefOnly) });
    assert.ok(compiled.ok, `${example.title}: ${compiled.error?.text}`);
    // Animations go on for ever: every run stops at the same count.
    const { state, ops } = runToEnd(session, { settings: { maxCycles: MAX_CYCLES } });
    assert.ok(['finished', 'cycle limit'].includes(state.result), example.title);
    assert.ok(ops.length > 0, `${example.title} draws`);
    if (haveCli) {
      const args = ['run', '-', '--max-cycles', String(MAX_CYCLES), ...(example.integerRefOnly ? ['--integer-ref'] : [])];
      assert.equal(cli(args, example.text).stdout.trim(), turtleLine(state.turtle), example.title);
    }
    session.delete();
  }
});

test('the PCode listing in the four notations is the one velkor-cli prints', { skip: !haveCli && 'no velkor-cli' }, () => {
  const session = velkor.session();
  const text = velkor.examples()[5].text;
  assert.ok(session.compile(text).ok);
  for (const notation of ['decasm', 'hexasm', 'dec', 'hex']) {
    const listing = session.listing(notation);
    const rows = listing.rows.map((cells) => { while (cells.length && cells.at(-1) === '') cells.pop(); return cells.join('\t'); });
    assert.deepEqual(rows, cli(['compile', '-', `--listing=${notation}`], text).stdout.trimEnd().split('\n'), notation);
  }
  const names = session.tables().map((t) => t.name);
  assert.deepEqual(names, ['Syntax', 'Comments', 'Expressions', 'Variables', 'Methods']);
});

test('a compile error gives the report, its line and the blamed lexeme', () => {
  const session = velkor.session();
  const text = 'Program Bad\n{\n void main()\n {\n  forward(x);\n }\n}\n';
  const result = session.compile(text);
  assert.equal(result.ok, false);
  assert.equal(result.error.line, 5);
  assert.equal(result.error.lexeme, 'x');
  assert.equal(text.split('\n')[4].slice(result.error.column, result.error.columnEnd), 'x');
  if (haveCli) assert.equal(cli(['compile', '-'], text).stderr, result.error.text);
});

test('a run-time error ends the run with its report', () => {
  const session = velkor.session();
  const text = program('division_by_zero.tgj');
  assert.ok(session.compile(text).ok);
  const { state } = runToEnd(session);
  assert.equal(state.result, 'run-time error');
  assert.equal(state.error.line, 9);
  assert.match(state.error.label, /Division by zero/);
  if (haveCli) assert.equal(cli(['run', '-'], text).stderr, state.error.text);
});

test('an endless loop runs in slices and stops on request', () => {
  const session = velkor.session();
  assert.ok(session.compile(program('endless_loop.tgj')).ok);
  assert.ok(session.begin());
  for (let i = 0; i < 3; i++) {
    const state = session.run(5);
    assert.equal(state.end, 'yield');
    assert.equal(state.running, true);
  }
  session.stop();
  const state = session.state();
  assert.equal(state.running, false);
  assert.equal(state.result, 'stopped');
});

test('step, step over, step back, breakpoints and the variables', () => {
  const session = velkor.session();
  assert.ok(session.compile(program('steps.tgj')).ok);
  assert.ok(session.begin({ stepFirst: true }));
  let state = session.run(50);
  assert.equal(state.end, 'break');
  const lines = [state.stoppedLine];
  for (let i = 0; i < 6; i++) {
    assert.ok(session.resume('into'));
    state = session.run(50);
    assert.equal(state.end, 'break');
    lines.push(state.stoppedLine);
  }
  assert.ok(lines.includes(10), `stopped at ${lines}`);
  const before = lines.at(-2);
  assert.ok(session.stepBack());
  assert.equal(session.state().stoppedLine, before);

  // A breakpoint's second arrival: the variables velkor-cli --stop-at 10:2 shows.
  session.stop();
  session.setBreakpoints([10]);
  assert.ok(session.begin());
  assert.equal(session.run(50).end, 'break');
  assert.ok(session.resume('continue'));
  state = session.run(50);
  assert.equal(state.stoppedLine, 10);
  const rows = session.variables().map((r) => `${r.scope}\t${r.name}\t${r.value}`);
  assert.ok(rows.includes('global\ttotal\t1') && rows.includes('main\ti\t2'), rows.join('\n'));
  if (haveCli) {
    const expected = cli(['run', '-', '--stop-at', '10:2'], program('steps.tgj')).stdout.trim().split('\n').slice(1);
    assert.deepEqual(rows, expected);
  }
  assert.ok(session.resume('over'));
  assert.equal(session.run(50).end, 'break');
  session.setBreakpoints([]);
  assert.ok(session.resume('out'));
  assert.equal(session.run(50).end, 'over');
});

test('the trace rows are the ones velkor-cli --trace prints', () => {
  const session = velkor.session();
  const text = program('steps.tgj');
  assert.ok(session.compile(text).ok);
  runToEnd(session, { traced: true });
  const count = session.traceRowCount();
  assert.ok(count > 20);
  const rows = [session.traceHeadings().join('\t'), ...session.traceRows(1, count).map((r) => r.join('\t'))];
  if (haveCli) assert.deepEqual(rows.map((r) => r.trimEnd()), cli(['run', '-', '--trace'], text).stdout.trimEnd().split('\n').slice(0, -1).map((r) => r.trimEnd()));
  assert.deepEqual(session.traceRows(count + 1, 5), []);
});

test('the autoformatter with its options', () => {
  const text = 'Program F\n{\nvoid main()\n{\nforward(  10 ); // on\n}\n}\n';
  for (const [comments, spacing] of [[0, 1], [2, 0], [3, 1]]) {
    const result = velkor.format(text, comments, spacing);
    assert.equal(result.error, '');
    if (haveCli) assert.equal(`${result.text}\n`, cli(['format', '-', `--comments=${comments}`, `--spacing=${spacing}`], text).stdout);
  }
  assert.deepEqual(velkor.formatCaptions.comments.length, 4);
});

test('program files: the reading rules, the binary refusal and CR LF bytes', () => {
  const encode = (s) => new TextEncoder().encode(s);
  const read = velkor.readProgram(encode('Program A\r\n{\n}\r\n\r\n'), 'a.tgj');
  assert.ok(read.ok);
  assert.equal(read.text, 'Program A\n{\n}\n\n');  // the lines the core reads, joined
  const binary = velkor.readProgram(new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0, 1, 2, 3]), 'picture.png');
  assert.equal(binary.ok, false);
  assert.match(binary.error, /picture\.png/);
  const huge = velkor.readProgram(new Uint8Array(4), 'huge.tgj', 1e9);
  assert.equal(huge.ok, false);
  assert.match(huge.error, /too large/);
  assert.deepEqual([...velkor.programBytes('ab\ncd\n\n')], [...encode('ab\r\ncd\r\n')]);
});

test('the help pages, the menu captions and the drawing batches', () => {
  const contents = velkor.helpContents();
  assert.ok(contents.found);
  assert.match(contents.html, /href="help:/);
  assert.equal(velkor.helpTopic('NoSuchTopic').found, false);
  assert.equal(velkor.caption('MenuCompStep'), 'Step');
  assert.equal(velkor.caption('MenuFileLoad'), 'Load program');
  assert.equal(velkor.shortcut('MenuCompStepBack'), 'Shift+F5');
  assert.deepEqual([velkor.captions.run, velkor.captions.stop], ['RUN', 'STOP']);
  const session = velkor.session();
  assert.ok(session.compile('Program L\n{\n void main()\n {\n  forward(100);\n }\n}\n').ok);
  const { ops } = runToEnd(session);
  assert.ok(operations(ops).includes('LineTo'));
  // Line 1: "Program" a keyword (1), the comment (6); line 2 is not asked for.
  assert.deepEqual([...velkor.colour('Program L // x\nforward(1);', false, 1, 1)], [1, 0, 7, 1, 1, 10, 14, 6]);
});

// Runs to the end keeping each batch as it came (a copy: the view holds only
// until the next call), from the session's first, which the page draws
// before any run.
function batchesToEnd(session, options = {}) {
  const batches = [session.state().ops.slice()];
  assert.ok(session.begin(options));
  for (;;) {
    const state = session.run(50);
    batches.push(state.ops.slice());
    if (state.end === 'over') return { state, batches };
  }
}

test('a drawing batch writes a pen, brush or current point only when it changes', () => {
  const session = velkor.session();
  assert.ok(session.compile('Program B\n{\n void main()\n {\n  forward(100);\n  forward(100);\n  penup();\n  forward(10);\n'
    + '  pendown();\n  back(10);\n  thickness(3);\n  colour(red);\n  back(10);\n  forward(10);\n }\n}\n').ok);
  // The new session's canvas: the whole start pen set, whatever the page's
  // canvas held, then blanked: the pen set white (the brush is white from
  // the start), the whole picture covered (and marked as the cover it is).
  const cover = [OP.Cover, OP.Rectangle, 0, 0, 460, 460];
  const start = [OP.PenColour, 0, OP.PenWidth, 1, OP.BrushColour, 0xffffff, OP.BrushSolid, 1, OP.MoveTo, 0, 0];
  assert.deepEqual([...session.state().ops], [...start, OP.PenColour, 0xffffff, ...cover]);
  // The run starts from the start pen (black) and blanks the canvas again:
  // the brush is white already, the width 1 and the point (0, 0) as they
  // start.
  assert.ok(session.begin());
  const ops = [...session.run(50).ops];
  const newRun = [OP.PenColour, 0, OP.PenColour, 0xffffff, ...cover];
  assert.deepEqual(ops.slice(0, newRun.length), newRun);
  assert.deepEqual(ops.slice(newRun.length), [
    OP.PenColour, 0, OP.MoveTo, 230, 230, OP.LineTo, 230, 184,
    OP.LineTo, 230, 138,  // drawn on from where the last line ended, with the same pen
    OP.MoveTo, 230, 133, OP.LineTo, 230, 138,  // after a move without drawing
    OP.PenWidth, 3, OP.PenColour, 0x0000ff, OP.LineTo, 230, 143,
    OP.LineTo, 230, 138,
  ]);
  // The next run goes back to the start pen from the one the last run
  // left: only what changes.
  assert.ok(session.begin());
  const again = [OP.PenColour, 0, OP.PenWidth, 1, OP.MoveTo, 0, 0, OP.PenColour, 0xffffff, ...cover];
  assert.deepEqual([...session.run(50).ops.slice(0, again.length)], again);
  session.delete();
});

// Every built-in program run far enough for each of its shapes and pens
// (lines only, filled and clear shapes in colours, polygons, a recursion):
// its batches from a new session and velkor-cli's SVG image of the same
// run. Made once for the tests that compare them.
let builtinRunsMade = null;
function builtinRuns() {
  if (builtinRunsMade) return builtinRunsMade;
  const cycles = String(MAX_CYCLES / 10);
  const work = mkdtempSync(join(tmpdir(), 'velkor-batches-'));
  try {
    builtinRunsMade = [...velkor.examples(), velkor.factory()].map((example, index) => {
      const session = velkor.session();
      assert.ok(session.compile(example.text, { integerRef: Boolean(example.integerRefOnly) }).ok);
      const { batches } = batchesToEnd(session, { settings: { maxCycles: Number(cycles) } });
      session.delete();
      const svg = join(work, `program${index}.svg`);
      cli(['run', '-', '--image', svg, '--max-cycles', cycles, ...(example.integerRefOnly ? ['--integer-ref'] : [])], example.text);
      return { title: example.title, batches, svg: readFileSync(svg, 'utf8') };
    });
    return builtinRunsMade;
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// velkor-cli's SVG image of a program's run.
function cliSvg(text) {
  const work = mkdtempSync(join(tmpdir(), 'velkor-svg-'));
  try {
    const svg = join(work, 'image.svg');
    cli(['run', '-', '--image', svg], text);
    return readFileSync(svg, 'utf8');
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

test('the batches of every built-in program draw the shapes of velkor-cli\'s SVG image, each with its pen', { skip: !haveCli && 'no velkor-cli' }, () => {
  const size = velkor.canvasPixels.width;
  for (const { title, batches, svg } of builtinRuns()) {
    const drawn = drawnShapes(drawer, batches).filter((shape) => onImage(shape, size));
    const expected = svgShapes(svg).filter((shape) => onImage(shape, size));
    assert.ok(expected.length > 0, title);
    assert.deepEqual(drawn, expected, title);
  }
});

test('the SVG file made from a run\'s batches is byte for byte velkor-cli\'s SVG image', { skip: !haveCli && 'no velkor-cli' }, () => {
  for (const { title, batches, svg } of builtinRuns())
    assert.equal(velkor.svgImage({ pen: freshPen(), batches }), svg, title);
});

test('the batches of every built-in program walk by the format\'s word counts to their ends', { skip: !haveCli && 'no velkor-cli' }, () => {
  for (const { title, batches } of builtinRuns()) {
    const names = batches.flatMap((ops) => operations(ops));
    assert.ok(names.includes('Cover'), title);
  }
  assert.throws(() => operations(Int32Array.from([OP.Rectangle, 1, 2, 3])), /runs past/);
});

test('a second run in a session draws from the start pen: its SVG file is the first run\'s and velkor-cli\'s', { skip: !haveCli && 'no velkor-cli' }, () => {
  // A run that ends with a wide pen and blanks nothing: the next run's
  // blank must not be drawn with that pen. One that blanks the canvas
  // itself, with a wide pen; one of many widths.
  for (const name of ['wide_pen.tgj', 'step_shapes.tgj', 'diagonals.tgj']) {
    const session = velkor.session();
    assert.ok(session.compile(program(name)).ok);
    const first = batchesToEnd(session).batches;
    const second = [...first, ...batchesToEnd(session).batches];
    session.delete();
    const expected = cliSvg(program(name));
    assert.equal(velkor.svgImage({ pen: freshPen(), batches: first }), expected, name);
    assert.equal(velkor.svgImage({ pen: freshPen(), batches: second }), expected, name);
  }
});

test('the page forgets the shapes under a cover the module marks, and only those', () => {
  const shapes = [OP.PenWidth, 3, OP.Ellipse, 10, 10, 90, 60, OP.MoveTo, 5, 5, OP.LineTo, 200, 100];
  const after = [OP.PenColour, 0x0000ff, OP.LineTo, 300, 300];
  for (const [name, box, hidden] of [
    ['a marked cover', [OP.Cover, OP.Rectangle, 0, 0, 460, 460], true],
    // The core marks no rectangle whose corners come the other way round:
    // its picture keeps what lies under it, and so must the page.
    ['a box over the canvas, its corners reversed', [OP.Rectangle, 460, 460, 0, 0], false],
  ]) {
    const batches = [Int32Array.from([...shapes, ...box, ...after])];
    const drawn = drawnShapes(drawer, batches);
    assert.equal(drawn.length, hidden ? 2 : 4, name);
    assert.deepEqual(drawn, svgShapes(velkor.svgImage({ pen: freshPen(), batches })), name);
  }
});

test('the SVG file of a run stepped back is the one of the run straight through', () => {
  const session = velkor.session();
  assert.ok(session.compile(program('step_shapes.tgj')).ok);
  const straight = velkor.svgImage({ pen: freshPen(), batches: batchesToEnd(session).batches });
  session.delete();
  // A new session's batches go on from the page's fresh pen.
  const stepped = velkor.session();
  assert.ok(stepped.compile(program('step_shapes.tgj')).ok);
  const batches = [stepped.state().ops.slice()];
  assert.ok(stepped.begin({ stepFirst: true }));
  for (let i = 0; i < 14; i++) {
    if (i > 0) assert.ok(stepped.resume('into'));
    batches.push(stepped.run(50).ops.slice());
  }
  assert.ok(stepped.stepBack());
  batches.push(stepped.state().ops.slice());
  assert.ok(stepped.resume('continue'));
  const last = stepped.run(50);
  batches.push(last.ops.slice());
  assert.equal(last.end, 'over');
  assert.ok(batches.some((ops) => operations(ops).includes('BackToStart')));
  assert.equal(velkor.svgImage({ pen: freshPen(), batches }), straight);
  stepped.delete();
});

test('batches that cannot be read give no SVG file', () => {
  for (const [name, ops] of [
    ['an unknown operation', [OP.MoveTo, 1, 2, 99]],
    ['a line cut short', [OP.LineTo, 5]],
    ['a polygon of more points than it holds', [OP.Polygon, 3, 1, 1, 2, 2]],
    ['a polygon of a negative count', [OP.Polygon, -1]],
  ]) assert.equal(velkor.svgImage({ pen: freshPen(), batches: [Int32Array.from(ops)] }), null, name);
  assert.match(velkor.svgImage({ pen: freshPen(), batches: [] }), /^<\?xml/);
  // A start pen of no numbers, or numbers beyond an int, is taken as zeros.
  for (const pen of [{}, { ...freshPen(), x: NaN, y: 1e300, width: 'wide' }])
    assert.match(velkor.svgImage({ pen, batches: [Int32Array.from([OP.LineTo, 5, 5])] }), /<line x1="0.5" y1="0.5" x2="5.5" y2="5.5"/);
});

test('after a step back the batches go on from the pen of the run\'s start', () => {
  const session = velkor.session();
  assert.ok(session.compile(program('step_shapes.tgj')).ok);
  const straight = drawnShapes(drawer, batchesToEnd(session).batches);
  session.delete();
  // The same run stepped in a new session: forward, back twice, then on to the end.
  const stepped = velkor.session();
  assert.ok(stepped.compile(program('step_shapes.tgj')).ok);
  const batches = [stepped.state().ops.slice()];
  assert.ok(stepped.begin({ stepFirst: true }));
  const take = (state) => { batches.push(state.ops.slice()); return state; };
  for (let i = 0; i < 14; i++) {
    if (i > 0) assert.ok(stepped.resume('into'));
    assert.equal(take(stepped.run(50)).end, 'break');
  }
  assert.ok(stepped.stepBack());
  take(stepped.state());
  assert.ok(stepped.stepBack());
  take(stepped.state());
  assert.ok(stepped.resume('continue'));
  assert.equal(take(stepped.run(50)).end, 'over');
  assert.ok(batches.some((ops) => operations(ops).includes('BackToStart')));
  assert.deepEqual(drawnShapes(drawer, batches), straight);
  stepped.delete();
});

test('the facts the page shows before the module has loaded are plain data and agree with the module', () => {
  // The page's build writes them into the page's script as JSON.
  const facts = new VelkorFacts(JSON.parse(JSON.stringify(velkor.shellFacts())));
  for (const id of ['MenuCompRun', 'MenuCompStep', 'MenuFileLoad', 'MenuCompStepBack']) {
    assert.equal(facts.caption(id), velkor.caption(id), id);
    assert.equal(facts.shortcut(id), velkor.shortcut(id), id);
  }
  assert.deepEqual(facts.captions, velkor.captions);
  assert.deepEqual(facts.formatCaptions, velkor.formatCaptions);
  assert.deepEqual(facts.canvasPixels, velkor.canvasPixels);
  assert.deepEqual(facts.batchFormat, velkor.batchFormat);
  const examples = velkor.examples();
  assert.deepEqual(facts.skeleton, { title: examples[0].title, text: examples[0].text });
  assert.deepEqual(facts.programTitles.map((p) => [p.number, p.title, p.integerRefOnly]),
    examples.map((e) => [e.number, e.title, e.integerRefOnly]));
  const session = velkor.session();
  assert.deepEqual(facts.startLabels, session.state().labels);
  session.delete();
});
