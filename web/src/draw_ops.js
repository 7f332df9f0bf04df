// The machine's drawing operations as the module hands them over: a flat
// Int32Array of opcodes and their numbers (the opcodes of
// web/module/batch_surface.h), drawn on a 2D context whose units are the
// machine's pixels.
export const OP = {
  PenColour: 1, PenWidth: 2, BrushColour: 3, BrushSolid: 4, MoveTo: 5, LineTo: 6,
  Rectangle: 7, Ellipse: 8, Polygon: 9, Polyline: 10, KeepStart: 11, BackToStart: 12,
};

export const cssColour = (rgb) => `rgb(${rgb & 255},${(rgb >> 8) & 255},${(rgb >> 16) & 255})`;

/** The pen and brush before any operation. */
export function freshPen() {
  return { pen: 0, width: 1, brush: 0xffffff, solid: true, x: 0, y: 0 };
}

/** Draws ops from the start up to the first KeepStart or BackToStart (which
 *  the caller handles) and returns where it stopped. onCover(index, pen) is
 *  told of every solid rectangle that covers the whole picture (size
 *  {width, height}): nothing drawn before it can show. */
export function drawOps(ctx, ops, pen, size = null, onCover = null) {
  const width = () => Math.max(1, pen.width);
  // Odd widths centre on the pixel, as a painter without smoothing does.
  const centre = () => (width() % 2 === 1 ? 0.5 : 0);
  let half = centre();
  // The context's stroke settings are made once and again only after the
  // pen changes: the batch sets the pen only when it changes, and a run of
  // lines with one pen costs no colour text per line.
  let stroked = false;
  const stroke = () => {
    if (stroked) return;
    ctx.strokeStyle = cssColour(pen.pen); ctx.lineWidth = width(); ctx.lineCap = 'round'; ctx.lineJoin = 'round';
    stroked = true;
  };
  const fillIfSolid = () => { if (pen.solid) { ctx.fillStyle = cssColour(pen.brush); ctx.fill('evenodd'); } };
  let i = 0;
  while (i < ops.length) {
    const start = i;
    const op = ops[i++];
    switch (op) {
      case OP.PenColour: pen.pen = ops[i++]; stroked = false; break;
      case OP.PenWidth: pen.width = ops[i++]; half = centre(); stroked = false; break;
      case OP.BrushColour: pen.brush = ops[i++]; break;
      case OP.BrushSolid: pen.solid = ops[i++] !== 0; break;
      case OP.MoveTo: pen.x = ops[i++]; pen.y = ops[i++]; break;
      case OP.LineTo: {
        const x = ops[i++]; const y = ops[i++];
        stroke();
        ctx.beginPath();
        ctx.moveTo(pen.x + half, pen.y + half);
        ctx.lineTo(x + half, y + half);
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
        if (op === OP.Rectangle && onCover && pen.solid && x0 <= 0 && y0 <= 0 && x1 >= size.width && y1 >= size.height)
          onCover(start, { ...pen });
        ctx.beginPath();
        if (op === OP.Rectangle) ctx.rect(x0 + half, y0 + half, x1 - x0 - 1, y1 - y0 - 1);
        else ctx.ellipse((x0 + x1) / 2, (y0 + y1) / 2, Math.max(0, (x1 - x0 - 1) / 2), Math.max(0, (y1 - y0 - 1) / 2), 0, 0, 2 * Math.PI);
        fillIfSolid(); stroke(); ctx.stroke();
        break;
      }
      case OP.Polygon:
      case OP.Polyline: {
        const n = ops[i++];
        ctx.beginPath();
        for (let k = 0; k < n; k++) {
          const x = ops[i++] + half; const y = ops[i++] + half;
          if (k === 0) ctx.moveTo(x, y); else ctx.lineTo(x, y);
        }
        if (op === OP.Polygon) { ctx.closePath(); fillIfSolid(); }
        stroke(); ctx.stroke();
        break;
      }
      case OP.KeepStart:
      case OP.BackToStart:
        return start;
      default:
        throw new Error(`unknown drawing operation ${op}`);
    }
  }
  return ops.length;
}
