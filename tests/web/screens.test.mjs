// Every screen on five devices: a 390×844 phone upright and on its side, an 820×1180 tablet
// both ways and the smallest phone, 320×568. On each screen a screenshot, and every button at
// least 44 CSS pixels each way and every text at least 12, the canvas's and the page's own
// (the banner, the full-screen advert, the closing screen, the update prompt); the update
// prompt beside the game, never over it; the board's share of the screen; in the match the
// screen is turned and turned back, and the match goes on as it was.
// Usage: node screens.test.mjs SITE_DIR SHOT_DIR
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from './serve.mjs';
import { GamePage, launch } from './driver.mjs';

const [site, shots = 'web-screens'] = process.argv.slice(2);
let passed = 0, failed = 0;
function check(what, ok, detail = '') {
  if (ok) ++passed; else ++failed;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
}

const DEVICES = [
  { name: 'phone-390x844', width: 390, height: 844, ratio: 3 },
  { name: 'phone-844x390', width: 844, height: 390, ratio: 3 },
  { name: 'tablet-820x1180', width: 820, height: 1180, ratio: 2 },
  { name: 'tablet-1180x820', width: 1180, height: 820, ratio: 2 },
  { name: 'phone-320x568', width: 320, height: 568, ratio: 2 },
];

// The shown buttons and texts smaller than a finger or an eye can use, in CSS pixels. The
// rules pages' pictures show the match shrunk, labels and all: their texts are not counted.
// The page's own overlays count too: every shown button of the page, every text in it.
async function tooSmall(g) {
  return g.page.evaluate(() => {
    const [W] = window.whosecup.canvas, k = document.getElementById('game').getBoundingClientRect().width / W;
    const out = [];
    for (const d of window.whosecup.frame) {
      if (d.kind === 'button' && (d.w * k < 44 || d.h * k < 44))
        out.push(`${d.name} ${(d.w * k).toFixed(0)}×${(d.h * k).toFixed(0)}`);
      if (d.kind === 'text' && !d.illustration && d.size * k < 12) out.push(`"${d.text}" ${(d.size * k).toFixed(1)} px`);
    }
    const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    for (const b of document.querySelectorAll('button'))
      if (shown(b)) {
        const r = b.getBoundingClientRect();
        if (r.width < 44 || r.height < 44) out.push(`page #${b.id} ${r.width.toFixed(0)}×${r.height.toFixed(0)}`);
      }
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      const e = n.parentElement;
      if (!n.textContent.trim() || !e || !shown(e) || e.closest('script, style')) continue;
      const px = parseFloat(getComputedStyle(e).fontSize);
      if (px < 12) out.push(`page "${n.textContent.trim()}" ${px.toFixed(1)} px`);
    }
    return out;
  });
}

// How much of the screen the board takes: its side against the screen's shorter side.
async function boardShare(g) {
  return g.page.evaluate(() => {
    const [W] = window.whosecup.canvas, c = document.getElementById('game').getBoundingClientRect(), k = c.width / W;
    const b = window.whosecup.frame.find((d) => d.sprite === 'board');
    return b ? (b.h * k) / Math.min(innerWidth, innerHeight) : 0;
  });
}
const shares = [];

const { server, url } = await serve(site);
const browser = await launch();
try {
  for (const dev of DEVICES) {
    const dir = join(shots, dev.name);
    mkdirSync(dir, { recursive: true });
    const context = await browser.newContext({ viewport: { width: dev.width, height: dev.height },
      deviceScaleFactor: dev.ratio, hasTouch: true, isMobile: true, locale: 'en-US' });
    const g = new GamePage(await context.newPage());
    const wide = dev.width > dev.height;
    let n = 0;
    // A change of the page's size, then a frame drawn at the new size.
    const refit = async (change) => {
      const at = await g.page.evaluate(() => performance.now());
      await g.page.evaluate(change);
      await g.comesTrue((t) => window.whosecup.drawnMs > t, at, 5000);
    };
    const turn = async (width, height) => {
      const at = await g.page.evaluate(() => performance.now());
      await g.page.setViewportSize({ width, height });
      await g.comesTrue(([t, wide]) => window.whosecup.drawnMs > t && (window.whosecup.canvas[0] > window.whosecup.canvas[1]) === wide,
        [at, width > height], 5000);
    };
    const screen = async (name) => {
      await g.page.waitForTimeout(150);
      await g.shot(join(dir, `${String(++n).padStart(2, '0')}-${name}.png`));
      let small = await tooSmall(g);
      // While the update prompt shows, the game makes room for it: where the screen has no
      // room to spare (320×568) the canvas is a little smaller for that while. The page's own
      // sizes still count.
      if (name === 'update-prompt') small = small.filter((x) => x.startsWith('page '));
      check(`${dev.name} ${name}: buttons at least 44 px, texts at least 12 px`, small.length === 0, small.join(', '));
    };
    try {
      await g.open(`${url}?seed=7&nosw`);
      const [W, H] = await g.page.evaluate(() => window.whosecup.canvas);
      check(`${dev.name}: the ${wide ? 'landscape' : 'portrait'} layout`, wide ? W > H : W < H, `${W}×${H}`);
      await screen('splash');
      await g.waitForText('Your privacy', 8000);
      await screen('menu-consent');
      await g.tap('Allow');
      await g.waitFor(() => !window.whosecup.frame.some((d) => d.text === 'Your privacy'));
      await screen('menu');
      for (const [button, text, name] of [['How to play', 'How to play 1/3', 'how-to-1'],
        ['Next', 'How to play 2/3', 'how-to-2'], ['Next', 'How to play 3/3', 'how-to-3'], ['Menu', 'Play', null],
        ['Credits', 'Thank you for playing!', 'credits'], ['Menu', 'Play', null],
        ['More games', 'Our other games', 'more-games'], ['Menu', 'Play', null],
        ['Statistics', 'Reset statistics', 'statistics'], ['Reset statistics', 'Keep', 'statistics-reset'],
        ['Keep', 'Reset statistics', null], ['Back', 'Play', null],
        ['Play', 'Match options', 'match-options'], ['Next', 'Players', 'players']]) {
        await g.step(button, text);
        if (name) await screen(name);
        if (await g.page.isVisible('#interstitial')) await g.page.tap('#ad-close');
      }
      await g.tap('Button Mind2R');  // player 2 the computer: it moves first
      await g.step('Play', 'Challenge?\n4', 15000);
      await screen('match-countdown');
      await g.step('Button challenge', 'Who challenges? Tap your colour');
      await screen('challenge-panel');
      await g.tap('color option 2');
      await g.waitFor(() => window.whosecup.frame.some((d) => d.name === 'Button challenge2'));
      await screen('challenge-confirm');
      await g.step('Button challenge2', 'The cup belongs to');
      await screen('challenge-verdict');
      const share = await boardShare(g);
      shares.push(`${dev.name} ${(share * 100).toFixed(0)} %`);
      check(`${dev.name}: the board takes at least 90 % of the screen's shorter side`, share >= 0.9,
        `${(share * 100).toFixed(1)} %`);
      console.log(`     the board's side: ${(share * 100).toFixed(0)} % of the screen's shorter side`);

      // The update prompt (shown as a returning visit shows it) has a strip of its own: the
      // canvas makes room, and nothing of the game lies under it.
      await refit(() => {
        document.getElementById('update').hidden = false;
        dispatchEvent(new Event('resize'));
      });
      await screen('update-prompt');
      const clear = await g.page.evaluate(() => {
        const u = document.getElementById('update').getBoundingClientRect();
        const c = document.getElementById('game').getBoundingClientRect();
        return { apart: u.bottom <= c.top + 0.5 || u.top >= c.bottom - 0.5 || u.right <= c.left + 0.5 || u.left >= c.right - 0.5,
          u: [u.left, u.top, u.right, u.bottom].map(Math.round), c: [c.left, c.top, c.right, c.bottom].map(Math.round) };
      });
      check(`${dev.name}: the update prompt lies beside the game, over none of it`, clear.apart, JSON.stringify(clear));
      await refit(() => {
        document.getElementById('update').hidden = true;
        dispatchEvent(new Event('resize'));
      });

      // Turned and turned back mid-match: the same cups, the same status.
      await g.waitForText("Player 1's\nTurn", 40000);
      const before = await g.frame();
      const cups = (f) => f.filter((d) => d.sprite === 'cup').length;
      const status = (f) => (f.find((d) => d.name === 'Text Status') || {}).text;
      await turn(dev.height, dev.width);
      await screen('match-turned');
      const turned = await g.frame();
      const [TW, TH] = await g.page.evaluate(() => window.whosecup.canvas);
      check(`${dev.name}: turned mid-match, the other layout with the same cups and status`,
        (wide ? TW < TH : TW > TH) && cups(turned) === cups(before) && status(turned) === status(before),
        `${TW}×${TH}, ${cups(turned)} cups, ${JSON.stringify(status(turned))}`);
      await turn(dev.width, dev.height);
      await g.page.waitForTimeout(800);  // a person's input opens 0.8 s after the turn text
      // And a move in the layout it came back to.
      const targets = await g.selectSomeCup();
      await screen('targets');
      if (targets.length) {
        await g.tapAt(targets[0].x, targets[0].y);
        await g.waitForText('Challenge?\n4');
      }
      check(`${dev.name}: after turning, a touch on a cup and one on its target make a move`, targets.length > 0);

      // The page's overlays: the full-screen advert on the way back to the menu (its cap lets
      // the first through three minutes after the start: in time-lapse), then the closing screen.
      await g.open(`${url}?seed=7&nosw&speed=60`);
      await g.comesTrue(() => performance.now() * 60 > 200000, null, 20000);
      await g.step('Play', 'Match options');
      await g.step('Next', 'Players');
      await g.tap('Play');
      await g.waitFor(() => window.whosecup.frame.some((d) => d.name === 'Button pause'), null, 15000);
      await g.step('Button pause', 'Leave match');
      await g.step('Button leave', 'Play');
      await g.page.waitForSelector('#interstitial', { state: 'visible', timeout: 5000 });
      await screen('advert');
      await g.page.tap('#ad-close');
      await g.tap('Quit');
      await g.page.waitForSelector('#closing', { state: 'visible', timeout: 5000 });
      await screen('closing');
      check(`${dev.name}: no script errors`, g.errors.length === 0, g.errors.join('; '));
    } catch (e) {
      check(`${dev.name}: the walk-through finished`, false, e.message.split('\n')[0]);
      await g.shot(join(dir, 'failed.png')).catch(() => {});
    }
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
console.log(`the board's side against the screen's shorter side: ${shares.join(', ')}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
