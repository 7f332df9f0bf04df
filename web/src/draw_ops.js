// The machine's drawing operations as the module hands them over: a flat
// Int32Array of opcodes and their numbers, drawn on a 2D context whose
// units are the machine's pixels. The format is the module's: its opcodes
// by name and the pen a first batch goes on from come from the module's
// batchFormat() (read once, when the page starts), never written here.

export const cssColour = (rgb) => `rgb(${rgb & 255},${(rgb >> 8) & 255},${(rgb >> 16) & 255})`;

/** The reader of a batch format ({operations, start}, as the module's
 *  batchFormat() gives it): OP, the opcodes by name; freshPen(), the pen,
 *  brush and point before any operation; drawOps(). */
export function batchDrawing({ operations, start }) {
  const code = (name) => {
    const row = operations[name];
    if (!Number.isInteger(row?.code)) throw new Error(`the module's drawing batches have no ${name}`);
    return row.code;
  };
  // Plain constants, so that the switch below is as quick as over literals.
  const PenColour = code('PenColour'); const PenWidth = code('PenWidth');
  const BrushColour = code('BrushColour'); const BrushSolid = code('BrushSolid');
  const MoveTo = code('MoveTo'); const LineTo = code('LineTo');
  const Rectangle = code('Rectangle'); const Ellipse = code('Ellipse');
  const Polygon = code('Polygon'); const Polyline = code('Polyline');
  const KeepStart = code('KeepStart'); const BackToStart = code('BackToStart');
  const Cover = code('Cover');
  const OP = Object.freeze(Object.fromEntries(Object.entries(operations).map(([name, row]) => [name, row.code])));
  const startPen = Object.freeze({ ...start });

  /** The pen and brush before any operation. */
  const freshPen = () => ({ ...startPen });

  /** Draws ops from the start up to the first KeepStart or BackToStart
   *  (which the caller handles) and returns where it stopped.
   *  onCover(index, pen) is told of every Cover: what follows it hides the
   *  whole picture, so nothing drawn before it can show. */
  function drawOps(ctx, ops, pen, onCover = null) {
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
        case PenColour: pen.pen = ops[i++]; stroked = false; break;
        case PenWidth: pen.width = ops[i++]; half = centre(); stroked = false; break;
        case BrushColour: pen.brush = ops[i++]; break;
        case BrushSolid: pen.solid = ops[i++] !== 0; break;
        case MoveTo: pen.x = ops[i++]; pen.y = ops[i++]; break;
        case LineTo: {
          const x = ops[i++]; const y = ops[i++];
          stroke();
          ctx.beginPath();
          ctx.moveTo(pen.x + half, pen.y + half);
          ctx.lineTo(x + half, y + half);
          ctx.stroke();
          pen.x = x; pen.y = y;
          break;
        }
        case Rectangle:
        case Ellipse: {
          // The box's corners in either order; the outline lies inside it.
          const [l, t, r, b] = [ops[i++], ops[i++], ops[i++], ops[i++]];
          const [x0, x1] = [Math.min(l, r), Math.max(l, r)];
          const [y0, y1] = [Math.min(t, b), Math.max(t, b)];
          ctx.beginPath();
          if (op === Rectangle) ctx.rect(x0 + half, y0 + half, x1 - x0 - 1, y1 - y0 - 1);
          else ctx.ellipse((x0 + x1) / 2, (y0 + y1) / 2, Math.max(0, (x1 - x0 - 1) / 2), Math.max(0, (y1 - y0 - 1) / 2), 0, 0, 2 * Math.PI);
          fillIfSolid(); stroke(); ctx.stroke();
          break;
        }
        case Polygon:
        case Polyline: {
          const n = ops[i++];
          ctx.beginPath();
          for (let k = 0; k < n; k++) {
            const x = ops[i++] + half; const y = ops[i++] + half;
            if (k === 0) ctx.moveTo(x, y); else ctx.lineTo(x, y);
          }
          if (op === Polygon) { ctx.closePath(); fillIfSolid(); }
          stroke(); ctx.stroke();
          break;
        }
        case Cover: if (onCover) onCover(start, { ...pen }); break;
        case KeepStart:
        case BackToStart:
          return start;
        default:
          throw new Error(`unknown drawing operation ${op}`);
      }
    }
    return ops.length;
  }

  return { OP, freshPen, drawOps };
}
