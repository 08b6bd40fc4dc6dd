// Figures of the browser build: bytes the page loads (compressed), its first frame after
// page start, and main-thread time while the match waits for a touch, on a phone of the
// given size (412×915 unless told).
// Usage: node measure.mjs SITE_DIR [RUNS] [WIDTHxHEIGHT]
import { serve } from './serve.mjs';
import { GamePage, PHONE, launch } from './driver.mjs';

const [site, runsArg = '7', size] = process.argv.slice(2);
const runs = Number(runsArg);
const [width, height] = size ? size.split('x').map(Number) : [PHONE.viewport.width, PHONE.viewport.height];
const phone = { ...PHONE, viewport: { width, height } };
const { server, url, sent } = await serve(site);
const browser = await launch();
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];

// Every run a fresh profile: a first visit, nothing cached, no service worker yet.
const first = [];
let files;
for (let i = 0; i < runs; ++i) {
  sent.length = 0;
  const context = await browser.newContext(phone);
  const g = new GamePage(await context.newPage());
  await g.open(`${url}?seed=7&nosw`);
  first.push((await g.state()).firstFrameMs);
  files = new Map(sent.map((s) => [s.path, s.bytes]));
  await context.close();
}

// Idle: a screen is up and nobody touches it; main-thread task time over ten seconds.
const context = await browser.newContext(phone);
const g = new GamePage(await context.newPage());
const cdp = await context.newCDPSession(g.page);
await cdp.send('Performance.enable');
const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
const seconds = 10;
async function idle(label) {
  await g.page.waitForTimeout(1000);
  // The frame counter is read outside the measured span: reading the page's state is a task
  // of the measuring, not of the game.
  const t0 = (await g.state()).ticks, a = await metric();
  await g.page.waitForTimeout(seconds * 1000);
  const b = await metric(), t1 = (await g.state()).ticks;
  const busy = b.TaskDuration - a.TaskDuration;
  return `idle main thread, ${label}: ${((busy / (b.Timestamp - a.Timestamp)) * 100).toFixed(2)}% ` +
    `(${(busy * 1000).toFixed(1)} ms in ${seconds} s, ${t1 - t0} frames)`;
}
await g.open(`${url}?seed=7&nosw`);
await g.waitForText('Play', 8000);
const idleMenu = await idle('menu with the consent panel');
await g.tap('Allow');
await g.tap('Play');
await g.waitForText('Match options');
await g.tap('Next');
await g.waitForText('Players');
await g.tap('Play');
await g.waitFor(() => window.whosecup.frame.some((d) => d.sprite === 'cup'), null, 8000);
const idleMatch = await idle('match waiting for a move');

const total = [...files.values()].reduce((n, v) => n + v, 0);
console.log('files loaded (gzip):');
for (const [p, n] of files) console.log(`  ${p.padEnd(28)} ${(n / 1024).toFixed(1)} KB`);
console.log(`total: ${(total / 1024).toFixed(1)} KB`);
console.log(`first frame after page start: median ${median(first).toFixed(0)} ms, range ${Math.min(...first).toFixed(0)}–${Math.max(...first).toFixed(0)} ms over ${runs} first visits`);
console.log(idleMenu);
console.log(idleMatch);
await browser.close();
server.close();
