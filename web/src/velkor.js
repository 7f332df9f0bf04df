// The one file through which the page reaches the WebAssembly module. It
// loads the module and hands out its functions and sessions; every rule of
// the language, the machine, the formatter and the files stays in the core.

/** Loads the module from the factory that velkor.js (emscripten's loader)
 *  defines; locateFile tells it where velkor.wasm lies. */
export async function loadVelkor(createVelkor, moduleOptions = {}) {
  const module = await createVelkor(moduleOptions);
  return new Velkor(module);
}

/** The module's fixed facts that the page needs to show itself: the
 *  window's menu table, the RUN and autoformat captions, the canvas's size,
 *  the format of its drawing batches, the built-in programs' titles, the
 *  skeleton program and the turtle's labels before any run. The page's
 *  build reads them from the module (shellFacts) into the page's script, so
 *  that the page is drawn before its module has loaded: the module stays
 *  their one source. */
export class VelkorFacts {
  constructor({ menuItems, captions, formatCaptions, canvasPixels, batchFormat, programTitles, skeleton, startLabels }) {
    this.menuItems = menuItems;
    this.captions = captions;
    this.formatCaptions = formatCaptions;
    this.canvasPixels = canvasPixels;
    this.batchFormat = batchFormat;
    this.programTitles = programTitles;
    this.skeleton = skeleton;
    this.startLabels = startLabels;
  }

  /** The facts as plain data. */
  shellFacts() {
    const { menuItems, captions, formatCaptions, canvasPixels, batchFormat, programTitles, skeleton, startLabels } = this;
    return { menuItems, captions, formatCaptions, canvasPixels, batchFormat, programTitles, skeleton, startLabels };
  }

  /** The caption of a window's menu item by its id, without the "&". */
  caption(id) {
    const item = this.menuItems.find((row) => row.id === id);
    if (!item) throw new Error(`no menu item ${id}`);
    return item.caption.replaceAll('&', '');
  }

  /** The shortcut text of a window's menu item ("F5", "Ctrl+R", ...). */
  shortcut(id) {
    const item = this.menuItems.find((row) => row.id === id);
    return item ? item.shortcut : '';
  }
}

function factsOf(module) {
  const examples = module.examples();
  const { title, text } = examples[0];
  const session = new module.Session();
  const startLabels = session.state().labels;
  session.delete();
  return {
    menuItems: module.menuItems(),
    captions: module.runCaptions(),
    formatCaptions: module.formatCaptions(),
    canvasPixels: module.canvasPixels(),
    // {operations: {name: {code, operandWords, wordsPerPoint}}, start: pen}
    batchFormat: module.batchFormat(),
    // [{number, title, integerRefOnly}]: the texts stay in the module
    programTitles: examples.map(({ number, title, integerRefOnly }) => ({ number, title, integerRefOnly })),
    skeleton: { title, text },
    startLabels,
  };
}

export class Velkor extends VelkorFacts {
  constructor(module) {
    super(factsOf(module));
    this.module = module;
  }

  /** A new session: one program's compilation and runs. */
  session() { return new Session(new this.module.Session()); }

  /** The autoformatter: {changed, text, error, report?}. */
  format(text, commentMode, spacingMode, compileOptions = {}) {
    return this.module.format(text, commentMode, spacingMode, compileOptions);
  }

  /** A file's bytes (Uint8Array) as a program: {ok, text} or {ok: false, error}.
   *  size is the whole file's size when only its first bytes are given. */
  readProgram(bytes, name, size = bytes.length) { return this.module.readProgram(bytes, name, size); }

  /** The program file's bytes for the text (Uint8Array, CR LF line ends). */
  programBytes(text) { return this.module.programBytes(text); }

  /** The SVG document of a drawing the page keeps ({pen, batches}: the pen,
   *  brush and point the batches start from, and the batches), written by
   *  the core's SVG writer; null when it cannot be made. */
  svgImage({ pen, batches }) { return this.module.svgImage(pen, batches); }

  /** The spans the compiler's lexer colours in lines first..last, flat:
   *  line, first, end, class (1..6) for each. */
  colour(text, integerRef = false, first = 1, last = 0x7fffffff) {
    return this.module.colour(text, integerRef, first, last);
  }

  examples() { return this.module.examples(); }
  factory() { return this.module.factory(); }
  helpTopic(name) { return this.module.helpTopic(name); }
  helpContents() { return this.module.helpContents(); }
  helpSearch(word) { return this.module.helpSearch(word); }
  helpLinkTopic(href) { return this.module.helpLinkTopic(href); }
}

export class Session {
  constructor(native) { this.native = native; }

  /** {ok} or {ok: false, error: report} */
  compile(text, options = {}) { return this.native.compile(text, options); }
  /** notation "decasm" | "hexasm" | "dec" | "hex": {headings, rows} */
  listing(notation = 'decasm') { return this.native.listing(notation); }
  /** [{name, headings, rows}] */
  tables() { return this.native.tables(); }

  /** Starts a run: settings {canvasLarge, traceHeight, pcodeHex}. */
  begin({ traced = false, stepFirst = false, settings = {} } = {}) {
    return this.native.begin(traced, stepFirst, settings);
  }
  /** Runs for up to budget ms: {end, pauseMilliseconds, ops, labels, running, stopped, ...}.
   *  ops, the drawing since the last call (Int32Array), is a view of the
   *  module's memory that holds only until the next call into the module:
   *  draw it (or copy it) at once. A batch goes on from the pen, brush and
   *  current point the session's earlier batches left, so every one of
   *  them is drawn, in order, on the same canvas. */
  run(budgetMilliseconds = 10) { return this.native.run(budgetMilliseconds); }
  /** As run() returns it, without running. */
  state() { return this.native.state(); }
  stop() { this.native.stop(); }
  /** mode "into" | "over" | "out" | "continue" */
  resume(mode) { return this.native.resume(mode); }
  stepBack() { return this.native.stepBack(); }
  setBreakpoints(lines) { this.native.setBreakpoints([...lines]); }
  variables() { return this.native.variables(); }
  traceRowCount() { return this.native.traceRowCount(); }
  traceHeadings() { return this.native.traceHeadings(); }
  traceRows(first, count) { return this.native.traceRows(first, count); }
  delete() { this.native.delete(); }
}
