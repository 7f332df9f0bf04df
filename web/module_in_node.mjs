// Loads the built module in node, as the page loads it in a browser: for
// the page's build (which reads the facts the page shows before its module
// has loaded) and for the tests and benchmarks.
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { loadVelkor } from './src/velkor.js';

/** The Velkor of velkor.js and velkor.wasm in dir. */
export async function loadVelkorFrom(dir) {
  // velkor.js is a classic script (the page loads it with a script tag),
  // which this package's "type": "module" would make node read as a module:
  // it is run as the CommonJS script it also is.
  const file = resolve(dir, 'velkor.js');
  const module = { exports: {} };
  new Function('require', 'module', 'exports', '__dirname', '__filename', readFileSync(file, 'utf8'))(
    createRequire(file), module, module.exports, dir, file);
  const createVelkor = module.exports;
  // The loader's own fetch of the .wasm does not take file paths in node.
  return loadVelkor(createVelkor, { wasmBinary: readFileSync(join(dir, 'velkor.wasm')) });
}
