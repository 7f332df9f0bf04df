// The picture as SVG text, from its drawing log: the same operations the
// canvas draws, as vector shapes.
import { OP, cssColour } from './draw_ops.js';

export function svgImage(log, { width, height }) {
  const out = [`<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">`];
  const pen = { ...log.pen };
  const strokeAttr = () => `stroke="${cssColour(pen.pen)}" stroke-width="${Math.max(1, pen.width)}" stroke-linecap="round" stroke-linejoin="round"`;
  const fillAttr = () => (pen.solid ? `fill="${cssColour(pen.brush)}" fill-rule="evenodd"` : 'fill="none"');
  for (const ops of log.batches) {
    let i = 0;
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
