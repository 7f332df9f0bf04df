// Where the built page lies (scripts/web.sh --build writes it).
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
export const DIST = process.env.VELKOR_WEB_DIST ?? join(here, '..', 'dist');
