// The update test: a player visits the page, a new build with a visible change goes up on
// the same host, and the player comes back. On that visit the page, started from the old
// build's cache, says "A new version is ready"; a tap on it, or the next start, shows the
// new build. Played against two hosts: this folder's server, which has the browser
// revalidate every file, and the one `make serve` runs (python3 -m http.server), whose
// month-old files the browser keeps without asking. Then a host without the service
// worker: the page runs without it and reports no error. On the revalidating host a third
// build follows that changes the program alone: coming back fetches the program, the page and
// the worker, and nothing else.
// Usage: node update.test.mjs SITE_DIR WORK_DIR
import { createHash } from 'node:crypto';
import { execFileSync, spawn } from 'node:child_process';
import { cpSync, readFileSync, readdirSync, rmSync, statSync, utimesSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from './serve.mjs';
import { GamePage, PHONE, launch } from './driver.mjs';

const [site, work = 'web-update'] = process.argv.slice(2);
const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
let passed = 0, failed = 0;
function check(what, ok, detail = '') {
  if (ok) ++passed; else ++failed;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
}

// The second build: the same files but for the page's background colour, and the service
// worker made for them the way the build makes it.
const OLD = 'rgb(26, 28, 36)', NEW = 'rgb(36, 64, 26)';
rmSync(work, { recursive: true, force: true });
const second = join(work, 'second');
cpSync(site, second, { recursive: true });
const page = join(second, 'index.html');
// The built page's style is written without spaces.
writeFileSync(page, readFileSync(page, 'utf8').replace(/(html, ?body ?\{[^}]*background: ?)#1a1c24/, '$1#24401a'));
execFileSync('bash', [join(repo, 'scripts', 'web-worker.sh'), second], { stdio: 'ignore' });

// The third build: the second with another program (the same code with a custom section of
// its own at the end, which the engine skips), under its own hashed name, as the build names it.
const third = join(work, 'third');
cpSync(second, third, { recursive: true });
const oldProgram = readdirSync(third).find((f) => /^whosecup\.[0-9a-f]{10}\.wasm$/.test(f));
const note = Buffer.from('update-test');
const program = Buffer.concat([readFileSync(join(third, oldProgram)), Buffer.from([0, note.length + 1, note.length]), note]);
const newProgram = `whosecup.${createHash('sha256').update(program).digest('hex').slice(0, 10)}.wasm`;
rmSync(join(third, oldProgram));
rmSync(join(third, `${oldProgram}.gz`), { force: true });
writeFileSync(join(third, newProgram), program);
const thirdPage = join(third, 'index.html');
writeFileSync(thirdPage, readFileSync(thirdPage, 'utf8').replaceAll(oldProgram, newProgram));
rmSync(`${thirdPage}.gz`, { force: true });
execFileSync('bash', [join(repo, 'scripts', 'web-worker.sh'), third], { stdio: 'ignore' });

function setAge(dir, days) {
  const t = Date.now() / 1000 - days * 86400;
  for (const name of readdirSync(dir)) {
    const p = join(dir, name);
    if (statSync(p).isDirectory()) setAge(p, days);
    utimesSync(p, t, t);
  }
}
// The host's folder: the first build, then the second copied over it.
function publish(from, to, ageDays) {
  rmSync(to, { recursive: true, force: true });
  cpSync(from, to, { recursive: true });
  if (ageDays) setAge(to, ageDays);
}

async function freePort() {
  const s = createServer();
  await new Promise((r) => s.listen(0, '127.0.0.1', r));
  const { port } = s.address();
  await new Promise((r) => s.close(r));
  return port;
}
// `make serve`'s server on a folder.
async function pythonServer(dir) {
  const port = await freePort();
  const proc = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir],
    { stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try { if ((await fetch(url)).ok) break; } catch { /* not up yet */ }
    await new Promise((r) => setTimeout(r, 50));
  }
  return { url, close: () => proc.kill() };
}

const background = (g) => g.page.evaluate(() => getComputedStyle(document.body).backgroundColor);

const browser = await launch();
try {
  for (const host of ['revalidating', 'make serve']) {
    const dir = join(work, host.replace(' ', '-'));
    publish(site, dir, host === 'make serve' ? 30 : 0);
    const server = host === 'make serve' ? await pythonServer(dir) : await serve(dir).then((s) => ({
      url: s.url, sent: s.sent, close: () => s.server.close() }));
    const context = await browser.newContext(PHONE);
    try {
      // First visit: the service worker takes the build.
      let g = new GamePage(await context.newPage());
      await g.open(`${server.url}?seed=7`);
      await g.page.evaluate(() => navigator.serviceWorker.ready);
      await g.waitFor(() => !!navigator.serviceWorker.controller);
      check(`${host}: the first visit shows the first build`, (await background(g)) === OLD);
      await g.page.close();

      // The second build goes up; the player comes back.
      publish(second, dir, 0);
      g = new GamePage(await context.newPage());
      await g.open(`${server.url}?seed=7`);
      check(`${host}: the visit after the update starts from the cache, the first build`, (await background(g)) === OLD);
      let prompted = true;
      await g.page.waitForSelector('#update', { state: 'visible', timeout: 15000 }).catch(() => { prompted = false; });
      check(`${host}: the page says "A new version is ready"`, prompted &&
        (await g.page.textContent('#update')).startsWith('A new version is ready'));
      await g.shot(join(work, `${host.replace(' ', '-')}-prompt.png`));
      if (prompted) {
        await g.page.tap('#update');
        await g.page.waitForFunction(() => window.whosecup && window.whosecup.frames > 0);
        check(`${host}: a tap on it shows the second build`, (await background(g)) === NEW, await background(g));
      }
      await g.page.close();

      // The next start without the prompt's help.
      g = new GamePage(await context.newPage());
      await g.open(`${server.url}?seed=7`);
      check(`${host}: the next start shows the second build`, (await background(g)) === NEW, await background(g));
      await g.page.waitForTimeout(500);
      check(`${host}: no prompt once the second build runs`, !(await g.page.isVisible('#update')));
      check(`${host}: no script errors`, g.errors.length === 0, g.errors.join('; '));

      if (server.sent) {
        // The program alone changes: the return visit and the new worker's install fetch the
        // worker, the page and the program; the script comes from the old build's cache.
        await g.page.close();
        publish(third, dir, 0);
        server.sent.length = 0;
        g = new GamePage(await context.newPage());
        await g.open(`${server.url}?seed=7`);
        await g.page.waitForSelector('#update', { state: 'visible', timeout: 15000 }).catch(() => {});
        await g.page.waitForTimeout(300);
        const fetched = server.sent.filter((f) => f.status === 200).map((f) => f.path).sort();
        const list = server.sent.map((f) => `${f.path} ${f.status === 304 ? '304' : (f.bytes / 1024).toFixed(1)}`).join(', ');
        check(`${host}: an update of the program alone fetches the program, the page and the worker, nothing else`,
          fetched.join() === ['/index.html', `/${newProgram}`, '/sw.js'].sort().join(), list);
        await g.page.tap('#update');
        await g.page.waitForFunction(() => window.whosecup && window.whosecup.frames > 0);
        check(`${host}: after the prompt the new program runs`,
          (await g.page.evaluate(() => Module.w)) === newProgram, await g.page.evaluate(() => Module.w));
      }
    } finally {
      await context.close();
      server.close();
    }
  }

  // A host without the service worker: the registration fails, quietly.
  {
    const dir = join(work, 'no-worker');
    publish(site, dir, 0);
    rmSync(join(dir, 'sw.js'));
    const s = await serve(dir);
    const context = await browser.newContext(PHONE);
    const g = new GamePage(await context.newPage());
    await g.open(`${s.url}?seed=7`);
    await g.page.waitForTimeout(1000);
    check('without its service worker the page runs and reports no error',
      (await g.texts()).includes('Whose Cup?') && g.errors.length === 0, g.errors.join('; '));
    await context.close();
    s.server.close();
  }
} catch (e) {
  check('the run finished', false, e.message.split('\n')[0]);
} finally {
  await browser.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
