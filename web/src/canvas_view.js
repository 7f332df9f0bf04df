// The canvas: the machine's drawing operations, handed over in batches
// after every slice, drawn by the browser's 2D context. The picture is kept
// at the machine's pixel size (for PNG files and comparisons) and drawn
// again on the visible canvas at the device's pixel ratio, so that it stays
// sharp at any size: after a resize or a zoom the visible canvas is drawn
// anew from the drawing log.
import { batchDrawing } from './draw_ops.js';
import { DrawingLog } from './drawing_log.js';

export { cssColour } from './draw_ops.js';

// A resize shows the picture scaled at once and sharp once the size has
// stood still this long (a window dragged to a new size redraws once).
const SHARP_REDRAW_MILLISECONDS = 80;

export class CanvasView {
  /** pixels: the picture's size; batchFormat: the module's format of the
   *  batches (the module's facts hold both). */
  constructor(canvas, pixels, batchFormat) {
    this.canvas = canvas;
    this.pixels = pixels;
    this.drawer = batchDrawing(batchFormat);
    this.picture = document.createElement('canvas');
    this.picture.width = pixels.width;
    this.picture.height = pixels.height;
    this.pictureCtx = this.picture.getContext('2d');
    this.pen = this.drawer.freshPen();
    this.displayPen = this.drawer.freshPen();
    this.log = new DrawingLog(this.drawer.freshPen());
    this.kept = null;
    this.pictureCtx.fillStyle = '#fff';
    this.pictureCtx.fillRect(0, 0, pixels.width, pixels.height);
    this.deviceSize = null;
    this.fit();
    this.observeSize();
  }

  // The backing store follows the canvas's size in device pixels, which
  // changes with a zoom or a move to another screen as well as a resize.
  observeSize() {
    const observer = new ResizeObserver((entries) => {
      const box = entries[0].devicePixelContentBoxSize?.[0];
      this.deviceSize = box ? { width: box.inlineSize, height: box.blockSize } : null;
      this.fit();
    });
    try { observer.observe(this.canvas, { box: 'device-pixel-content-box' }); } catch { observer.observe(this.canvas); }
    // Browsers without that box: a change of pixel ratio alone.
    const watchRatio = () => matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener('change', () => { this.deviceSize = null; this.fit(); watchRatio(); }, { once: true });
    watchRatio();
    window.addEventListener('resize', () => this.fit());
  }

  /** The visible canvas's backing store follows its size and pixel ratio. */
  fit() {
    const ratio = window.devicePixelRatio || 1;
    // The observer's device pixels are exact where they agree with the
    // ratio (an emulated ratio may leave them at the CSS size).
    const deviceLength = (css, device) => {
      const length = css * ratio;
      return Math.max(1, device !== undefined && Math.abs(device - length) <= 1 ? device : Math.round(length));
    };
    const w = deviceLength(this.canvas.clientWidth || this.pixels.width, this.deviceSize?.width);
    const h = deviceLength(this.canvas.clientHeight || this.pixels.height, this.deviceSize?.height);
    if (this.canvas.width === w && this.canvas.height === h && this.displayCtx) return;
    this.canvas.width = w;
    this.canvas.height = h;
    this.displayCtx = this.canvas.getContext('2d');
    this.displayCtx.setTransform(w / this.pixels.width, 0, 0, h / this.pixels.height, 0, 0);
    // The picture's pixels scaled until the sharp drawing is made.
    this.displayCtx.imageSmoothingEnabled = true;
    this.displayCtx.drawImage(this.picture, 0, 0);
    clearTimeout(this.sharpTimer);
    delete this.canvas.dataset.sharp;
    this.sharpTimer = setTimeout(() => this.redrawSharp(), SHARP_REDRAW_MILLISECONDS);
  }

  /** The visible canvas drawn anew from the log at its current size. */
  redrawSharp() {
    clearTimeout(this.sharpTimer);
    if (!this.log.complete) return;
    const ctx = this.displayCtx;
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, 0, this.pixels.width, this.pixels.height);
    const pen = { ...this.log.pen };
    for (const ops of this.log.batches) this.drawer.drawOps(ctx, ops, pen);
    this.displayPen = pen;
    this.canvas.dataset.sharp = 'true';
  }

  /** Draws a batch. ops may be a view of the module's memory: it is read
   *  now and copied where it is kept. */
  draw(ops) {
    if (!ops || ops.length === 0) return;
    let from = 0;
    while (from < ops.length) {
      const part = ops.subarray(from);
      let logFrom = 0;
      const end = this.drawer.drawOps(this.pictureCtx, part, this.pen, (at, pen) => {
        this.log.restart(pen);
        logFrom = at;
      });
      this.drawer.drawOps(this.displayCtx, part, this.displayPen);
      this.log.add(part.subarray(logFrom, end));
      from += end;
      if (from >= ops.length) break;
      if (ops[from] === this.drawer.OP.KeepStart) this.keepStart();
      else this.backToStart();
      from += 1;
    }
  }

  keepStart() {
    const copy = document.createElement('canvas');
    copy.width = this.picture.width; copy.height = this.picture.height;
    copy.getContext('2d').drawImage(this.picture, 0, 0);
    this.kept = { copy, pen: { ...this.pen }, log: this.log.snapshot() };
  }

  backToStart() {
    if (!this.kept) return;
    this.pictureCtx.drawImage(this.kept.copy, 0, 0);
    this.pen = { ...this.kept.pen };
    this.log.restore(this.kept.log);
    // The visible canvas at once, since the batch goes on drawing on it.
    if (this.log.complete) {
      this.redrawSharp();
    } else {
      this.displayCtx.drawImage(this.picture, 0, 0);
      this.displayPen = { ...this.pen };
    }
  }

  /** The picture as PNG bytes (a Blob), at the machine's pixel size. */
  png() { return new Promise((done) => this.picture.toBlob(done, 'image/png')); }

  /** What the module needs to write the picture as SVG: the pen its kept
   *  batches start from and the batches; null when the picture holds more
   *  operations than are kept. */
  keptDrawing() { return this.log.complete ? { pen: this.log.pen, batches: this.log.batches } : null; }

  /** RGBA pixels of the picture (for tests). */
  pixelsData() { return this.pictureCtx.getImageData(0, 0, this.pixels.width, this.pixels.height).data; }

  /** RGBA pixels of the visible canvas at its device size (for tests). */
  displayData() { return this.displayCtx.getImageData(0, 0, this.canvas.width, this.canvas.height).data; }
}
