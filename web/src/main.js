// The page: one view per module, wired to the binding file (velkor.js).
// The page shows the program, the commands and the canvas before its
// WebAssembly module has loaded (from the module's facts, which the build
// puts in this script); the commands that need the module wait for it.
import shellFacts from 'velkor:shell-facts';
import { VelkorFacts } from './velkor.js';
import { compileModule, afterNextPaint, loadModule, LOAD_FAILED } from './module_loader.js';
import { EditorPane } from './editor_view.js';
import { CanvasView, cssColour } from './canvas_view.js';
import { RunControl } from './run_control.js';
import { Slots } from './slots.js';
import { shareLink, sharedProgram } from './share.js';
import { saveBytes, baseName, download } from './files.js';
import { OptionsView } from './options_view.js';
import { bindShortcuts } from './shortcuts.js';

const $ = (id) => document.getElementById(id);
const STORAGE_FULL = 'The browser\'s storage is full: the programs are not kept across reloads now.\n'
  + 'Save them to files; what is in the editor stays as it is.';
const STILL_LOADING = 'Velkor is still loading: RUN and the other commands work once it has loaded.\n'
  + 'What is typed meanwhile is kept.';

function button(parent, caption, onClick, id) {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = caption;
  b.setAttribute('aria-label', caption);
  if (id) b.id = id;
  b.addEventListener('click', onClick);
  parent.appendChild(b);
  return b;
}

class App {
  constructor(facts) {
    this.facts = facts;
    // The module and what needs it, once it has loaded (attach).
    this.velkor = null;
    this.session = null;
    this.waitingControls = [];
    // What the message line says when no message stands: the page's own
    // loading text until the module has loaded, or why it failed.
    this.status = { text: $('message').textContent, error: false };
    // ?max-cycles=N stops every run after N instructions, as velkor-cli's
    // --max-cycles does (for comparing pictures of endless animations).
    const limit = Number(new URLSearchParams(location.search).get('max-cycles'));
    this.maxCycles = limit > 0 ? limit : null;
    this.slots = new Slots();
    this.options = new OptionsView($('page-options'), facts, () => this.optionsChanged());
    this.canvas = new CanvasView($('canvas'), facts.canvasPixels, facts.batchFormat);
    this.editor = new EditorPane($('editor'), {
      onChange: (what) => this.edited(what),
      integerRef: () => this.options.compile.integerRef,
      // No program is longer than the largest program file.
      maxLength: facts.canvasPixels.maxProgramFileBytes,
      onRefused: (length, most) => this.say('The text is too large to be put in the program.\n'
        + `It would make the program ${length} characters long; a program has at most ${most}. Nothing was added.`, true),
    });
    this.runner = new RunControl({
      canvas: this.canvas,
      onShow: (state) => this.showLabels(state.labels),
      onBreak: (state) => this.stoppedAt(state),
      onEnd: (state) => this.ended(state),
    });
    this.buildCommands();
    this.buildTabs();
    this.buildLabels();
    this.openSlots();
    bindShortcuts(this);
    this.showLabels(facts.startLabels);
  }

  /** The module has loaded (with the views that show what only it gives):
   *  every command works from now on. */
  attach(velkor, { ListingView, TablesView, VariablesView, TraceView, HelpView }) {
    this.velkor = velkor;
    this.session = velkor.session();
    this.listing = new ListingView($('page-pcode'), () => this.showListing());
    this.tables = new TablesView($('page-tables'));
    this.trace = new TraceView($('page-trace'));
    this.variables = new VariablesView($('page-variables'));
    this.help = new HelpView($('page-help'), velkor);
    this.editor.colourWith(velkor);
    const start = this.session.state();
    this.canvas.draw(start.ops);
    this.showLabels(start.labels);
    if (!$('page-trace').hidden) this.trace.show(this.session);
    for (const control of this.waitingControls) control.disabled = false;
    this.setStatus('', false);
  }

  /** The module could not be loaded: the commands that need it stay off,
   *  and the programs stay editable and kept. */
  failed(error) {
    this.setStatus(error.message === LOAD_FAILED ? LOAD_FAILED : `Velkor could not start: ${error.message}`, true);
  }

  setStatus(text, error) {
    const shown = [this.status.text, STILL_LOADING].includes($('message').textContent);
    this.status = { text, error };
    if (shown) this.sayNothing();
  }

  /** Whether the module has loaded; if not, the message line says so. */
  ready() {
    if (this.velkor) return true;
    this.say(this.status.error ? this.status.text : STILL_LOADING, this.status.error);
    return false;
  }

  /** A control of a command that needs the module: off until it has loaded. */
  waitsForModule(control) {
    control.disabled = !this.velkor;
    this.waitingControls.push(control);
    return control;
  }

  caption(id) { return this.facts.caption(id); }

  buildCommands() {
    const file = $('file-commands');
    button(file, this.caption('MenuFileNew'), () => this.newSlot('', 'New program'));
    this.waitsForModule(button(file, this.caption('MenuFileLoad'), () => $('file-input').click()));
    this.waitsForModule(button(file, this.caption('MenuFileSave'), () => this.saveProgram()));
    button(file, this.caption('MenuFileClose'), () => this.closeSlot());
    button(file, 'Image to PNG file', () => this.canvas.png().then((png) => download(`${this.fileBase()}.png`, png)));
    this.waitsForModule(button(file, 'Image to SVG file', () => this.saveSvg()));
    this.waitsForModule(button(file, this.caption('MenuEditAutoformat'), () => this.autoformat()));
    button(file, 'Share link', () => this.share());
    $('file-input').addEventListener('change', (e) => this.openFile(e.target.files[0]));

    this.runButton = this.waitsForModule($('run'));
    this.runButton.textContent = this.facts.captions.run;
    this.runButton.setAttribute('aria-label', this.facts.captions.run);
    this.runButton.addEventListener('click', () => (this.runner.running ? this.stop() : this.run()));
    const run = $('run-commands');
    this.waitsForModule(button(run, this.caption('MenuCompComp'), () => this.compile()));

    const step = $('step-commands');
    const steps = [['MenuCompStep', () => this.step('into')], ['MenuCompStepOver', () => this.step('over')],
      ['MenuCompStepOut', () => this.step('out')], ['MenuCompContinue', () => this.step('continue')],
      ['MenuCompStepBack', () => this.stepBack()]];
    for (const [id, command] of steps) this.waitsForModule(button(step, this.caption(id), command));
    button(step, this.caption('MenuCompBreakpoint'), () => this.toggleBreakpoint());

    const view = $('view-commands');
    const examples = this.waitsForModule(document.createElement('select'));
    examples.setAttribute('aria-label', this.caption('MenuHelpEgprogs'));
    examples.add(new Option(this.caption('MenuHelpEgprogs'), ''));
    this.exampleSelect = examples;
    this.fillExamples();
    examples.addEventListener('change', () => {
      const value = examples.value;
      examples.value = '';
      if (value === 'factory') this.openFactory();
      else if (value !== '') this.openExample(Number(value));
    });
    view.appendChild(examples);
    button(view, this.caption('MenuFileSkeleton'), () => this.newSlot(this.facts.skeleton.text, this.facts.skeleton.title));
    this.waitsForModule(button(view, this.caption('MenuHelpTurtle'), () => { this.help.contents(); this.showTab('help'); }));
    this.waitsForModule(button(view, this.caption('MenuHelpQuick'), () => { this.help.topic('HelpQuickRef'); this.showTab('help'); }));
  }

  fillExamples() {
    const select = this.exampleSelect;
    while (select.options.length > 1) select.remove(1);
    for (const example of this.facts.programTitles) {
      if (example.number === 0) continue;
      if (example.integerRefOnly && !this.options.compile.integerRef) continue;
      select.add(new Option(example.title, String(example.number)));
    }
    select.add(new Option(this.caption('MenuHelpFactory'), 'factory'));
  }

  buildTabs() {
    const tabs = [['canvas', 'Canvas'], ['pcode', 'PCode'], ['tables', this.caption('MenuCompShow')],
      ['trace', 'Trace'], ['variables', 'Variables'], ['help', 'Help'], ['options', this.caption('MenuOptions')]];
    this.tabButtons = {};
    for (const [name, caption] of tabs) {
      const b = button($('tabs'), caption, () => this.showTab(name), `tab-${name}`);
      b.setAttribute('role', 'tab');
      b.setAttribute('aria-label', name === 'canvas' ? 'Canvas page' : caption);
      this.tabButtons[name] = b;
    }
    this.showTab('canvas');
  }

  showTab(name) {
    for (const [tab, b] of Object.entries(this.tabButtons)) {
      b.setAttribute('aria-selected', String(tab === name));
      $(`page-${tab}`).hidden = tab !== name;
    }
    if (name === 'trace') this.trace?.show(this.session);
    if (name === 'canvas') this.canvas.fit();
  }

  buildLabels() {
    this.labelSpans = [];
    for (let i = 0; i < 5; i++) {
      const span = document.createElement('span');
      $('labels').appendChild(span);
      this.labelSpans.push(span);
    }
  }

  showLabels(labels) {
    labels.forEach((label, i) => {
      this.labelSpans[i].innerHTML = '';
      const b = document.createElement('b'); b.textContent = label.caption;
      const v = document.createElement('output'); v.textContent = label.text; v.setAttribute('aria-label', label.caption);
      if (label.background !== undefined) {
        v.className = 'swatch';
        v.style.background = cssColour(label.background);
      }
      this.labelSpans[i].append(b, v);
    });
  }

  // ---- programs and slots ----
  openSlots() {
    if (this.slots.slots.length === 0) this.slots.add(this.facts.skeleton.title, this.facts.skeleton.text);
    this.loadActive();
    this.takeSharedLink();
    // A link pasted into the address bar of an open page.
    window.addEventListener('hashchange', () => this.takeSharedLink());
  }

  async takeSharedLink() {
    try {
      const shared = await sharedProgram(location.hash);
      if (shared) {
        this.newSlot(shared.text, shared.title);
        this.say(`Opened the shared program "${shared.title}" in a new tab.`);
      }
    } catch (error) {
      this.say(error.message, true);
    }
    if (location.hash) history.replaceState(null, '', location.pathname + location.search);
  }

  renderSlots() {
    const nav = $('slots');
    nav.replaceChildren();
    this.slots.slots.forEach((slot, i) => {
      const b = button(nav, slot.title || `Program ${i + 1}`, () => this.switchSlot(i));
      b.setAttribute('role', 'tab');
      b.setAttribute('aria-selected', String(i === this.slots.current));
    });
  }

  loadActive() {
    const slot = this.slots.active;
    this.loading = true;
    this.editor.load(slot.text, slot.breakpoints ?? []);
    this.loading = false;
    this.renderSlots();
    this.sayNothing();
    this.showStorage();
  }

  keepActive() {
    const slot = this.slots.active;
    if (!slot) return;
    slot.text = this.editor.text;
    slot.breakpoints = this.editor.breakpoints();
    this.slots.save();
    this.showStorage();
  }

  // Whether the last saving of the programs failed, said until one succeeds.
  showStorage() {
    if (this.slots.failed) this.say(STORAGE_FULL, true);
    else if ($('message').textContent === STORAGE_FULL) this.sayNothing();
  }

  switchSlot(i) {
    if (this.runner.running) this.stop();
    this.keepActive();
    this.slots.current = i;
    this.slots.save();
    this.loadActive();
  }

  newSlot(text, title) {
    if (this.runner.running) this.stop();
    this.keepActive();
    this.slots.add(title, text);
    this.loadActive();
  }

  closeSlot() {
    if (this.runner.running) this.stop();
    this.slots.close(this.slots.current);
    if (this.slots.slots.length === 0) { this.openSlots(); return; }
    this.loadActive();
  }

  openExample(number) {
    if (!this.ready()) return;
    const example = this.velkor.examples()[number];
    this.newSlot(example.text, example.title);
  }

  openFactory() {
    if (!this.ready()) return;
    const factory = this.velkor.factory();
    this.newSlot(factory.text, factory.title);
    this.help.topic(factory.helpTopic);
    this.showTab('help');
  }

  edited(what) {
    if (this.loading) return;
    if (what === 'text' && this.runner.running && this.runner.session && this.stoppedLine) {
      this.stop();
      this.say('The program was edited, so its run has ended.');
    }
    this.session?.setBreakpoints(this.editor.breakpoints());
    clearTimeout(this.keepTimer);
    this.keepTimer = setTimeout(() => this.keepActive(), 300);
  }

  fileBase() { return baseName(this.slots.active?.title || 'program').replace(/[^\w.-]+/g, '_') || 'program'; }

  async openFile(file) {
    $('file-input').value = '';
    if (!file || !this.ready()) return;
    const limit = this.velkor.canvasPixels.maxProgramFileBytes;
    const bytes = new Uint8Array(await file.slice(0, limit + 1).arrayBuffer());
    const read = this.velkor.readProgram(bytes, file.name, file.size);
    if (!read.ok) { this.say(read.error, true); return; }
    this.newSlot(read.text, baseName(file.name));
  }

  saveSvg() {
    if (!this.ready()) return;
    // The core's SVG writer draws the kept batches again: the file is the
    // one velkor-cli writes for the same drawing.
    const drawing = this.canvas.keptDrawing();
    const svg = drawing && this.velkor.svgImage(drawing);
    if (!svg) { this.say('The picture holds too many drawing operations for an SVG file; save it as PNG.', true); return; }
    download(`${this.fileBase()}.svg`, new Blob([svg], { type: 'image/svg+xml' }));
  }

  async saveProgram() {
    if (!this.ready()) return;
    this.keepActive();
    await saveBytes(`${this.fileBase()}.tgj`, this.velkor.programBytes(this.editor.text), 'text/plain');
  }

  async share() {
    try {
      const link = await shareLink(location.href, this.slots.active.title, this.editor.text);
      $('share-output')?.remove();
      const out = document.createElement('input');
      out.id = 'share-output'; out.readOnly = true; out.value = link; out.setAttribute('aria-label', 'Share link');
      $('file-commands').appendChild(out);
      out.select();
      try { await navigator.clipboard.writeText(link); this.say('The share link is copied.'); } catch { this.say('The share link is shown beside the commands.'); }
    } catch (error) {
      this.say(error.message, true);
    }
  }

  autoformat() {
    if (!this.ready()) return;
    const mode = this.options.format;
    const result = this.velkor.format(this.editor.text, mode.commentMode, mode.spacingMode, this.options.compile);
    if (result.error) { this.say(result.error, true); return; }
    if (result.changed) this.editor.replace(result.text);
    if (result.report) { this.editor.markError(result.report); this.say(result.report.text, true); }
  }

  // ---- compiling and running ----
  say(text, error = false) {
    $('message').textContent = text;
    $('message').classList.toggle('error', error && text !== '');
  }

  sayNothing() { this.say(this.status.text, this.status.error); }

  compile() {
    if (!this.ready()) return false;
    const result = this.session.compile(this.editor.text, this.options.compile);
    this.showListing();
    this.tables.show(this.session.tables());
    if (!result.ok) {
      this.editor.markError(result.error);
      this.say(result.error.text, true);
      return false;
    }
    this.editor.markError(null);
    this.say('');
    return true;
  }

  showListing() { this.listing.show(this.session.listing(this.listing.notation)); }

  run(stepFirst = false) {
    if (this.runner.running || !this.ready()) return;
    if (!this.compile()) return;
    this.session.setBreakpoints(this.editor.breakpoints());
    // The trace's numbers follow the listing's notation, as in the window.
    const settings = { ...this.options.runSettings(), maxCycles: this.maxCycles, pcodeHex: this.listing.notation.startsWith('hex') };
    if (!this.session.begin({ traced: this.options.run.trace, stepFirst, settings })) return;
    this.setRunning(true);
    this.runner.start(this.session);
  }

  stop() { this.runner.stop(); }

  setRunning(on) {
    const caption = on ? this.facts.captions.stop : this.facts.captions.run;
    this.runButton.textContent = caption;
    this.runButton.setAttribute('aria-label', caption);
    this.runButton.classList.toggle('stop', on);
  }

  step(mode) {
    // Not running: a run starts, stopping at its first line unless Continue
    // started it (then only at the breakpoints), as in the window.
    if (!this.runner.running) { this.run(mode !== 'continue'); return; }
    if (!this.stoppedLine) return;
    this.stoppedLine = 0;
    this.editor.showStepLine(0);
    this.session.resume(mode);
    this.runner.resume();
  }

  stepBack() {
    if (!this.runner.running || !this.stoppedLine) return;
    if (!this.session.stepBack()) return;
    const state = this.session.state();
    this.runner.show(state);
    this.stoppedAt(state);
  }

  toggleBreakpoint() {
    this.editor.toggleBreakpointAtCursor();
    this.edited('breakpoints');
  }

  stoppedAt(state) {
    this.stoppedLine = state.stoppedLine;
    this.editor.showStepLine(state.stoppedLine);
    this.variables.show(`Stopped before line ${state.stoppedLine}`, this.session.variables());
    if (!$('page-canvas').hidden || !$('page-variables').hidden) return;
    this.showTab('variables');
  }

  ended(state) {
    this.setRunning(false);
    this.stoppedLine = 0;
    this.editor.showStepLine(0);
    if (!$('page-variables').hidden) this.variables.show('The run has ended.', []);
    if (state.error) {
      this.editor.markError(state.error);
      this.say(state.error.text, true);
    } else if (state.messages.length) {
      this.say(state.messages[state.messages.length - 1], true);
    } else if (state.result === 'cycle limit') {
      this.say(`The run stopped after ${state.cycles} instructions.`);
    }
    if (!$('page-trace').hidden) this.trace.show(this.session);
    document.body.dataset.runResult = state.result;
  }

  optionsChanged() {
    this.fillExamples();
    this.editor.recolour();
    document.body.classList.toggle('canvas-fills', this.options.run.canvasFills);
    this.canvas.fit();
  }
}

function start() {
  const app = new App(new VelkorFacts(shellFacts));
  window.velkorApp = app;
  performance.mark('velkor-shell');
  const compiled = compileModule();
  compiled.catch(() => {});  // said once the page waits for it
  afterNextPaint(async () => {
    try {
      const [velkor, views] = await Promise.all([loadModule(compiled), import('./module_views.js')]);
      performance.mark('velkor-module');
      app.attach(velkor, views);
      document.body.dataset.ready = 'true';
      performance.mark('velkor-ready');
    } catch (error) {
      app.failed(error);
      throw error;
    }
    // The service worker's first install fetches every file once more: it
    // waits until the page has nothing else to do.
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      const whenIdle = window.requestIdleCallback ?? ((then) => setTimeout(then, 1000));
      whenIdle(() => navigator.serviceWorker.register('sw.js').catch(() => {}), { timeout: 3000 });
    }
  });
}

start();
