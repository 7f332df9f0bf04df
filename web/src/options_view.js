// The compile, run and autoformat options that apply in the page, each
// captioned as the window's menu item or dialog choice, kept in storage.
const KEY = 'velkor.options';

const CHECKS = [
  ['compile', 'integerRef', 'MenuCompIntegerRef', false],
  ['compile', 'returnStack', 'MenuCompReturnStack', true],
  ['compile', 'heapControlStack', 'MenuCompHeapControlStack', true],
  ['compile', 'methodRegister', 'MenuCompProcRegister', true],
  ['run', 'trace', 'MenuCompTrace', false],
  ['run', 'traceHeight', 'MenuCompStackHeight', false],
  ['run', 'blankCanvasOnRun', 'MenuOptBlank', true],
  ['run', 'canvasFills', 'MenuCanvasFills', false],
];

export class OptionsView {
  constructor(page, facts, onChange) {
    this.onChange = onChange;
    let saved = {};
    try { saved = JSON.parse(localStorage.getItem(KEY) ?? '{}') ?? {}; } catch { saved = {}; }
    this.compile = {};
    this.run = { canvasLarge: false };
    this.format = { commentMode: 0, spacingMode: 1 };
    const form = document.createElement('form');
    form.className = 'options';
    const heading = (text) => { const h = document.createElement('h3'); h.textContent = text; form.appendChild(h); };
    const check = (group, key, caption, fallback) => {
      this[group][key] = saved[group]?.[key] ?? fallback;
      const label = document.createElement('label');
      const input = document.createElement('input');
      input.type = 'checkbox'; input.checked = this[group][key];
      input.addEventListener('change', () => { this[group][key] = input.checked; this.changed(); });
      label.append(input, ` ${caption}`);
      form.appendChild(label);
    };
    const radios = (group, key, captions, name) => {
      this[group][key] = saved[group]?.[key] ?? this[group][key];
      const set = document.createElement('fieldset');
      const legend = document.createElement('legend'); legend.textContent = name;
      set.appendChild(legend);
      captions.forEach((caption, value) => {
        const label = document.createElement('label');
        const input = document.createElement('input');
        input.type = 'radio'; input.name = `${group}-${key}`; input.checked = this[group][key] === value;
        input.addEventListener('change', () => { this[group][key] = value; this.changed(); });
        label.append(input, ` ${caption}`);
        set.appendChild(label);
      });
      form.appendChild(set);
    };
    heading(facts.caption('MenuCompile'));
    for (const [group, key, id, fallback] of CHECKS.filter(([g]) => g === 'compile')) check(group, key, facts.caption(id), fallback);
    heading('Run');
    for (const [group, key, id, fallback] of CHECKS.filter(([g]) => g === 'run')) check(group, key, facts.caption(id), fallback);
    this.run.canvasLarge = saved.run?.canvasLarge ?? false;
    radios('run', 'canvasLarge', [facts.caption('MenuSmallCanvas'), facts.caption('MenuLargeCanvas')], facts.caption('MenuView'));
    this.run.canvasLarge = Boolean(this.run.canvasLarge);
    heading(facts.caption('MenuEditAutoformat'));
    radios('format', 'commentMode', facts.formatCaptions.comments, 'Treatment of comments');
    radios('format', 'spacingMode', facts.formatCaptions.spacing, 'Lexical spacing');
    page.appendChild(form);
    document.body.classList.toggle('canvas-fills', this.run.canvasFills);
  }

  runSettings() {
    return { canvasLarge: Boolean(this.run.canvasLarge), traceHeight: this.run.traceHeight, blankCanvasOnRun: this.run.blankCanvasOnRun };
  }

  changed() {
    try { localStorage.setItem(KEY, JSON.stringify({ compile: this.compile, run: this.run, format: this.format })); } catch { /* kept for this visit only */ }
    this.onChange();
  }
}
