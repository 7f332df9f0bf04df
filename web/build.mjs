// Builds the page's static files: node build.mjs MODULE_DIR OUT_DIR.
// MODULE_DIR holds velkor.js and velkor.wasm from the CMake build; the
// page's scripts are bundled with esbuild (with the module's facts that the
// page shows before the module has loaded, read from the module here), and
// the service worker learns the list of files it keeps for offline use and
// a version from their bytes.
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';
import { loadVelkorFrom } from './module_in_node.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [moduleDir, outDir] = process.argv.slice(2);
if (!moduleDir || !outDir) {
  console.error('usage: node build.mjs MODULE_DIR OUT_DIR');
  process.exit(2);
}

rmSync(outDir, { recursive: true, force: true });
mkdirSync(outDir, { recursive: true });
for (const file of ['velkor.js', 'velkor.wasm']) copyFileSync(join(moduleDir, file), join(outDir, file));
// The style sheet goes into the page itself, so that the first paint waits
// for no other file.
const css = readFileSync(join(here, 'static', 'style.css'), 'utf8');
const html = readFileSync(join(here, 'static', 'index.html'), 'utf8');
const stylesheet = '<link rel="stylesheet" href="style.css">';
if (!html.includes(stylesheet)) throw new Error(`index.html has no ${stylesheet}`);
writeFileSync(join(outDir, 'index.html'), html.replace(stylesheet, () => `<style>\n${css}</style>`));

// The page's script imports 'velkor:shell-facts'.
const facts = JSON.stringify((await loadVelkorFrom(moduleDir)).shellFacts());
const shellFacts = {
  name: 'shell-facts',
  setup(on) {
    on.onResolve({ filter: /^velkor:shell-facts$/ }, (args) => ({ path: args.path, namespace: 'shell-facts' }));
    on.onLoad({ filter: /.*/, namespace: 'shell-facts' }, () => ({ contents: facts, loader: 'json' }));
  },
};

// app.js draws the page; what it imports dynamically (the views that wait
// for the module) comes in chunks of its own.
await build({
  entryPoints: { app: join(here, 'src', 'main.js') },
  bundle: true,
  splitting: true,
  format: 'esm',
  minify: true,
  target: 'es2022',
  outdir: outDir,
  chunkNames: '[name]-[hash]',
  plugins: [shellFacts],
  logLevel: 'warning',
});

// The service worker: every file of the page, under a name that changes
// whenever one of them does.
const files = readdirSync(outDir).filter((f) => f !== 'sw.js').sort();
const hash = createHash('sha256');
for (const file of files) hash.update(file).update(readFileSync(join(outDir, file)));
const worker = readFileSync(join(here, 'src', 'sw.js'), 'utf8')
  .replace('__VELKOR_FILES__', JSON.stringify(['./', ...files]))
  .replace('__VELKOR_VERSION__', hash.digest('hex').slice(0, 16));
writeFileSync(join(outDir, 'sw.js'), worker);
console.log(`built ${outDir}: ${files.length + 1} files`);
