// The canvas: the machine's drawing operations, handed over in batches
// after every slice (the opcodes of web/module/batch_surface.h), drawn by
// the browser's 2D context. The picture is kept at the machine's pixel size
// (for PNG files and comparisons) and drawn again on the visible canvas at
// the device's pixel ratio, so that it stays sharp at any size.
const OP = {
  PenColour: 1, PenWidth: 2, BrushColour: 3, BrushSolid: 4, MoveTo: 5, LineTo: 6,
  Rectangle: 7, Ellipse: 8, Polygon: 9, Polyline: 10, KeepStart: 11, BackToStart: 12,
};

const MAX_SVG_WORDS = 8 * 1024 * 1024;

export const cssColour = (rgb) => `rgb(${rgb & 255},${(rgb >> 8) & 255},${(rgb >> 16) & 255})`;

function freshPen() {
  return { pen: 0, width: 1, brush: 0xffffff, solid: true, x: 0, y: 0 };
}

// Draws one batch on a context whose units are machine pixels.
function drawOps(ctx, ops, pen) {
  const width = () => Math.max(1, pen.width);
  // Odd widths centre on the pixel, as a painter without smoothing does.
  const half = () => (width() % 2 === 1 ? 0.5 : 0);
  const stroke = () => { ctx.strokeStyle = cssColour(pen.pen); ctx.lineWidth = width(); ctx.lineCap = 'round'; ctx.lineJoin = 'round'; };
  const fillIfSolid = () => { if (pen.solid) { ctx.fillStyle = cssColour(pen.brush); ctx.fill('evenodd'); } };
  let i = 0;
  while (i < ops.length) {
    const op = ops[i++];
    switch (op) {
      case OP.PenColour: pen.pen = ops[i++]; break;
      case OP.PenWidth: pen.width = ops[i++]; break;
      case OP.BrushColour: pen.brush = ops[i++]; break;
      case OP.BrushSolid: pen.solid = ops[i++] !== 0; break;
      case OP.MoveTo: pen.x = ops[i++]; pen.y = ops[i++]; break;
      case OP.LineTo: {
        const x = ops[i++]; const y = ops[i++];
        stroke();
        ctx.beginPath();
        ctx.moveTo(pen.x + half(), pen.y + half());
        ctx.lineTo(x + half(), y + half());
        ctx.stroke();
        pen.x = x; pen.y = y;
        break;
      }
      case OP.Rectangle:
      case OP.Ellipse: {
        // The box's corners in either order; the outline lies inside it.
        const [l, t, r, b] = [ops[i++], ops[i++], ops[i++], ops[i++]];
        const [x0, x1] = [Math.min(l, r), Math.max(l, r)];
        const [y0, y1] = [Math.min(t, b), Math.max(t, b)];
        ctx.beginPath();
        if (op === OP.Rectangle) ctx.rect(x0 + half(), y0 + half(), x1 - x0 - 1, y1 - y0 - 1);
        else ctx.ellipse((x0 + x1) / 2, (y0 + y1) / 2, Math.max(0, (x1 - x0 - 1) / 2), Math.max(0, (y1 - y0 - 1) / 2), 0, 0, 2 * Math.PI);
        fillIfSolid(); stroke(); ctx.stroke();
        break;
      }
      case OP.Polygon:
      case OP.Polyline: {
        const n = ops[i++];
        ctx.beginPath();
        for (let k = 0; k < n; k++) {
          const x = ops[i++] + half(); const y = ops[i++] + half();
          if (k === 0) ctx.moveTo(x, y); else ctx.lineTo(x, y);
        }
        if (op === OP.Polygon) { ctx.closePath(); fillIfSolid(); }
        stroke(); ctx.stroke();
        break;
      }
      case OP.KeepStart:
      case OP.BackToStart:
        return i - 1;  // handled by the view, which owns the kept picture
      default:
        throw new Error(`unknown drawing operation ${op}`);
    }
  }
  return ops.length;
}

export class CanvasView {
  constructor(canvas, pixels) {
    this.canvas = canvas;
    this.pixels = pixels;
    this.picture = document.createElement('canvas');
    this.picture.width = pixels.width;
    this.picture.height = pixels.height;
    this.pictureCtx = this.picture.getContext('2d');
    this.pen = freshPen();
    this.displayPen = freshPen();
    this.log = [];       // the drawing since the page started, for SVG
    this.logWords = 0;
    this.kept = null;
    this.pictureCtx.fillStyle = '#fff';
    this.pictureCtx.fillRect(0, 0, pixels.width, pixels.height);
    this.fit();
    new ResizeObserver(() => this.fit()).observe(canvas);
  }

  /** The visible canvas's backing store follows its size and pixel ratio. */
  fit() {
    const ratio = window.devicePixelRatio || 1;
    // The drawing area without the border.
    const w = Math.max(1, Math.round((this.canvas.clientWidth || this.pixels.width) * ratio));
    const h = Math.max(1, Math.round((this.canvas.clientHeight || this.pixels.height) * ratio));
    if (this.canvas.width === w && this.canvas.height === h) return;
    this.canvas.width = w;
    this.canvas.height = h;
    this.displayCtx = this.canvas.getContext('2d');
    this.displayCtx.setTransform(w / this.pixels.width, 0, 0, h / this.pixels.height, 0, 0);
    // A new size: the picture so far, until new drawing is drawn sharp.
    this.displayCtx.imageSmoothingEnabled = false;
    this.displayCtx.drawImage(this.picture, 0, 0);
  }

  draw(ops) {
    if (!ops || ops.length === 0) return;
    let from = 0;
    while (from < ops.length) {
      const part = ops.subarray(from);
      const end = drawOps(this.pictureCtx, part, this.pen);
      drawOps(this.displayCtx, part, this.displayPen);
      if (end > 0) this.keep(part.subarray(0, end));
      from += end;
      if (from >= ops.length) break;
      if (ops[from] === OP.KeepStart) this.keepStart();
      else this.backToStart();
      from += 1;
    }
  }

  // A run that draws millions of lines would hold them all for an SVG file
  // that no viewer could open: beyond the limit the SVG is given up.
  keep(ops) {
    if (this.log === null) return;
    this.logWords += ops.length;
    if (this.logWords > MAX_SVG_WORDS) { this.log = null; return; }
    this.log.push(ops);
  }

  keepStart() {
    const copy = document.createElement('canvas');
    copy.width = this.picture.width; copy.height = this.picture.height;
    copy.getContext('2d').drawImage(this.picture, 0, 0);
    const display = document.createElement('canvas');
    display.width = this.canvas.width; display.height = this.canvas.height;
    display.getContext('2d').drawImage(this.canvas, 0, 0);
    this.kept = { copy, display, pen: { ...this.pen }, displayPen: { ...this.displayPen }, log: this.log?.length ?? 0 };
  }

  backToStart() {
    if (!this.kept) return;
    this.pictureCtx.drawImage(this.kept.copy, 0, 0);
    this.displayCtx.save();
    this.displayCtx.setTransform(1, 0, 0, 1, 0, 0);
    this.displayCtx.drawImage(this.kept.display, 0, 0, this.canvas.width, this.canvas.height);
    this.displayCtx.restore();
    this.pen = { ...this.kept.pen };
    this.displayPen = { ...this.kept.displayPen };
    if (this.log) this.log.length = this.kept.log;
  }

  /** The picture as PNG bytes (a Blob), at the machine's pixel size. */
  png() { return new Promise((done) => this.picture.toBlob(done, 'image/png')); }

  /** The picture as SVG text, from the operations drawn so far; null when
   *  there were too many to keep. */
  svg() {
    if (this.log === null) return null;
    const { width, height } = this.pixels;
    const out = [`<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">`];
    const pen = freshPen();
    for (const ops of this.log) {
      let i = 0;
      const strokeAttr = () => `stroke="${cssColour(pen.pen)}" stroke-width="${Math.max(1, pen.width)}" stroke-linecap="round" stroke-linejoin="round"`;
      const fillAttr = () => (pen.solid ? `fill="${cssColour(pen.brush)}" fill-rule="evenodd"` : 'fill="none"');
      while (i < ops.length) {
        const op = ops[i++];
        if (op === OP.PenColour) pen.pen = ops[i++];
        else if (op === OP.PenWidth) pen.width = ops[i++];
        else if (op === OP.BrushColour) pen.brush = ops[i++];
        else if (op === OP.BrushSolid) pen.solid = ops[i++] !== 0;
        else if (op === OP.MoveTo) { pen.x = ops[i++]; pen.y = ops[i++]; }
        else if (op === OP.LineTo) {
          const x = ops[i++]; const y = ops[i++];
          out.push(`<line x1="${pen.x}" y1="${pen.y}" x2="${x}" y2="${y}" ${strokeAttr()}/>`);
          pen.x = x; pen.y = y;
        } else if (op === OP.Rectangle || op === OP.Ellipse) {
          const [l, t, r, b] = [ops[i++], ops[i++], ops[i++], ops[i++]];
          const x0 = Math.min(l, r); const y0 = Math.min(t, b); const w = Math.abs(r - l); const h = Math.abs(b - t);
          out.push(op === OP.Rectangle
            ? `<rect x="${x0}" y="${y0}" width="${w}" height="${h}" ${fillAttr()} ${strokeAttr()}/>`
            : `<ellipse cx="${x0 + w / 2}" cy="${y0 + h / 2}" rx="${w / 2}" ry="${h / 2}" ${fillAttr()} ${strokeAttr()}/>`);
        } else if (op === OP.Polygon || op === OP.Polyline) {
          const n = ops[i++]; const points = [];
          for (let k = 0; k < n; k++) points.push(`${ops[i++]},${ops[i++]}`);
          out.push(op === OP.Polygon
            ? `<polygon points="${points.join(' ')}" ${fillAttr()} ${strokeAttr()}/>`
            : `<polyline points="${points.join(' ')}" fill="none" ${strokeAttr()}/>`);
        }
      }
    }
    out.push('</svg>');
    return out.join('\n');
  }

  /** RGBA pixels of the picture (for tests). */
  pixelsData() { return this.pictureCtx.getImageData(0, 0, this.pixels.width, this.pixels.height).data; }
}
