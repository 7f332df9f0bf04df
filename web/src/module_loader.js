// The WebAssembly module is fetched and compiled only once the page has
// been drawn: the page shows the program, the commands and the canvas at
// once, and the module follows (compiled as it streams in).
import { loadVelkor } from './velkor.js';

export const LOAD_FAILED = 'Velkor could not be loaded: reload the page when the network is back.';

/** Calls then() once the page's next frame has been painted; at once in a
 *  tab that is not shown, which paints no frames. */
export function afterNextPaint(then) {
  let called = false;
  const once = () => {
    if (called) return;
    called = true;
    then();
  };
  if (document.visibilityState === 'hidden') { once(); return; }
  requestAnimationFrame(() => setTimeout(once));
  document.addEventListener('visibilitychange', once, { once: true });
}

/** The Velkor of velkor.js (emscripten's loader, a classic script that
 *  defines createVelkor) and velkor.wasm. */
export async function loadModule() {
  await new Promise((loaded, failed) => {
    const script = document.createElement('script');
    script.src = 'velkor.js';
    script.onload = loaded;
    script.onerror = () => failed(new Error(LOAD_FAILED));
    document.head.appendChild(script);
  });
  return loadVelkor(window.createVelkor);
}
