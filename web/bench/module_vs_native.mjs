// The page's module against the native velkor-cli on the programs of
// bench/programs (the ones bench/compare.sh times against Lua), in CPU
// time. The module runs in node (V8, the WebAssembly engine of Chromium)
// exactly as the page drives it: run(budget) slices whose drawing batches
// are handed to JavaScript after each one (as the page gets them: a view of
// the module's memory, every line and shape the machine drew). What the page
// then does with them, the canvas's rasterising, is not timed here, as
// velkor-cli does not draw either: bench/page_drawing.mjs times that. velkor-cli runs as a process, its CPU time read
// from the shell's `times`, its start-up (an empty program's run) taken off.
// Every program's final turtle line is checked to be velkor-cli's before
// any timing. Rounds are paired (each round runs both), the table shows
// medians.
//   node bench/module_vs_native.mjs [ROUNDS] [NAME...]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { loadBuiltVelkor, CLI, haveCli } from '../test/load_module.mjs';

const PROGRAMS = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'bench', 'programs');
// Compile options a program needs, as bench/compare.sh gives them.
const INTEGER_REF = new Set(['by_reference']);
// The page's slice budget (web/src/run_control.js).
const SLICE_MILLISECONDS = 12;

const [roundsArg, ...only] = process.argv.slice(2);
const rounds = Number(roundsArg ?? 5);
if (!haveCli) {
  console.error(`no velkor-cli at ${CLI} (build it: cmake --build build/release --target velkor-cli)`);
  process.exit(1);
}
const velkor = await loadBuiltVelkor();
const work = mkdtempSync(join(tmpdir(), 'velkor-bench-'));

const programs = readdirSync(PROGRAMS).filter((f) => f.endsWith('.tgj')).sort()
  .map((f) => ({ name: basename(f, '.tgj'), file: join(PROGRAMS, f) }))
  .filter((p) => only.length === 0 || only.includes(p.name))
  .map((p) => ({ ...p, text: readFileSync(p.file, 'latin1'), integerRef: INTEGER_REF.has(p.name) }));

const cpuMillis = (usage) => (usage.user + usage.system) / 1000;
const turtleLine = (t) => `turtx=${t.x} turty=${t.y} turtd=${t.direction} turtt=${t.thickness} turtc=${t.colour}`;

function moduleRun(program) {
  const session = velkor.session();
  const start = process.cpuUsage();
  if (!session.compile(program.text, { integerRef: program.integerRef }).ok) throw new Error(`${program.name}: compile error`);
  session.begin();
  let words = 0;
  let state;
  do {
    state = session.run(SLICE_MILLISECONDS);
    words += state.ops.length;
  } while (state.end !== 'over');
  const time = cpuMillis(process.cpuUsage(start));
  session.delete();
  return { time, words, turtle: turtleLine(state.turtle) };
}

// velkor-cli's CPU time (user + system) as bash's `time` reads it from the
// kernel's accounting of the child.
function nativeRun(file, integerRef) {
  const args = ['run', file, ...(integerRef ? ['--integer-ref'] : [])].map((a) => `'${a}'`).join(' ');
  const child = spawnSync('bash', ['-c', `TIMEFORMAT='%3U %3S'; time '${CLI}' ${args} >"${work}/out"`], { encoding: 'utf8' });
  if (child.status !== 0) throw new Error(`velkor-cli ${args}: ${child.stderr}`);
  const [user, system] = child.stderr.trim().split('\n').at(-1).split(' ').map(Number);
  return { time: (user + system) * 1000, turtle: readFileSync(join(work, 'out'), 'utf8').trim() };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const empty = join(work, 'empty.tgj');
writeFileSync(empty, 'Program Empty\n{\n void main()\n {\n }\n}\n');
const startUp = median(Array.from({ length: Math.max(rounds, 5) }, () => nativeRun(empty, false).time));

for (const program of programs) {
  const web = moduleRun(program);
  const native = nativeRun(program.file, program.integerRef);
  if (web.turtle !== native.turtle) throw new Error(`${program.name}: module ${web.turtle}, velkor-cli ${native.turtle}`);
}

console.log(`velkor-cli start-up (an empty program): ${startUp.toFixed(1)} ms CPU, taken off; median of ${rounds} paired rounds`);
console.log('| program | velkor-cli ms | module ms | module/native |');
console.log('|---|---:|---:|---:|');
const ratios = [];
for (const program of programs) {
  const web = []; const native = []; const ratio = [];
  for (let round = 0; round < rounds; round++) {
    const n = Math.max(nativeRun(program.file, program.integerRef).time - startUp, 0.1);
    const w = moduleRun(program).time;
    native.push(n); web.push(w); ratio.push(w / n);
  }
  ratios.push(median(ratio));
  console.log(`| ${program.name} | ${median(native).toFixed(0)} | ${median(web).toFixed(0)} | ${median(ratio).toFixed(2)} |`);
}
const geomean = Math.exp(ratios.reduce((s, r) => s + Math.log(r), 0) / ratios.length);
console.log(`| geometric mean | | | ${geomean.toFixed(2)} |`);
