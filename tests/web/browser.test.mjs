// The browser test: the built page in chromium as a phone with touch, from the first visit
// to a match, then offline. Usage: node browser.test.mjs SITE_DIR SHOT_DIR
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from './serve.mjs';
import { GamePage, PHONE, launch } from './driver.mjs';

const [site, shots = 'web-shots'] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });
let passed = 0, failed = 0;
function check(what, ok, detail = '') {
  if (ok) ++passed; else ++failed;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
}

const { server, url, sent } = await serve(site);
const browser = await launch();
try {
  const context = await browser.newContext(PHONE);
  const g = new GamePage(await context.newPage());

  // ---- first visit: the splash screen, then the match it leads to
  await g.open(`${url}?seed=7`);
  check('splash shows the title', (await g.texts()).includes('Whose Cup?'));
  await g.shot(join(shots, '01-splash.png'));
  // Each file once: the service worker's copy of the build comes from the HTTP cache on a real host.
  const files = new Map(sent.map((s) => [s.path, s.bytes]));
  const bytes = [...files.values()].reduce((n, b) => n + b, 0);
  check('everything the page loads is at most 250 KB compressed', bytes <= 250 * 1024, `${(bytes / 1024).toFixed(1)} KB`);

  await g.waitFor(() => window.whosecup.frame.filter((d) => d.sprite === 'cup').length >= 6, null, 8000);
  check('the match shows the board and six cups', (await g.sprites('board')).length === 1 && (await g.sprites('cup')).length === 6);
  check('the match asks for the banner', (await g.state()).banners === 1 && await g.page.isVisible('#banner'));
  await g.shot(join(shots, '02-match.png'));

  // ---- waiting for a touch: no frames run at all
  await g.page.waitForTimeout(500);
  const before = (await g.state()).ticks;
  await g.page.waitForTimeout(1500);
  const after = (await g.state()).ticks;
  check('no frame runs while the match waits for a touch', after === before, `${after - before} frames in 1.5 s`);

  // ---- a tap on a cup reaches the engine and the page draws on
  const cups = await g.sprites('cup');
  await g.tapAt(cups[0].x, cups[0].y);
  await g.page.waitForTimeout(300);
  check('a tap runs a frame', (await g.state()).ticks > after);
  await g.shot(join(shots, '03-tap.png'));

  // ---- the service worker has the build: the page starts again without a network
  await g.page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await g.open(`${url}?seed=7`);
  check('offline, the page starts from the cache', (await g.texts()).includes('Whose Cup?'));
  await context.setOffline(false);

  check('no script errors on the page', g.errors.length === 0, g.errors.join('; '));
} catch (e) {
  check('the run finished', false, e.message.split('\n')[0]);
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
