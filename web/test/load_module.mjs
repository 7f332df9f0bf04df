// Loads the built module in node, as the page loads it in a browser.
import { createRequire } from 'node:module';
import { readFileSync, existsSync } from 'node:fs';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import { loadVelkor } from '../src/velkor.js';
import { DIST } from './dist.mjs';

export async function loadBuiltVelkor() {
  // velkor.js is a classic script (the page loads it with a script tag),
  // which this package's "type": "module" would make node read as a module:
  // it is run as the CommonJS script it also is.
  const file = join(DIST, 'velkor.js');
  const module = { exports: {} };
  new Function('require', 'module', 'exports', '__dirname', '__filename', readFileSync(file, 'utf8'))(
    createRequire(file), module, module.exports, DIST, file);
  const createVelkor = module.exports;
  // The loader's own fetch of the .wasm does not take file paths in node.
  return loadVelkor(createVelkor, { wasmBinary: readFileSync(join(DIST, 'velkor.wasm')) });
}

// velkor-cli of the native build, for comparisons (the tests that need it
// are skipped when it has not been built).
export const CLI = process.env.VELKOR_CLI ?? join(DIST, '..', '..', 'build', 'release', 'cli', 'velkor-cli');
export const haveCli = existsSync(CLI);

export function cli(args, input) {
  try {
    return { status: 0, stdout: execFileSync(CLI, args, { input, encoding: 'utf8', stdio: ['pipe', 'pipe', 'pipe'] }), stderr: '' };
  } catch (error) {
    return { status: error.status, stdout: error.stdout ?? '', stderr: error.stderr ?? '' };
  }
}
