// A slow double tap on every button that changes the screen, as a table: the second tap at the
// same place 200, 300, 400 and 500 ms after the first. Under 400 ms it presses nothing on the
// screen the first tap opened (the tap guard holds that place for 400 ms after a change); at
// 500 ms it is a tap of its own.
// Usage: node taps.test.mjs SITE_DIR
import { serve } from './serve.mjs';
import { GamePage, PHONE, launch } from './driver.mjs';

const [site] = process.argv.slice(2);
let passed = 0, failed = 0;
function check(what, ok, detail = '') {
  if (ok) ++passed; else ++failed;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
}

// From the menu (consent answered), the taps that reach the screen, the button, what its
// screen shows.
const BUTTONS = [
  { reach: [], button: 'Play', opens: 'Match options' },
  { reach: [], button: 'How to play', opens: 'How to play 1/3' },
  { reach: [], button: 'Credits', opens: 'Thank you for playing!' },
  { reach: [], button: 'More games', opens: 'Our other games' },
  { reach: ['Play'], button: 'Next', opens: 'Players' },
  { reach: ['Play'], button: 'Menu', opens: 'Play' },
  { reach: ['How to play'], button: 'Next', opens: 'How to play 2/3' },
  { reach: ['How to play', 'Next'], button: 'Next', opens: 'How to play 3/3' },
  { reach: ['How to play', 'Next'], button: 'Back', opens: 'How to play 1/3' },
  { reach: ['How to play', 'Next', 'Next'], button: 'Back', opens: 'How to play 2/3' },
  { reach: ['Credits'], button: 'Menu', opens: 'Play' },
];
const GAPS = [200, 300, 400, 500];
// What each step on the way shows (by button and step).
const SHOWS = { 'Play 0': 'Match options', 'How to play 0': 'How to play 1/3', 'Next 1': 'How to play 2/3',
  'Next 2': 'How to play 3/3', 'Credits 0': 'Thank you for playing!' };

const { server, url } = await serve(site);
const browser = await launch();
const context = await browser.newContext(PHONE);
await context.addInitScript(() => localStorage.setItem('whosecup.track', '1'));
const rows = [];
try {
  const main = await context.newPage();
  // "More games" opens a tab of its own (counted by the page as a link): closed at once, so
  // the game's tab stays in front and keeps drawing.
  context.on('page', (p) => { if (p !== main) p.close().catch(() => {}); });
  const g = new GamePage(main);
  for (const c of BUTTONS) {
    const row = [];
    for (const gap of GAPS) {
      await g.open(`${url}?seed=7&nosw`);
      await g.tapAt(540, 960);  // the splash goes at a touch
      await g.waitForText('Play', 8000);
      for (let i = 0; i < c.reach.length; ++i) await g.step(c.reach[i], SHOWS[`${c.reach[i]} ${i}`]);
      await g.settle();
      const p = await g.where(c.button);
      const before = await g.state();
      await g.page.touchscreen.tap(p.x, p.y);
      await g.page.waitForTimeout(gap);
      const ticks = (await g.state()).ticks;
      await g.page.touchscreen.tap(p.x, p.y);
      // The screen the first tap opened, then time for whatever the second would open: the
      // page has run a frame for it, and a screen it loads shows within that frame.
      await g.waitForText(c.opens).catch(() => {});
      await g.comesTrue((t) => window.whosecup.ticks > t, ticks, 3000);
      await g.page.waitForTimeout(300);
      const texts = await g.texts(), after = await g.state();
      const stayed = texts.includes(c.opens) && after.links.length === before.links.length && !after.quit;
      row.push(stayed ? 'stays' : 'pressed');
      // 400 ms between the taps is the edge itself (the screen changes a display refresh after
      // the first), so it is shown, not held to either side.
      if (gap < 400)
        check(`${c.button} (${c.reach.concat(c.button).join(' > ')}), second tap ${gap} ms later: presses nothing`, stayed,
          JSON.stringify(texts.slice(0, 3)));
    }
    rows.push(`| ${c.reach.concat(c.button).join(' > ').padEnd(30)} | ${row.map((r) => r.padEnd(7)).join(' | ')} |`);
  }
  check('no script errors', g.errors.length === 0, g.errors.join('; '));
} catch (e) {
  check('the run finished', false, e.message.split('\n')[0]);
} finally {
  await browser.close();
  server.close();
}
console.log(`| ${'button'.padEnd(30)} | ${GAPS.map((x) => `${x} ms`.padEnd(7)).join(' | ')} |`);
for (const r of rows) console.log(r);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
