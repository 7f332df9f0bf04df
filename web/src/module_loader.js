// The page is drawn before its WebAssembly module has loaded: once the
// page's script has put up the program, the commands and the canvas,
// velkor.wasm is fetched and compiled on the browser's compiler threads as
// it streams in, while the main thread paints; the module's loader
// (velkor.js) is fetched and run after that frame.
import { loadVelkor } from './velkor.js';

export const LOAD_FAILED = 'Velkor could not be loaded: reload the page when the network is back.';
const WASM = 'velkor.wasm';

/** Starts fetching and compiling velkor.wasm: a WebAssembly.Module. */
export function compileModule() {
  const fetchWasm = () => fetch(WASM, { credentials: 'same-origin' }).then((response) => {
    if (!response.ok) throw new Error(LOAD_FAILED);
    return response;
  });
  // A server that does not say application/wasm gets the bytes compiled whole.
  return WebAssembly.compileStreaming(fetchWasm())
    .catch(() => fetchWasm().then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)))
    .catch(() => { throw new Error(LOAD_FAILED); });
}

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

function loadScript(src) {
  return new Promise((loaded, failed) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = loaded;
    script.onerror = () => failed(new Error(LOAD_FAILED));
    document.head.appendChild(script);
  });
}

/** The Velkor of velkor.wasm and velkor.js (emscripten's loader, a classic
 *  script that defines createVelkor). */
export async function loadModule(compiled) {
  await loadScript('velkor.js');
  const wasm = await compiled;
  return new Promise((loaded, failed) => {
    const instantiateWasm = (imports, receive) => {
      WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm), failed);
      return {};  // the exports follow through receive
    };
    loadVelkor(window.createVelkor, { instantiateWasm }).then(loaded, failed);
  });
}
