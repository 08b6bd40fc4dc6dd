// Two pages in one chromium play one room of the match server: the first creates it from
// the menu ("Play online", both options screens), the second opens the address the first
// shows and is in the room at once; a move on the second, a challenge of it on the first,
// and the verdict on both, all through the server.
// Usage: node online.test.mjs SITE SERVER SHOTS
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { GamePage, PHONE, launch } from './driver.mjs';

const [site, serverProgram, shots] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });
let failed = 0;
function check(what, ok, detail = '') {
  console.log(`${ok ? 'ok' : 'FAIL'} - ${what}${ok || !detail ? '' : `: ${detail}`}`);
  if (!ok) failed++;
}

// The server on a free loopback port, its clock four times as fast so the countdowns pass quickly.
const server = spawn(serverProgram, ['--bind', '127.0.0.1', '--port', '0', '--web', site, '--speed', '4'],
  { stdio: ['ignore', 'pipe', 'inherit'] });
const port = await new Promise((resolve, reject) => {
  createInterface({ input: server.stdout }).once('line', (line) => {
    const m = /127\.0\.0\.1:(\d+)/.exec(line);
    if (m) resolve(Number(m[1])); else reject(new Error(line));
  });
  server.once('exit', (code) => reject(new Error(`the server ended: ${code}`)));
});
const url = `http://127.0.0.1:${port}/`;

const browser = await launch();
try {
  const a = new GamePage(await (await browser.newContext(PHONE)).newPage());
  const b = new GamePage(await (await browser.newContext(PHONE)).newPage());
  const texts = async (g) => g.texts();

  // ---- the first page makes a room with the options screens' choices
  await a.open(`${url}?seed=3`);
  await a.waitForText('Your privacy', 8000);
  await a.tap('Allow');
  await a.step('Play online', 'Create a room');
  await a.step('Create a room', 'Cups for each player');
  await a.step('Next', 'Players');
  await a.step('Create room', /^[A-HJKMNP-Z2-9]{5}$/);
  const code = (await a.frame()).find((d) => d.name === 'Text room code').text;
  const link = (await a.frame()).find((d) => d.name === 'Text room link').text;
  check('the room shows its code and the address to share', link === `${url}#room=${code}`, `${code} ${link}`);
  await a.waitForText('Waiting for Player 2');
  await a.shot(join(shots, '1-room.png'));

  // ---- the second page opens that address: straight into the room, the match starts on both
  await b.open(link);
  await b.waitForText("Player 2's\nTurn", 10000);
  await a.waitForText("Player 2's\nTurn", 10000);
  check('each page says whose seats are its own', (await texts(a)).includes('You are Player 1') &&
    (await texts(b)).includes('You are Player 2'));
  await b.shot(join(shots, '2-joined.png'));

  // ---- a move on the second page (seat 3 plays from the bottom row): one of its own cups
  const cups = await b.sprites('cup');
  const bottom = Math.max(...cups.map((c) => c.y));
  const mine = cups.filter((c) => Math.abs(c.y - bottom) < 1);
  await b.tapAt(mine[0].x, mine[0].y);
  await b.waitFor(() => window.whosecup.frame.some((d) => d.sprite === 'marker_green'));
  const [target] = await b.sprites('marker_green');
  await b.tapAt(target.x, target.y);
  await a.waitForText('Challenge?\n4', 5000).catch(() => {});
  await a.waitFor(() => window.whosecup.frame.some((d) => d.name === 'Button challenge'));
  // Once the cup has travelled there.
  const moved = await a.waitFor((t) => window.whosecup.frame.some((d) => d.sprite === 'cup' &&
    Math.abs(d.x - t.x) < 2 && Math.abs(d.y - t.y) < 2), { x: target.x, y: target.y }, 5000).then(() => true, () => false);
  check('the first page shows the move where the second made it', moved);

  // ---- the first page challenges it: its seat is picked for it, it confirms; the verdict on both
  await a.tap('Button challenge');
  await a.waitFor(() => window.whosecup.frame.some((d) => d.name === 'Button challenge2'));
  await a.tap('Button challenge2');
  await a.waitForText('The cup belongs to', 8000);
  await a.waitForText('Player 1 sits out the next turn', 15000);
  await b.waitForText('Player 1 sits out the next turn', 15000);
  check('the verdict reaches both pages', true);
  await a.shot(join(shots, '3-verdict.png'));
  check('no script error on either page', a.errors.length === 0 && b.errors.length === 0,
    JSON.stringify([...a.errors, ...b.errors]));
} catch (e) {
  console.log(`FAIL - ${e.message}`);
  failed++;
} finally {
  await browser.close();
  server.kill('SIGTERM');
}
console.log(failed ? `${failed} failed` : 'all passed');
process.exit(failed ? 1 : 0);
