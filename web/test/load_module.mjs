// Loads the built module in node, as the page loads it in a browser.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import { loadVelkorFrom } from '../module_in_node.mjs';
import { DIST } from './dist.mjs';

export const loadBuiltVelkor = () => loadVelkorFrom(DIST);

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
