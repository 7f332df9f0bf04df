// The grids: the PCode listing (with its notation), the analysis tables,
// and the variables of a stopped run. Cells come from the core as text.
function table(headings, rows) {
  const t = document.createElement('table');
  t.className = 'grid';
  const head = t.createTHead().insertRow();
  for (const h of headings) { const th = document.createElement('th'); th.textContent = h; head.appendChild(th); }
  const body = t.createTBody();
  for (const row of rows) {
    const tr = body.insertRow();
    for (const cell of row) tr.insertCell().textContent = cell;
  }
  return t;
}

export const NOTATIONS = [
  ['decasm', 'Decimal assembler'], ['hexasm', 'Hexadecimal assembler'],
  ['dec', 'Decimal machine code'], ['hex', 'Hexadecimal machine code'],
];

export class ListingView {
  constructor(page, onNotation) {
    this.page = page;
    this.select = document.createElement('select');
    this.select.setAttribute('aria-label', 'PCode notation');
    for (const [value, text] of NOTATIONS) this.select.add(new Option(text, value));
    this.select.addEventListener('change', () => onNotation(this.select.value));
    this.body = document.createElement('div');
    page.append(this.select, this.body);
  }
  get notation() { return this.select.value; }
  show(listing) { this.body.replaceChildren(listing ? table(listing.headings, listing.rows) : ''); }
}

export class TablesView {
  constructor(page) { this.page = page; }
  show(tables) {
    this.page.replaceChildren(...tables.flatMap((t) => {
      const h = document.createElement('h3'); h.textContent = t.name;
      return [h, table(t.headings, t.rows)];
    }));
  }
}

export class VariablesView {
  constructor(page) { this.page = page; }
  show(status, rows) {
    const p = document.createElement('p'); p.textContent = status; p.id = 'variables-status';
    this.page.replaceChildren(p, table(['Scope', 'Name', 'Value'], rows.map((r) => [r.scope, r.name, r.value])));
  }
}
