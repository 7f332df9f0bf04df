// The run trace, drawn row by row as it is scrolled: a run may trace
// millions of instructions, so only the rows in sight are asked of the
// module and put on the page.
const ROW_HEIGHT = 18;

export class TraceView {
  constructor(page) {
    this.page = page;
    this.head = document.createElement('div');
    this.head.className = 'trace-head';
    this.scroller = document.createElement('div');
    this.scroller.className = 'trace-scroller';
    this.scroller.tabIndex = 0;
    this.scroller.setAttribute('aria-label', 'Trace');
    this.space = document.createElement('div');
    this.scroller.appendChild(this.space);
    page.append(this.head, this.scroller);
    this.session = null;
    this.count = 0;
    this.scroller.addEventListener('scroll', () => this.paint());
  }

  show(session) {
    this.session = session;
    this.count = session ? session.traceRowCount() : 0;
    this.head.replaceChildren(...(session ? session.traceHeadings() : []).map((h) => {
      const s = document.createElement('span'); s.textContent = h; return s;
    }));
    this.space.style.height = `${this.count * ROW_HEIGHT}px`;
    this.paint();
  }

  paint() {
    for (const old of [...this.scroller.querySelectorAll('.trace-row')]) old.remove();
    if (!this.session || this.count === 0) return;
    const first = Math.floor(this.scroller.scrollTop / ROW_HEIGHT);
    const visible = Math.ceil((this.scroller.clientHeight || 400) / ROW_HEIGHT) + 1;
    const rows = this.session.traceRows(first + 1, visible);
    rows.forEach((cells, i) => {
      const row = document.createElement('div');
      row.className = 'trace-row';
      row.style.top = `${(first + i) * ROW_HEIGHT}px`;
      for (const cell of cells) { const s = document.createElement('span'); s.textContent = cell; row.appendChild(s); }
      this.scroller.appendChild(row);
    });
  }
}
