// Drives the browser build in Debian's chromium as a phone: touch, pixel ratio 2. The
// page reports what its last frame drew (window.whosecup.frame, design-canvas pixels), so
// steps find texts and objects by what is on screen and tap them where they are drawn.
import { chromium } from 'playwright-core';

// In English whatever the machine's locale: the page follows the browser's language.
export const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
  locale: 'en-US' };

export async function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
  });
}

// The game presses no button for 300 ms (engine time) after the screen's buttons changed, 400 ms
// near the tap before, so a tap comes this long after the last tap and the last change of the
// buttons, as a person's would.
const SETTLE_MS = 450;

export class GamePage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    this.speed = 1;
    this.changed = 0;
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  async open(url) {
    this.speed = Number(new URL(url).searchParams.get('speed') || 1);
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.whosecup && window.whosecup.frames > 0);
    this.changed = Date.now();
  }
  // A tap comes SETTLE_MS after the last tap, and as long after the buttons on screen last
  // changed by the page's own clock (window.whosecup.buttonsMs, stamped when a frame showing
  // them is drawn): a loaded machine draws late, and a screen's buttons can change after the
  // text a step waited for appeared.
  async settle() {
    const left = this.changed + SETTLE_MS / this.speed - Date.now();
    if (left > 0) await this.page.waitForTimeout(left);
    await this.page.waitForFunction((ms) => performance.now() - (window.whosecup.buttonsMs || 0) >= ms,
      SETTLE_MS / this.speed, { timeout: 20000 });
  }

  frame() { return this.page.evaluate(() => window.whosecup.frame.map((d) => ({ ...d }))); }
  state() {
    return this.page.evaluate(() => {
      const w = window.whosecup;
      return { frames: w.frames, ticks: w.ticks, banners: w.banners, interstitials: w.interstitials,
        interstitialsShown: w.interstitialsShown,
        consents: w.consents, links: w.links, quit: !!w.quit, firstFrameMs: w.firstFrameMs };
    });
  }
  async texts() { return (await this.frame()).filter((d) => d.kind === 'text').map((d) => d.text); }

  // Waits until the drawn frame has a text matching `pattern` (a string matches exactly).
  async waitForText(pattern, timeout = 10000) {
    const src = typeof pattern === 'string' ? `^${pattern.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$` : pattern.source;
    try {
      await this.page.waitForFunction((re) => window.whosecup.frame.some((d) => d.kind === 'text' && new RegExp(re).test(d.text)),
        src, { timeout });
    } catch (e) {
      // Say what was on screen instead: the step before it is the one that went wrong.
      const shown = await this.texts().catch(() => []);
      throw new Error(`no text ${JSON.stringify(String(pattern))} within ${timeout} ms; drawn: ${JSON.stringify(shown.slice(0, 8))}`);
    }
    this.changed = Date.now();
  }
  async waitFor(predicate, arg, timeout = 10000) {
    await this.page.waitForFunction(predicate, arg, { timeout });
    this.changed = Date.now();
  }
  // Whether `predicate` comes true in the page within `timeout`: for a check, which then says
  // what it saw rather than the step timing out.
  async comesTrue(predicate, arg, timeout = 5000) {
    try {
      await this.page.waitForFunction(predicate, arg, { timeout });
      return true;
    } catch (e) {
      return false;
    }
  }

  // A design-canvas point as a point of the page.
  async toPage(x, y) {
    const r = await this.page.locator('#game').boundingBox();
    // The canvas shows the design plane from its origin (the view: the layout's canvas and the
    // room beside it, in the window's shape).
    const [W, H, ox, oy] = await this.page.evaluate(() => [...window.whosecup.canvas, ...window.whosecup.origin]);
    return { x: r.x + ((x - ox) * r.width) / W, y: r.y + ((y - oy) * r.height) / H };
  }
  async tapAt(x, y) {
    await this.settle();
    const p = await this.toPage(x, y);
    await this.page.touchscreen.tap(p.x, p.y);
    this.changed = Date.now();
  }
  // Taps the drawn item named `name`.
  async tap(name) {
    const d = await this.drawn(name);
    await this.tapAt(d.x, d.y);
  }
  // The drawn item named `name` (an object name, or a text's content): the last drawn, the one on top.
  async drawn(name) {
    const hits = (await this.frame()).filter((d) => d.name === name || d.text === name);
    if (!hits.length) throw new Error(`nothing called ${JSON.stringify(name)} is drawn`);
    return hits[hits.length - 1];
  }
  async where(name) {
    const d = await this.drawn(name);
    return this.toPage(d.x, d.y);
  }
  // Two quick taps on `name`, the way a double tap comes.
  async doubleTap(name) {
    await this.settle();
    const p = await this.where(name);
    await this.page.touchscreen.tap(p.x, p.y);
    await this.page.touchscreen.tap(p.x, p.y);
    this.changed = Date.now();
  }
  // A finger on `first`, a second finger on `second` while the first stays down, both lifted.
  async twoFingers(first, second) {
    await this.settle();
    const a = await this.where(first), b = await this.where(second);
    const cdp = await this.page.context().newCDPSession(this.page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    await touch('touchStart', [{ x: a.x, y: a.y, id: 1 }]);
    await touch('touchStart', [{ x: a.x, y: a.y, id: 1 }, { x: b.x, y: b.y, id: 2 }]);
    await touch('touchEnd', []);
    await cdp.detach();
    this.changed = Date.now();
  }
  // Taps `name` and waits for the text the tap leads to.
  async step(name, pattern, timeout) {
    await this.tap(name);
    await this.waitForText(pattern, timeout);
  }
  // Touches the cups in turn until one shows where it can go; those targets.
  async selectSomeCup() {
    for (const cup of await this.sprites('cup')) {
      await this.tapAt(cup.x, cup.y);
      await this.page.waitForTimeout(150);
      const targets = await this.sprites('marker_green');
      if (targets.length) return targets;
    }
    return [];
  }
  sprites(sprite) { return this.frame().then((f) => f.filter((d) => d.kind === 'sprite' && d.sprite === sprite)); }
  shot(path) { return this.page.screenshot({ path }); }
}
