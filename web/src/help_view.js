// The help pages, as the core's help file gives them (HTML with "help:"
// links between topics).
export class HelpView {
  constructor(page, velkor) {
    this.page = page;
    this.velkor = velkor;
    const form = document.createElement('form');
    const input = document.createElement('input');
    input.type = 'search'; input.setAttribute('aria-label', 'Search help');
    form.append(input);
    form.addEventListener('submit', (e) => { e.preventDefault(); this.showPage(velkor.helpSearch(input.value)); });
    this.body = document.createElement('div');
    this.body.className = 'help';
    this.body.addEventListener('click', (e) => {
      const link = e.target.closest('a');
      if (!link) return;
      const topic = velkor.helpLinkTopic(link.getAttribute('href') ?? '');
      if (topic) { e.preventDefault(); this.topic(topic); }
    });
    page.append(form, this.body);
  }
  topic(name) { this.showPage(this.velkor.helpTopic(name)); }
  contents() { this.showPage(this.velkor.helpContents()); }
  showPage(page) { this.body.innerHTML = page.html; this.page.scrollTop = 0; }
}
