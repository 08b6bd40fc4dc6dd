// Every screen on four devices: a 390×844 and a 412×915 phone, a 1024×768 tablet lying on
// the table and an 844×390 phone on its side. On each screen a screenshot, and every
// button at least 44 CSS pixels each way and every text at least 12; in the match the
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
  { name: 'phone-412x915', width: 412, height: 915, ratio: 2.625 },
  { name: 'tablet-1024x768', width: 1024, height: 768, ratio: 2 },
  { name: 'phone-844x390', width: 844, height: 390, ratio: 3 },
];

// The shown buttons and texts smaller than a finger or an eye can use, in CSS pixels. The
// rules pages' pictures show the match shrunk, labels and all: their texts are not counted.
async function tooSmall(g) {
  return g.page.evaluate(() => {
    const [W] = window.whosecup.canvas, k = document.getElementById('game').getBoundingClientRect().width / W;
    const out = [];
    for (const d of window.whosecup.frame) {
      if (d.kind === 'button' && (d.w * k < 44 || d.h * k < 44))
        out.push(`${d.name} ${(d.w * k).toFixed(0)}×${(d.h * k).toFixed(0)}`);
      if (d.kind === 'text' && !d.illustration && d.size * k < 12) out.push(`"${d.text}" ${(d.size * k).toFixed(1)} px`);
    }
    return out;
  });
}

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
    const screen = async (name) => {
      await g.page.waitForTimeout(150);
      await g.shot(join(dir, `${String(++n).padStart(2, '0')}-${name}.png`));
      const small = await tooSmall(g);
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

      // Turned and turned back mid-match: the same cups, the same status.
      await g.waitForText("Player 1's\nTurn", 40000);
      const before = await g.frame();
      const cups = (f) => f.filter((d) => d.sprite === 'cup').length;
      const status = (f) => (f.find((d) => d.name === 'Text Status') || {}).text;
      await g.page.setViewportSize({ width: dev.height, height: dev.width });
      await g.page.waitForTimeout(300);
      await screen('match-turned');
      const turned = await g.frame();
      const [TW, TH] = await g.page.evaluate(() => window.whosecup.canvas);
      check(`${dev.name}: turned mid-match, the other layout with the same cups and status`,
        (wide ? TW < TH : TW > TH) && cups(turned) === cups(before) && status(turned) === status(before),
        `${TW}×${TH}, ${cups(turned)} cups, ${JSON.stringify(status(turned))}`);
      await g.page.setViewportSize({ width: dev.width, height: dev.height });
      await g.page.waitForTimeout(800);  // a person's input opens 0.8 s after the turn text
      // And a move in the layout it came back to.
      const targets = await g.selectSomeCup();
      await screen('targets');
      if (targets.length) {
        await g.tapAt(targets[0].x, targets[0].y);
        await g.waitForText('Challenge?\n4');
      }
      check(`${dev.name}: after turning, a touch on a cup and one on its target make a move`, targets.length > 0);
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
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
