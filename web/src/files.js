// Files from and to the computer. The bytes are read and written by the
// core's rules (readProgram, programBytes); the page only moves them.
export const MAX_OPEN_BYTES = 64 * 1024 * 1024;

export function download(name, blob) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

/** Saves with the browser's file-saving API where it exists, else downloads. */
export async function saveBytes(name, bytes, type) {
  const blob = new Blob([bytes], { type });
  if (window.showSaveFilePicker && !navigator.webdriver) {
    try {
      const handle = await window.showSaveFilePicker({ suggestedName: name });
      const writable = await handle.createWritable();
      await writable.write(blob);
      await writable.close();
      return;
    } catch (error) {
      if (error.name === 'AbortError') return;
    }
  }
  download(name, blob);
}

export function baseName(name) { return name.replace(/\.[^.]*$/, ''); }
