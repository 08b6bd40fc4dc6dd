// Figures of the browser build: bytes the page loads (compressed), its first frame after
// page start, and main-thread time while the match waits for a touch.
// Usage: node measure.mjs SITE_DIR [RUNS]
import { serve } from './serve.mjs';
import { GamePage, PHONE, launch } from './driver.mjs';

const [site, runsArg = '7'] = process.argv.slice(2);
const runs = Number(runsArg);
const { server, url, sent } = await serve(site);
const browser = await launch();
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];

// Every run a fresh profile: a first visit, nothing cached, no service worker yet.
const first = [];
let files;
for (let i = 0; i < runs; ++i) {
  sent.length = 0;
  const context = await browser.newContext(PHONE);
  const g = new GamePage(await context.newPage());
  await g.open(`${url}?seed=7&nosw`);
  first.push((await g.state()).firstFrameMs);
  files = new Map(sent.map((s) => [s.path, s.bytes]));
  await context.close();
}

// Idle: the match is on screen and nobody touches it.
const context = await browser.newContext(PHONE);
const g = new GamePage(await context.newPage());
await g.open(`${url}?seed=7&nosw`);
await g.waitFor(() => window.whosecup.frame.some((d) => d.sprite === 'cup'), null, 8000);
await g.page.waitForTimeout(1000);
const cdp = await context.newCDPSession(g.page);
await cdp.send('Performance.enable');
const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
const a = await metric();
const ticks0 = (await g.state()).ticks;
const seconds = 10;
await g.page.waitForTimeout(seconds * 1000);
const b = await metric();
const ticks1 = (await g.state()).ticks;
const busy = b.TaskDuration - a.TaskDuration;

const total = [...files.values()].reduce((n, v) => n + v, 0);
console.log('files loaded (gzip):');
for (const [p, n] of files) console.log(`  ${p.padEnd(28)} ${(n / 1024).toFixed(1)} KB`);
console.log(`total: ${(total / 1024).toFixed(1)} KB`);
console.log(`first frame after page start: median ${median(first).toFixed(0)} ms, range ${Math.min(...first).toFixed(0)}–${Math.max(...first).toFixed(0)} ms over ${runs} first visits`);
console.log(`idle main thread: ${((busy / (b.Timestamp - a.Timestamp)) * 100).toFixed(2)}% (${(busy * 1000).toFixed(1)} ms in ${seconds} s, ${ticks1 - ticks0} frames)`);
await browser.close();
server.close();
