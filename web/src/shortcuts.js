// The window's shortcuts where a browser lets a page have them. Which key
// does what is read from the window's menu table (the module's facts), so
// they are the page's from its start: a command that needs the module says
// so until it has loaded, and a key such as Ctrl+R never reloads the page.
const COMMANDS = {
  MenuCompRun: (app) => (app.runner.running ? app.stop() : app.run()),
  MenuCompStep: (app) => app.step('into'),
  MenuCompStepOver: (app) => app.step('over'),
  MenuCompStepOut: (app) => app.step('out'),
  MenuCompContinue: (app) => app.step('continue'),
  MenuCompStepBack: (app) => app.stepBack(),
  MenuCompBreakpoint: (app) => app.toggleBreakpoint(),
};

function keyText(event) {
  const parts = [];
  if (event.ctrlKey || event.metaKey) parts.push('Ctrl');
  if (event.shiftKey) parts.push('Shift');
  if (event.altKey) parts.push('Alt');
  const key = event.key.length === 1 ? event.key.toUpperCase() : event.key;
  parts.push(key);
  return parts.join('+');
}

export function bindShortcuts(app) {
  const byKey = new Map();
  for (const [id, command] of Object.entries(COMMANDS)) {
    const shortcut = app.facts.shortcut(id);
    if (shortcut) byKey.set(shortcut, command);
  }
  window.addEventListener('keydown', (event) => {
    const command = byKey.get(keyText(event));
    if (!command) return;
    event.preventDefault();
    event.stopPropagation();
    command(app);
  }, true);
}
