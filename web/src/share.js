// A share link carries a program in the address's fragment, compressed
// (deflate, then base64url), so no server ever sees it.
const PREFIX = '#program=';
export const MAX_LINK_LENGTH = 64 * 1024;

const toBase64Url = (bytes) => {
  let s = '';
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(s).replaceAll('+', '-').replaceAll('/', '_').replace(/=+$/, '');
};
const fromBase64Url = (text) => {
  const s = atob(text.replaceAll('-', '+').replaceAll('_', '/'));
  return Uint8Array.from(s, (c) => c.charCodeAt(0));
};

async function pipe(bytes, stream) {
  const out = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(out).arrayBuffer());
}

export async function shareLink(base, title, text) {
  const json = new TextEncoder().encode(JSON.stringify({ title, text }));
  const link = `${base.split('#')[0]}${PREFIX}${toBase64Url(await pipe(json, new CompressionStream('deflate-raw')))}`;
  if (link.length > MAX_LINK_LENGTH) throw new Error('The program is too long for a share link.');
  return link;
}

/** The shared program of the fragment, null when there is none; throws a
 *  clear error when the fragment is garbage or too long. */
export async function sharedProgram(hash) {
  if (!hash.startsWith(PREFIX)) return null;
  if (hash.length > MAX_LINK_LENGTH) throw new Error('The share link is too long to hold a program.');
  try {
    const bytes = await pipe(fromBase64Url(hash.slice(PREFIX.length)), new DecompressionStream('deflate-raw'));
    const { title, text } = JSON.parse(new TextDecoder().decode(bytes));
    if (typeof text !== 'string') throw new Error('no text');
    return { title: typeof title === 'string' ? title : 'Shared program', text };
  } catch {
    throw new Error('The share link is damaged: it holds no program.');
  }
}
