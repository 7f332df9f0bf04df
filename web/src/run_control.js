// Runs a program in slices so the page stays responsive: each slice runs
// for a few milliseconds, its drawing is put on the canvas, and the next
// one is scheduled after the browser has handled its events (STOP among
// them). A pause waits its time; a stop of the watch waits for a command.
const SLICE_MILLISECONDS = 12;

export class RunControl {
  constructor({ canvas, onShow, onBreak, onEnd }) {
    this.canvas = canvas;
    this.onShow = onShow;
    this.onBreak = onBreak;
    this.onEnd = onEnd;
    this.session = null;
    this.timer = 0;
    this.channel = new MessageChannel();
    this.channel.port1.onmessage = () => this.tick();
  }

  get running() { return this.session !== null; }

  start(session) {
    this.session = session;
    this.schedule(0);
  }

  schedule(milliseconds) {
    clearTimeout(this.timer);
    // A message comes back sooner than a zero timeout, which browsers delay.
    if (milliseconds === 0) this.channel.port2.postMessage(0);
    else this.timer = setTimeout(() => this.tick(), milliseconds);
  }

  tick() {
    if (!this.session) return;
    const state = this.session.run(SLICE_MILLISECONDS);
    this.show(state);
    switch (state.end) {
      case 'yield': this.schedule(0); break;
      case 'pause': this.schedule(state.pauseMilliseconds); break;
      case 'break': this.onBreak(state); break;
      case 'over': this.finish(state); break;
      default: throw new Error(`unknown slice end ${state.end}`);
    }
  }

  show(state) {
    this.canvas.draw(state.ops);
    this.onShow(state);
  }

  /** After a watch's stop: the next command goes on. */
  resume() { this.schedule(0); }

  stop() {
    if (!this.session) return;
    clearTimeout(this.timer);
    this.session.stop();
    const state = this.session.state();
    this.show(state);
    this.finish(state);
  }

  finish(state) {
    clearTimeout(this.timer);
    this.session = null;
    this.onEnd(state);
  }
}
