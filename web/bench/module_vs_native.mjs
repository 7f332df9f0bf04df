// The page's module against the native velkor-cli on the same programs:
// the loop of bench/compare.sh and a deep recursion that draws. The module
// runs in node (the same WebAssembly engine as Chromium's); velkor-cli runs
// as a process, its start-up (an empty program's run) taken off.
// node bench/module_vs_native.mjs [rounds]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { loadBuiltVelkor, CLI } from '../test/load_module.mjs';

// The loop bench/compare.sh runs, read from its here-document.
function loopOfCompareScript() {
  const script = readFileSync(join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'bench', 'compare.sh'), 'utf8');
  return script.split(`cat >"$work/loop.tgj" <<'PROGRAM'\n`)[1].split('\nPROGRAM\n')[0];
}

const PROGRAMS = {
  'loop (s = s + k % 7, ten million times)': loopOfCompareScript(),
  'recursion (2^18 calls, each drawing)': `Program tree
{
  void branch(int depth, int size)
  {
    if (depth > 0)
    {
      forward(size);
      left(30);
      branch(depth - 1, size * 2 / 3);
      right(60);
      branch(depth - 1, size * 2 / 3);
      left(30);
      back(size);
    }
  }

  void main()
  {
    noupdate();
    branch(18, 200);
  }
}`,
  empty: 'Program empty\n{\n  void main()\n  {\n  }\n}',
};

const rounds = Number(process.argv[2] ?? 3);
const velkor = await loadBuiltVelkor();
const work = mkdtempSync(join(tmpdir(), 'velkor-bench-'));
const millis = (start) => Number(process.hrtime.bigint() - start) / 1e6;

function moduleRun(text) {
  const session = velkor.session();
  const start = process.hrtime.bigint();
  if (!session.compile(text).ok) throw new Error('compile error');
  session.begin();
  let words = 0;
  for (;;) {
    const state = session.run(1000);
    words += state.ops.length;
    if (state.end === 'over') break;
  }
  const time = millis(start);
  session.delete();
  return { time, words };
}

function nativeRun(text, name) {
  const file = join(work, `${name}.tgj`);
  writeFileSync(file, text);
  const start = process.hrtime.bigint();
  execFileSync(CLI, ['run', file], { stdio: 'pipe' });
  return millis(start);
}

const best = (f) => Math.min(...Array.from({ length: rounds }, f));
const startUp = best(() => nativeRun(PROGRAMS.empty, 'empty'));
console.log(`velkor-cli start-up (empty program): ${startUp.toFixed(1)} ms; best of ${rounds} rounds`);
console.log('| program | module (wasm, node) ms | velkor-cli ms (start-up off) | ratio |');
console.log('|---|---|---|---|');
for (const [name, text] of Object.entries(PROGRAMS)) {
  if (name === 'empty') continue;
  const web = best(() => moduleRun(text).time);
  const native = best(() => nativeRun(text, 'p')) - startUp;
  console.log(`| ${name} | ${web.toFixed(1)} | ${native.toFixed(1)} | ${(web / native).toFixed(2)} |`);
}
