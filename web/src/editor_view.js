// The program editor: CodeMirror 6 with the program coloured by the
// compiler's own lexer, the error marked on its line and lexeme, the
// breakpoints in the gutter and the line a stepped run stands before.
import { EditorView, keymap, lineNumbers, gutter, GutterMarker, Decoration, ViewPlugin,
  drawSelection, highlightActiveLine } from '@codemirror/view';
import { EditorState, StateField, StateEffect, RangeSet, Compartment, Transaction } from '@codemirror/state';
import { defaultKeymap, history, historyKeymap, indentWithTab } from '@codemirror/commands';
import { search, searchKeymap, highlightSelectionMatches } from '@codemirror/search';

const setErrorMark = StateEffect.define();
const setStepLine = StateEffect.define();
const toggleBreakpoint = StateEffect.define();
const setBreakpointLines = StateEffect.define();

const errorLine = Decoration.line({ class: 'cm-errorLine' });
const errorLexeme = Decoration.mark({ class: 'cm-errorLexeme' });
const stepLine = Decoration.line({ class: 'cm-stepLine' });

// {line, column, columnEnd} or null; cleared by any edit.
const errorField = StateField.define({
  create: () => Decoration.none,
  update(marks, tr) {
    for (const e of tr.effects) if (e.is(setErrorMark)) return errorDecorations(tr.state, e.value);
    return tr.docChanged ? Decoration.none : marks;
  },
  provide: (f) => EditorView.decorations.from(f),
});

function errorDecorations(state, mark) {
  if (!mark || mark.line < 1 || mark.line > state.doc.lines) return Decoration.none;
  const line = state.doc.line(mark.line);
  const ranges = [errorLine.range(line.from)];
  if (mark.column >= 0 && mark.columnEnd > mark.column) {
    const from = Math.min(line.from + mark.column, line.to);
    const to = Math.min(line.from + mark.columnEnd, line.to);
    if (to > from) ranges.push(errorLexeme.range(from, to));
  }
  return Decoration.set(ranges, true);
}

const stepField = StateField.define({
  create: () => Decoration.none,
  update(marks, tr) {
    for (const e of tr.effects) {
      if (e.is(setStepLine)) {
        if (!e.value || e.value > tr.state.doc.lines) return Decoration.none;
        return Decoration.set([stepLine.range(tr.state.doc.line(e.value).from)]);
      }
    }
    return marks.map(tr.changes);
  },
  provide: (f) => EditorView.decorations.from(f),
});

const breakpointMarker = new (class extends GutterMarker {
  toDOM() { const s = document.createElement('span'); s.className = 'breakpoint'; s.textContent = '●'; return s; }
})();

// Breakpoints move with their lines as lines are inserted or deleted above.
const breakpointField = StateField.define({
  create: () => RangeSet.empty,
  update(set, tr) {
    set = set.map(tr.changes);
    for (const e of tr.effects) {
      if (e.is(toggleBreakpoint)) {
        let has = false;
        set.between(e.value, e.value, () => { has = true; });
        set = has ? set.update({ filter: (from) => from !== e.value })
          : set.update({ add: [breakpointMarker.range(e.value)] });
      } else if (e.is(setBreakpointLines)) {
        const starts = e.value.filter((n) => n >= 1 && n <= tr.state.doc.lines)
          .map((n) => tr.state.doc.line(n).from);
        set = RangeSet.of([...new Set(starts)].sort((a, b) => a - b).map((p) => breakpointMarker.range(p)));
      }
    }
    return set;
  },
});

// Only the lines in sight are coloured, so a huge text stays quick to edit.
function colouring(velkor, integerRef) {
  return ViewPlugin.fromClass(class {
    constructor(view) { this.decorations = this.build(view); }
    update(update) { if (update.docChanged || update.viewportChanged) this.decorations = this.build(update.view); }
    build(view) {
      const doc = view.state.doc;
      const first = doc.lineAt(view.viewport.from).number;
      const last = doc.lineAt(view.viewport.to).number;
      // A line's colours depend only on the lines above it.
      const spans = velkor.colour(doc.sliceString(0, doc.line(last).to), integerRef(), first, last);
      const ranges = [];
      for (let i = 0; i + 3 < spans.length; i += 4) {
        const line = doc.line(spans[i]);
        const from = line.from + Math.min(spans[i + 1], line.length);
        const to = line.from + Math.min(spans[i + 2], line.length);
        if (to > from) ranges.push(Decoration.mark({ class: `tk-${spans[i + 3]}` }).range(from, to));
      }
      return Decoration.set(ranges, true);
    }
  }, { decorations: (v) => v.decorations });
}

// What the learner types, pastes or drops may not make the program longer
// than maxLength: such an edit is refused whole (onRefused hears of it), so
// a huge paste costs one look at its length and leaves the program as it was.
function lengthLimit(maxLength, onRefused) {
  return EditorState.transactionFilter.of((tr) => {
    if (!tr.docChanged || !tr.annotation(Transaction.userEvent) || tr.newDoc.length <= maxLength) return tr;
    onRefused?.(tr.newDoc.length, maxLength);
    return [];
  });
}

// The program is coloured once the module (its lexer) has loaded: until
// then the editor works uncoloured.
export class EditorPane {
  constructor(parent, { onChange, integerRef, maxLength = Infinity, onRefused }) {
    this.colourCompartment = new Compartment();
    this.velkor = null;
    this.integerRef = integerRef;
    this.onChange = onChange;
    this.maxLength = maxLength;
    this.onRefused = onRefused;
    this.view = new EditorView({
      parent,
      state: this.newState(''),
    });
  }

  newState(text) {
    return EditorState.create({
      doc: text,
      extensions: [
        lineNumbers(),
        gutter({
          class: 'cm-breakpoints',
          markers: (v) => v.state.field(breakpointField),
          initialSpacer: () => breakpointMarker,
          domEventHandlers: {
            mousedown: (view, line) => { view.dispatch({ effects: toggleBreakpoint.of(line.from) }); this.onChange?.('breakpoints'); return true; },
          },
        }),
        history(), drawSelection(), highlightActiveLine(), search({ top: true }), highlightSelectionMatches(),
        keymap.of([...defaultKeymap, ...historyKeymap, ...searchKeymap, indentWithTab]),
        errorField, stepField, breakpointField,
        lengthLimit(this.maxLength, this.onRefused),
        this.colourCompartment.of(this.colouring()),
        EditorView.contentAttributes.of({ 'aria-label': 'Program' }),
        EditorView.updateListener.of((u) => { if (u.docChanged) this.onChange?.('text'); }),
      ],
    });
  }

  get text() { return this.view.state.doc.toString(); }
  /** A different program: its own undo history. */
  load(text, breakpoints = []) {
    this.view.setState(this.newState(text));
    this.setBreakpoints(breakpoints);
  }
  replace(text) {
    this.view.dispatch({ changes: { from: 0, to: this.view.state.doc.length, insert: text } });
  }
  markError(report) {
    const effects = [setErrorMark.of(report ? { line: report.line, column: report.column, columnEnd: report.columnEnd } : null)];
    if (report && report.line >= 1 && report.line <= this.view.state.doc.lines) {
      const line = this.view.state.doc.line(report.line);
      const at = Math.min(line.from + Math.max(report.column, 0), line.to);
      this.view.dispatch({ effects: [...effects, EditorView.scrollIntoView(at, { y: 'center' })], selection: { anchor: at } });
    } else {
      this.view.dispatch({ effects });
    }
  }
  showStepLine(line) {
    const effects = [setStepLine.of(line || 0)];
    if (line >= 1 && line <= this.view.state.doc.lines)
      effects.push(EditorView.scrollIntoView(this.view.state.doc.line(line).from, { y: 'nearest' }));
    this.view.dispatch({ effects });
  }
  currentLine() { return this.view.state.doc.lineAt(this.view.state.selection.main.head).number; }
  toggleBreakpointAtCursor() {
    const line = this.view.state.doc.lineAt(this.view.state.selection.main.head);
    this.view.dispatch({ effects: toggleBreakpoint.of(line.from) });
  }
  breakpoints() {
    const lines = [];
    const doc = this.view.state.doc;
    this.view.state.field(breakpointField).between(0, doc.length, (from) => { lines.push(doc.lineAt(from).number); });
    return lines;
  }
  setBreakpoints(lines) { this.view.dispatch({ effects: setBreakpointLines.of(lines) }); }
  colouring() { return this.velkor ? colouring(this.velkor, this.integerRef) : []; }
  /** Colours the program with the module's lexer from now on. */
  colourWith(velkor) {
    this.velkor = velkor;
    this.recolour();
  }
  recolour() { this.view.dispatch({ effects: this.colourCompartment.reconfigure(this.colouring()) }); }
  focus() { this.view.focus(); }
}
