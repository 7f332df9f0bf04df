// The programs being edited, one slot each, kept in the browser's storage
// after every change so that a reload or a closed tab loses nothing.
const KEY = 'velkor.slots';

export class Slots {
  constructor(storage = window.localStorage) {
    this.storage = storage;
    this.failed = false;
    let saved = null;
    try { saved = JSON.parse(storage.getItem(KEY) ?? 'null'); } catch { saved = null; }
    this.slots = Array.isArray(saved?.slots) && saved.slots.length > 0 ? saved.slots : [];
    this.current = Math.min(Math.max(saved?.current ?? 0, 0), Math.max(this.slots.length - 1, 0));
  }
  get active() { return this.slots[this.current]; }
  add(title, text) {
    this.slots.push({ title, text, breakpoints: [] });
    this.current = this.slots.length - 1;
    return this.save();
  }
  close(index) {
    this.slots.splice(index, 1);
    this.current = Math.min(this.current, this.slots.length - 1);
    return this.save();
  }
  /** Stores the slots; false (with the reason kept) when the storage is full. */
  save() {
    try {
      this.storage.setItem(KEY, JSON.stringify({ slots: this.slots, current: this.current }));
      this.failed = false;
      return true;
    } catch (error) {
      this.failed = true;
      this.error = error;
      return false;
    }
  }
}
