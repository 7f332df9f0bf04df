// The drawing operations that make the picture now, kept compactly (one
// Int32Array per batch) so that the visible canvas can be drawn again sharp
// at a new size or pixel ratio and the picture saved as SVG. The log starts
// again at every cover the module marks (a canvas reset or a blank hides
// all drawn before it), so a page used for hours keeps only the drawing
// since then; a picture of more operations than a redraw could take in a
// moment is not kept, and is shown by scaling its pixels instead.

// About 400 000 lines (a line drawn on from the last is three words), which
// a redraw takes in about a second.
const MAX_WORDS = 1200 * 1000;

export class DrawingLog {
  /** startPen: the pen the first batch goes on from. */
  constructor(startPen) { this.restart(startPen); }

  /** Starts again from nothing drawn, with the pen as it stands. */
  restart(pen) {
    this.pen = { ...pen };
    this.batches = [];
    this.words = 0;
    this.complete = true;
  }

  /** Adds a batch (a view the caller may reuse: it is copied). */
  add(ops) {
    if (!this.complete || ops.length === 0) return;
    this.words += ops.length;
    if (this.words > MAX_WORDS) { this.complete = false; this.batches = []; return; }
    this.batches.push(ops.slice());
  }

  /** What a later restore() goes back to. */
  snapshot() {
    return { pen: { ...this.pen }, batches: [...this.batches], words: this.words, complete: this.complete };
  }

  restore(kept) {
    this.pen = { ...kept.pen };
    this.batches = [...kept.batches];
    this.words = kept.words;
    this.complete = kept.complete;
  }
}
