// The page by keyboard alone, as a screen reader's user plays it: in chromium with a
// keyboard and no touch, Tab and Enter go from the consent panel through the menu and both
// settings screens into a match; the arrows and Enter make a whole move; C, 2 and Enter
// challenge it; P pauses and resumes. The polite live region outside the canvas says what
// happens: each focused button, the focused cell, the move, the countdown, the challenge
// and the verdict. A browser in German gets the game in German.
// Usage: node keys.test.mjs SITE_DIR SHOT_DIR
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from './serve.mjs';
import { GamePage, launch } from './driver.mjs';

const [site, shots = 'web-keys'] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });
let passed = 0, failed = 0;
function check(what, ok, detail = '') {
  if (ok) ++passed; else ++failed;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
}

const { server, url } = await serve(site);
const browser = await launch();
try {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, locale: 'en-US' });
  const g = new GamePage(await context.newPage());
  const page = g.page;
  let n = 0;
  const shot = (name) => g.shot(join(shots, `${String(++n).padStart(2, '0')}-${name}.png`));
  // What the live region holds now, and what the page said since the mark.
  const region = () => page.evaluate(() => document.getElementById('said').textContent);
  const said = () => page.evaluate(() => window.whosecup.said.slice());
  let mark = 0;
  const since = async () => (await said()).slice(mark);
  const waitSaid = async (text, timeout = 10000) => {
    await page.waitForFunction(([t, m]) => window.whosecup.said.slice(m).includes(t), [text, mark], { timeout })
      .catch(() => {});
    const got = await since();
    const at = got.indexOf(text);
    if (at >= 0) mark += at + 1;
    return at >= 0 ? true : got;
  };
  const press = async (key) => {
    await page.keyboard.press(key);
    await page.waitForTimeout(120);
  };
  // Tab until the focused button is the one captioned `caption` (at most 24 presses).
  const tabTo = async (caption) => {
    for (let i = 0; i < 24; ++i) {
      await press('Tab');
      const s = await said();
      if (s[s.length - 1] === caption) return true;
    }
    return false;
  };

  await g.open(`${url}?seed=11&nosw`);
  await g.waitForText('Your privacy', 8000);
  const roleOk = await page.evaluate(() => {
    const d = document.getElementById('said');
    return d && d.getAttribute('aria-live') === 'polite' && !d.closest('canvas');
  });
  check('a polite live region stands outside the canvas', roleOk);

  // ---- the consent panel: Tab reaches only its buttons, Enter presses
  await press('Tab');
  check('Tab on the consent panel focuses "Allow" first and says so', (await said()).slice(-1)[0] === 'Allow',
    JSON.stringify(await said()));
  const ring = async () => (await g.frame()).filter((d) => d.kind === 'rect' && d.name === 'Focus ring').length;
  check('the focused button has a visible ring', (await ring()) === 8, `${await ring()} bars`);
  await shot('consent-focus');
  await press('Tab');
  check('Shift-less Tab goes on to "Don\'t allow"', (await said()).slice(-1)[0] === "Don't allow");
  await press('Shift+Tab');
  await press('Enter');
  await page.waitForTimeout(300);
  const { consents } = await g.state();
  check('Enter presses the focused "Allow"', consents.length === 1 && consents[0].granted === true,
    JSON.stringify(consents));

  // ---- the menu, the two settings screens, into a match: keys only
  check('Tab reaches "Play" on the menu', await tabTo('Play'));
  await shot('menu-focus');
  await press('Enter');
  await g.waitForText('Match options', 5000);
  check('Tab reaches "Next" on the match options', await tabTo('Next'));
  await press('Enter');
  await g.waitForText('Players', 5000);
  check('Tab reaches "Play" on the players screen', await tabTo('Play'));
  await press('Space');
  await g.waitFor(() => window.whosecup.frame.filter((d) => d.sprite === 'cup').length >= 6, null, 8000);
  check('Space pressed "Play": the match shows its cups', true);
  await g.waitForText("Player 2's\nTurn", 5000);
  await page.waitForTimeout(1000);  // the board opens 0.8 s after the turn text
  mark = (await said()).length;

  // ---- a whole move by keys, heard in the live region
  await press('ArrowUp');
  const focusRing = async () => (await g.frame()).find((d) => d.kind === 'sprite' && d.name === 'Keyboard focus');
  check('an arrow shows the ring over a cell and says what is there', !!(await focusRing()) &&
    (await waitSaid('d1: a cup')) === true);
  await press('Enter');
  check('Enter selects the cup under the ring and says where it can go',
    (await waitSaid('d1 selected: it can move to b1, f1, c2, d2, e2')) === true, JSON.stringify(await since()));
  const targets = (await g.sprites('marker_green')).length;
  check('the selection shows its targets', targets > 0, `${targets}`);
  await press('ArrowUp');
  check('the ring moves to d2', (await waitSaid('d2: move here')) === true, JSON.stringify(await since()));
  await shot('ring-on-target');
  await press('Enter');
  check('Enter there moves the cup, and the live region says so',
    (await waitSaid('Player 2 moved a cup from d1 to d2')) === true, JSON.stringify(await since()));
  check("the countdown's start is said", (await waitSaid('Challenge?\n4')) === true);
  check('the live region holds the latest texts', (await region()).includes('Challenge?\n4'), await region());

  // ---- a challenge by keys, with a pick and a confirm: what the reader hears of it
  await press('c');
  check('C presses "Button challenge": the panel opens and is said',
    (await waitSaid("Player 2's move is challenged. Who challenges? Pick your colour")) === true,
    JSON.stringify(await since()));
  await press('2');
  await press('Enter');
  check('2 and Enter pick and confirm: the owner is said at the verdict',
    (await waitSaid('The cup belongs to Player 2', 12000)) === true, JSON.stringify(await since()));
  await shot('verdict');
  check('the verdict is said: the challenger sits out', (await waitSaid('Player 1 sits out the next turn', 8000)) === true,
    JSON.stringify(await since()));

  // ---- P pauses and resumes
  await page.waitForTimeout(500);
  await press('p');
  await g.waitForText('Leave match', 3000);
  check('P opens the pause panel', true);
  check('Tab on the pause panel goes to its buttons', await tabTo('Resume'));
  await shot('pause-focus');
  await press('p');
  await page.waitForTimeout(300);
  check('P again closes it', !(await g.texts()).includes('Leave match'));
  check('no error on the page', g.errors.length === 0, g.errors.join('; '));

  // ---- A browser in German: the page fetches the German texts and shows the menu in them.
  const de = new GamePage(await (await browser.newContext({ viewport: { width: 540, height: 960 },
    locale: 'de-DE' })).newPage());
  const packs = [];
  de.page.on('request', (r) => { if (/lang-\w+\.bin$/.test(r.url())) packs.push(r.url().replace(/.*\//, '')); });
  await de.open(`${url}?seed=11&nosw`);
  const german = await de.waitForText('Spielen', 8000).then(() => true, () => false);
  check('a German browser gets the menu in German, from the German pack alone', german &&
    JSON.stringify(packs) === '["lang-de.bin"]', JSON.stringify([packs, (await de.texts()).slice(0, 6)]));
  check('no error on the German page', de.errors.length === 0, de.errors.join('; '));
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
