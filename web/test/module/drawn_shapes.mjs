// What a batch of drawing operations draws, shape by shape, each with the
// pen and brush it is drawn with: the page's own reader (draw_ops.js) runs
// on a 2D context that only records, and the same shapes are read from
// velkor-cli's SVG image, so that the two can be compared line for line.
const hex = (css) => {
  const [r, g, b] = css.match(/\d+/g).map(Number);
  return `#${[r, g, b].map((n) => n.toString(16).padStart(2, '0')).join('')}`;
};

// A 2D context that keeps each stroked path as shapes in the form
// svgShapes() gives: "line x1 y1 x2 y2", "rect x y w h", "ellipse cx cy rx ry"
// or "polygon x,y ..." in the machine's whole pixels, then "fill" (a colour
// or "none"), "stroke" and "width".
class RecordingContext {
  constructor(shapes) { this.shapes = shapes; this.beginPath(); }
  beginPath() { this.path = []; this.filled = 'none'; this.closed = false; }
  moveTo(x, y) { this.path.push(['move', x, y]); }
  lineTo(x, y) { this.path.push(['line', x, y]); }
  closePath() { this.closed = true; }
  rect(x, y, w, h) { this.path.push(['rect', x, y, w, h]); }
  ellipse(cx, cy, rx, ry) { this.path.push(['ellipse', cx, cy, rx, ry]); }
  fill() { this.filled = hex(this.fillStyle); }
  stroke() {
    const half = this.lineWidth % 2 === 1 ? 0.5 : 0;
    const pixel = (v) => v - half;
    const style = ` ${this.filled} ${hex(this.strokeStyle)} ${this.lineWidth}`;
    const [first, ...rest] = this.path;
    if (first[0] === 'rect') this.shapes.push(`rect ${first.slice(1, 3).map(pixel).join(' ')} ${first[3]} ${first[4]}${style}`);
    else if (first[0] === 'ellipse') this.shapes.push(`ellipse ${first.slice(1).map((v) => v.toFixed(1)).join(' ')}${style}`);
    else if (this.closed) this.shapes.push(`polygon ${this.path.map(([, x, y]) => `${pixel(x)},${pixel(y)}`).join(' ')}${style}`);
    else {
      // A line or a polyline: its segments, as the SVG file has them.
      let [, x0, y0] = first;
      for (const [, x, y] of rest) {
        this.shapes.push(`line ${pixel(x0)} ${pixel(y0)} ${pixel(x)} ${pixel(y)}${style}`);
        [x0, y0] = [x, y];
      }
    }
  }
}

/** Draws the batches in order as the page does, with drawer (draw_ops.js's
 *  batchDrawing of the module's format); the shapes since the last cover
 *  the module marked, as the SVG file keeps them. */
export function drawnShapes(drawer, batches) {
  const { OP, drawOps, freshPen } = drawer;
  const shapes = [];
  const ctx = new RecordingContext(shapes);
  let pen = freshPen();
  let kept = null;
  for (const ops of batches) {
    let from = 0;
    while (from < ops.length) {
      from += drawOps(ctx, ops.subarray(from), pen, () => { shapes.length = 0; });
      if (from >= ops.length) break;
      // A step back's start and the return to it, as the canvas keeps them.
      if (ops[from] === OP.KeepStart) kept = { pen: { ...pen }, shapes: [...shapes] };
      else if (kept) { pen = { ...kept.pen }; shapes.splice(0, shapes.length, ...kept.shapes); }
      from += 1;
    }
  }
  return shapes;
}

/** The names of a batch's operations in order, walked by the format's word
 *  counts ({operations} of the module's batchFormat); an error where a
 *  word is no opcode or the batch ends inside an operation. */
export function operationsOf(format, ops) {
  const byCode = new Map(Object.entries(format.operations).map(([name, row]) => [row.code, { name, ...row }]));
  const names = [];
  for (let at = 0; at < ops.length;) {
    const row = byCode.get(ops[at]);
    if (!row) throw new Error(`no opcode ${ops[at]} at word ${at}`);
    const length = 1 + row.operandWords + (row.wordsPerPoint > 0 ? row.wordsPerPoint * ops[at + 1] : 0);
    if (at + length > ops.length) throw new Error(`${row.name} at word ${at} runs past the batch's end`);
    names.push(row.name);
    at += length;
  }
  return names;
}

/** The shapes of velkor-cli's SVG image in the same form. Coordinates are
 *  written as pixel + 0.5; a shape with any other (one clipped at the
 *  image's margin) is left out, as a caller leaves out shapes off the image. */
export function svgShapes(svg) {
  const shapes = [];
  const pixel = (text) => (/^-?\d+\.5$/.test(text) ? Math.floor(Number(text)) : NaN);
  for (const [, tag, attributes] of svg.matchAll(/<(line|rect|ellipse|polygon) ([^>]*)\/>/g)) {
    const a = Object.fromEntries([...attributes.matchAll(/([\w-]+)="([^"]*)"/g)].map(([, k, v]) => [k, v]));
    const style = ` ${tag === 'line' ? 'none' : a.fill} ${a.stroke} ${a['stroke-width']}`;
    let shape;
    if (tag === 'line') shape = `line ${[a.x1, a.y1, a.x2, a.y2].map(pixel).join(' ')}`;
    else if (tag === 'rect') shape = `rect ${pixel(a.x)} ${pixel(a.y)} ${a.width} ${a.height}`;
    else if (tag === 'ellipse') shape = `ellipse ${a.cx} ${a.cy} ${a.rx} ${a.ry}`;
    else shape = `polygon ${a.points.trim().split(' ').map((p) => p.split(',').map(pixel).join(',')).join(' ')}`;
    if (!shape.includes('NaN')) shapes.push(shape + style);
  }
  return shapes;
}

/** Whether every point of a shape lies on the image (0..size). */
export function onImage(shape, size) {
  const numbers = shape.split(' ').slice(1, -3).join(' ').split(/[ ,]/).map(Number);
  return numbers.every((n) => n >= 0 && n <= size);
}
