// The browser test: the built page in chromium as a phone with touch (pixel ratio 2), from
// the first visit through the menu, the consent panel, both settings screens and a match,
// pausing it, a reload mid-match and continuing it, then a reload, quitting, and a start
// without a network.
// Usage: node browser.test.mjs SITE_DIR SHOT_DIR
import { mkdirSync, readFileSync, statSync } from 'node:fs';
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
  let n = 0;
  const shot = (name, on = g) => on.shot(join(shots, `${String(++n).padStart(2, '0')}-${name}.png`));

  // ---- a first visit as a person makes it (the plain address), the service worker's install
  // included: what came over the wire, and the first frame's pixels where the logo is drawn
  {
    const first = await browser.newContext(PHONE);
    const v = new GamePage(await first.newPage());
    await v.page.addInitScript(() => {
      // The first frame's pixels under the logo: how many are the red of its question mark.
      window.whosecup = { onFrame(canvas) {
        const w = window.whosecup;
        if (w.logoRed !== undefined) return;
        const logo = w.frame.find((d) => d.sprite === 'logo');
        if (!logo) { w.logoRed = -1; return; }
        const k = canvas.width / w.canvas[0];
        const [ox, oy] = w.origin;
        const x = Math.round((logo.x - ox - logo.w / 2) * k), y = Math.round((logo.y - oy - logo.h / 2) * k);
        const side = Math.round(logo.w * k), px = canvas.getContext('2d').getImageData(x, y, side, side).data;
        let red = 0;
        for (let i = 0; i < px.length; i += 4)
          if (Math.abs(px[i] - 0xe5) + Math.abs(px[i + 1] - 0x53) + Math.abs(px[i + 2] - 0x3d) < 60) ++red;
        w.logoRed = red / (side * side);
      } };
    });
    sent.length = 0;
    await v.open(url);
    await v.page.evaluate(() => navigator.serviceWorker.ready);
    await v.waitFor(() => !!navigator.serviceWorker.controller);
    await v.page.waitForTimeout(500);
    const bytes = sent.reduce((a, b) => a + b.bytes, 0);
    const list = sent.map((f) => `${f.path} ${f.status === 304 ? '304' : (f.bytes / 1024).toFixed(1)}`).join(', ');
    // One download: the worker's install fetches nothing the page has not just loaded (the
    // page, its script and program, the worker itself, no more than their compressed sizes and a
    // revalidation of the page). The bytes are printed against the goal of 70 KB, which the game's
    // program has outgrown (its computer levels and screens), and none of online play comes.
    const gz = (f) => statSync(join(site, `${f}.gz`)).size;
    const page = readFileSync(join(site, 'index.html'), 'utf8');
    const [script, program] = [/'(whosecup\.[0-9a-f]{10}\.js)'/, /'(whosecup\.[0-9a-f]{10}\.wasm)'/].map((r) => r.exec(page)[1]);
    const once = gz('index.html') + gz(script) + gz(program) + gz('sw.js');
    console.log(`     a first visit transfers ${(bytes / 1024).toFixed(1)} KB (the goal: 70 KB; the page, script, program and worker: ${(once / 1024).toFixed(1)} KB)`);
    check('a first visit, the service worker\'s install included, loads each of its files once and nothing of online play',
      bytes <= once + 512 && !sent.some((f) => f.path.includes('online')), `${(bytes / 1024).toFixed(1)} KB: ${list}`);
    const bodies = sent.filter((f) => f.status === 200).map((f) => f.path);
    check('each file comes once, and no icon comes at all', new Set(bodies).size === bodies.length &&
      !bodies.some((f) => f.startsWith('/icons/')), list);
    const red = await v.page.evaluate(() => window.whosecup.logoRed);
    check('the first frame drawn shows the logo itself (its red question mark), not a stand-in',
      red > 0.02 && (await v.state()).frames >= 1, `${(red * 100).toFixed(1)} % of its box red`);
    await first.close();
  }

  // ---- first visit: splash, then the menu with the consent panel
  await g.open(`${url}?seed=7`);
  check('splash shows the title', (await g.texts()).includes('Whose Cup?'));
  await shot('splash');

  // The canvas: the whole screen (the layout's canvas with the room beside it), in device pixels.
  const fits = async () => g.page.evaluate(() => {
    const c = document.getElementById('game'), r = c.getBoundingClientRect();
    return { w: r.width, h: r.height, left: r.left, top: r.top, vw: innerWidth, vh: innerHeight,
      dw: c.width, dh: c.height, scrollable: document.scrollingElement.scrollHeight > innerHeight };
  });
  for (const [vw, vh] of [[412, 915], [915, 412]]) {
    await g.page.setViewportSize({ width: vw, height: vh });
    await g.page.waitForTimeout(100);
    const f = await fits();
    const [W, H] = await g.page.evaluate(() => window.whosecup.canvas);
    check(`${vw}×${vh}: the canvas fills the screen, in the layout's shape (the splash has both), twice as many device pixels, no scrolling`,
      f.vw - f.w < 1 && f.vh - f.h < 1 && f.w <= f.vw && f.h <= f.vh && (W > H) === (vw > vh) &&
      f.dw === Math.round(f.w * 2) && f.dh === Math.round(f.h * 2) && !f.scrollable, JSON.stringify({ ...f, W, H }));
    await shot(vw > vh ? 'landscape' : 'portrait');
  }
  await g.page.setViewportSize(PHONE.viewport);

  await g.waitForText('Your privacy', 8000);
  check('the menu opens with the consent panel', (await g.texts()).includes('Play'));
  await shot('menu-consent');

  // ---- waiting for a touch: no frame runs at all
  await g.page.waitForTimeout(300);
  const t0 = (await g.state()).ticks;
  await g.page.waitForTimeout(1500);
  const t1 = (await g.state()).ticks;
  check('no frame runs while the menu waits for a touch', t1 === t0, `${t1 - t0} frames in 1.5 s`);

  const audio = () => g.page.evaluate(() => window.whosecup.audioState());
  check('no audio is started before the first touch', (await audio()) === 'none', await audio());
  const before = Date.now();
  await g.tap('Allow');
  await g.waitFor(() => !window.whosecup.frame.some((d) => d.text === 'Your privacy'));
  const { consents } = await g.state();
  check('Allow hands the SDK ("pas", true, now)', consents.length === 1 && consents[0].kind === 'pas' &&
    consents[0].granted === true && consents[0].millis >= before - 1000 && consents[0].millis <= Date.now() + 1000,
    JSON.stringify(consents));
  await shot('menu');
  check('the first touch starts the audio', (await audio()) !== 'none', await audio());
  await g.page.waitForTimeout(1300);
  check('a second of silence suspends it again', (await audio()) === 'suspended', await audio());

  // ---- match options, players, the match
  await g.step('Play', 'Match options');
  await g.tap('6 cups');
  await g.page.waitForTimeout(200);
  await shot('setting-1');
  await g.step('Next', 'Players');
  // Player 1's swatch: the first "color" drawn (the screen's upper row).
  const swatch = async () => (await g.frame()).find((d) => d.kind === 'rect' && d.name === 'color');
  const was = await swatch();
  await g.tap('Button Color1R');
  await g.comesTrue((c) => (window.whosecup.frame.find((d) => d.kind === 'rect' && d.name === 'color') || {}).color !== c,
    was && was.color);
  const now = await swatch();
  check("a tap on Player 1's right arrow changes its colour", was && now && was.color !== now.color,
    `${was && was.color.toString(16)} -> ${now && now.color.toString(16)}`);
  await g.tap('Button Mind2R');
  check('player 2 can be made a computer player',
    await g.comesTrue(() => !window.whosecup.frame.some((d) => d.name === 'Text mind 2 2' && d.text === 'Human')));
  await shot('setting-2');

  // ---- a match against the computer: its move, a challenge of it, a move of ours
  await g.tap('Play');
  await g.waitFor(() => window.whosecup.frame.filter((d) => d.sprite === 'cup').length >= 12, null, 8000);
  check('a match of six cups each shows twelve cups on the board', (await g.sprites('cup')).length === 12 &&
    (await g.sprites('board')).length === 1);
  check('the match asks for the banner', (await g.state()).banners === 1 && await g.page.isVisible('#banner'));
  const awake = () => g.page.evaluate(() => ({ keep: window.whosecup.keepAwake, lock: window.whosecup.wakeLock,
    api: 'wakeLock' in navigator }));
  await g.page.waitForTimeout(300);  // the lock's answer comes later
  const inMatch = await awake();
  check('the match keeps the screen awake', inMatch.keep === true && inMatch.lock === inMatch.api, JSON.stringify(inMatch));
  await shot('match');
  // Where each player sits: a strip for each of the two seats in play, with its player's
  // shape; the same shape on the turn cross's centre.
  check('a side strip for each seat in play, each with its shape', (await g.sprites('side_strip')).length === 2 &&
    (await g.sprites('shape_1')).length + (await g.sprites('shape_2')).length >= 3);

  await g.waitForText('Challenge?\n4', 10000);
  check('the computer (player 2) moves first and the countdown runs', true);
  await g.step('Button challenge', 'Who challenges? Tap your colour');
  await g.page.waitForTimeout(100);
  const confirmColour = async () => (await g.frame()).find((d) => d.kind === 'rect' && d.name === 'Button challenge2');
  const dimmed = await confirmColour();
  await shot('challenge-confirm-dimmed');
  await g.tap('color option 2');
  await g.comesTrue((c) => (window.whosecup.frame.find((d) => d.kind === 'rect' && d.name === 'Button challenge2') || {}).color !== c,
    dimmed && dimmed.color);
  const lit = await confirmColour();
  check('the confirm button is dimmed until a colour is picked, then lit',
    dimmed && lit && dimmed.color !== lit.color, `${dimmed && dimmed.color.toString(16)} -> ${lit && lit.color.toString(16)}`);
  await shot('challenge-panel');
  await g.step('Button challenge2', 'The cup belongs to');
  check('a challenge reveals the owner of the moved cup', true);
  await shot('challenge-verdict');

  await g.waitForText("Player 1's\nTurn", 40000);
  await g.page.waitForTimeout(1000);  // a person's input opens 0.8 s after the turn text
  const cupsBefore = (await g.sprites('cup')).map((d) => `${Math.round(d.x)},${Math.round(d.y)}`).sort();
  const targets = await g.selectSomeCup();
  check('a touch on a cup shows where it can go', targets.length > 0);
  await shot('targets');
  await g.tapAt(targets[0].x, targets[0].y);
  await shot('moving');
  await g.waitForText('Challenge?\n4');
  const cupsAfter = (await g.sprites('cup')).map((d) => `${Math.round(d.x)},${Math.round(d.y)}`).sort();
  check('a touch on a target moves the cup', cupsAfter.join() !== cupsBefore.join());
  await g.comesTrue(() => window.whosecup.frame.some((d) => d.sprite === 'trace_ring'));
  check('the move leaves its trace: a ring on its source and a line', (await g.sprites('trace_ring')).length === 1 &&
    (await g.sprites('trace_line')).length >= 1);
  await shot('moved');

  // ---- the pause button holds the countdown; Resume lets it run on
  const status = async () => ((await g.frame()).find((d) => d.name === 'Text Status') || {}).text;
  await g.tap('Button pause');
  await g.waitForText('Leave match');
  const held = await status();
  await shot('pause-panel');
  await g.page.waitForTimeout(4000);
  check('the pause panel holds the countdown', /^Challenge\?/.test(held) && (await status()) === held, `${held} -> ${await status()}`);
  await g.tap('Resume');
  await g.waitForText("Player 2's\nTurn", 6000);
  check('after Resume the countdown runs on to the next turn', true);

  // ---- a reload mid-match: "Continue match" on the menu opens the match where it stood
  const cupCells = async () => (await g.sprites('cup')).map((d) => `${Math.round(d.x)},${Math.round(d.y)}`).sort().join(' ');
  const cupsSaved = await cupCells();
  await g.open(`${url}?seed=7`);
  await g.waitForText('Continue match', 8000);
  check('after a reload mid-match the menu offers "Continue match"', true);
  await shot('menu-continue');
  await g.step('Continue match', "Player 2's\nTurn", 8000);
  const cupsBack = await cupCells();
  check('the match comes back with every cup where it stood', cupsBack === cupsSaved, `${cupsSaved} / ${cupsBack}`);
  await shot('continued');
  await g.waitForText('Challenge?\n4', 10000);
  check('the match plays on: the computer moves and its countdown runs', true);

  // ---- consent remembered across a reload; the next match in time-lapse, computer against computer
  await g.open(`${url}?seed=7&speed=20`);
  await g.waitForText('Play', 8000);
  check('after a reload the menu opens without the consent panel', !(await g.texts()).includes('Your privacy'));
  check('the reload did not repeat the consent to the SDK', (await g.state()).consents.length === 0);

  // ---- a stored answer changed by hand to a number the program cannot hold reads as not
  // answered (never wrapped round to Allow); the real answer is put back afterwards
  for (const tampered of ['4294967297', '-4294967295', '1.0', '0x1']) {
    await g.page.evaluate((v) => localStorage.setItem('whosecup.track', v), tampered);
    await g.open(`${url}?seed=7&speed=20`);
    await g.waitForText('Play', 8000);
    check(`a stored "${tampered}" reads as not answered: the consent panel shows`,
      await g.comesTrue(() => window.whosecup.frame.some((d) => d.text === 'Your privacy'), null, 3000));
  }
  await g.page.evaluate(() => localStorage.setItem('whosecup.track', '1'));
  await g.open(`${url}?seed=7&speed=20`);
  await g.waitForText('Play', 8000);
  await g.step('Play', 'Match options');
  await g.step('Next', 'Players');
  await g.tap('Button Mind1R');
  await g.tap('Button Mind2R');
  await g.page.waitForTimeout(100);
  await g.step('Play', /^Player \d\nWon$/, 90000);
  const winner = (await g.texts()).find((t) => /Won$/.test(t));
  check('the computers play the match to a win', !!winner, JSON.stringify(winner));
  await g.waitForText('Play again');
  await shot('won');

  // ---- back to the menu asks for the full-screen advert; it closes with its button
  await g.step('Button exit', 'Play');
  check('back to the menu shows one full-screen advert', (await g.state()).interstitials === 1 &&
    await g.page.isVisible('#interstitial'));
  await shot('advert');
  await g.page.tap('#ad-close');
  check('the advert closes', !(await g.page.isVisible('#interstitial')));
  check('the banner went with the match', !(await g.page.isVisible('#banner')));
  // Within three minutes of that one, the next request is counted but shows nothing.
  await g.step('Credits', 'Menu');
  await g.step('Menu', 'Play');
  const capped = await g.state();
  check('a second advert within three minutes is asked for but not shown',
    capped.interstitials === 2 && capped.interstitialsShown === 1 && !(await g.page.isVisible('#interstitial')),
    `${capped.interstitials} asked, ${capped.interstitialsShown} shown`);
  const onMenu = await awake();
  check('the menu lets the screen sleep again', onMenu.keep === false && onMenu.lock === false, JSON.stringify(onMenu));

  // ---- quitting: the closing screen, and its way back to the game
  await g.tap('Quit');
  await g.page.waitForSelector('#closing', { state: 'visible' });
  check('Quit shows the closing screen', (await g.page.textContent('#closing')).includes('You can close this tab now.'));
  await shot('closing');
  const stopped = (await g.state()).ticks;
  await g.page.waitForTimeout(500);
  check('the game stops while the closing screen shows', (await g.state()).ticks === stopped);
  await g.page.tap('#back');
  await g.waitForText('A race of hidden cups for 2 to 4 players');
  check('"Back to the game" starts again at the splash screen', true);

  // ---- pixel ratio 3: the backing store follows it
  {
    const phone3 = await browser.newContext({ ...PHONE, viewport: { width: 393, height: 852 }, deviceScaleFactor: 3 });
    const g3 = new GamePage(await phone3.newPage());
    await g3.open(`${url}?seed=7&nosw`);
    const f = await g3.page.evaluate(() => {
      const c = document.getElementById('game'), r = c.getBoundingClientRect();
      return { w: r.width, h: r.height, dw: c.width, dh: c.height };
    });
    check('at pixel ratio 3 the canvas has three device pixels to a page pixel',
      f.dw === Math.round(f.w * 3) && f.dh === Math.round(f.h * 3), JSON.stringify(f));
    await shot('ratio-3', g3);
    await phone3.close();
  }

  // ---- the rules pages on a 390 × 844 phone, upright and turned: each page's board picture
  // is drawn with the match's own sprites, and every text lies on the canvas
  {
    const small = await browser.newContext({ ...PHONE, viewport: { width: 390, height: 844 } });
    const r = new GamePage(await small.newPage());
    await r.open(`${url}?seed=7&nosw`);
    await r.waitForText('Your privacy', 8000);
    await r.tap('Allow');
    await r.step('How to play', 'How to play 1/3');
    const pages = [['How to play 1/3', 'Next', 12], ['How to play 2/3', 'Next', 6], ['How to play 3/3', 'Menu', 6]];
    for (const [title, next, cups] of pages) {
      await r.waitForText(title);
      const f = await r.frame();
      const drawn = (sprite) => f.filter((d) => d.kind === 'sprite' && d.sprite === sprite).length;
      const off = f.filter((d) => d.kind === 'text' && (d.x < 0 || d.x > 1080 || d.y < 0 || d.y > 1920));
      check(`${title}: the match's board and ${cups} cups drawn, every text on the canvas`,
        drawn('board') === 1 && drawn('cup') === cups && off.length === 0,
        `${drawn('board')} boards, ${drawn('cup')} cups, ${off.length} texts off`);
      const page = title.slice(-3, -2);
      await shot(`rules-${page}-portrait`, r);
      await r.page.setViewportSize({ width: 844, height: 390 });
      await r.page.waitForTimeout(150);
      await shot(`rules-${page}-landscape`, r);
      await r.page.setViewportSize({ width: 390, height: 844 });
      await r.page.waitForTimeout(150);
      if (next === 'Next') await r.tap('Next');
    }
    await small.close();
  }

  // ---- safe areas: nothing under a notch, a rounded corner or the home indicator
  for (const [vw, vh, insets] of [[390, 844, { top: 47, bottom: 34, left: 0, right: 0 }],
    [844, 390, { top: 0, bottom: 21, left: 47, right: 47 }]]) {
    const ctx = await browser.newContext({ ...PHONE, viewport: { width: vw, height: vh } });
    const t = new GamePage(await ctx.newPage());
    const cdp = await ctx.newCDPSession(t.page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    await t.open(`${url}?seed=7&nosw`);
    const r = await t.page.evaluate(() => document.getElementById('game').getBoundingClientRect().toJSON());
    const inside = r.left >= insets.left - 0.5 && r.top >= insets.top - 0.5 && r.right <= vw - insets.right + 0.5 &&
      r.bottom <= vh - insets.bottom + 0.5;
    const fills = Math.abs(r.width - (vw - insets.left - insets.right)) <= 1 &&
      Math.abs(r.height - (vh - insets.top - insets.bottom)) <= 1;
    check(`${vw}×${vh} with insets ${JSON.stringify(insets)}: the canvas fills the safe area and stays inside it`,
      inside && fills, JSON.stringify(r));
    await ctx.close();
  }

  // ---- what installing takes: the manifest and the maskable icon; the page can be zoomed
  {
    const m = await (await fetch(`${url}manifest.webmanifest`)).json();
    check('the manifest has its id, language and categories', typeof m.id === 'string' && m.lang === 'en' &&
      Array.isArray(m.categories) && m.categories.includes('games'), JSON.stringify([m.id, m.lang, m.categories]));
    // How far from the centre the art reaches, as a share of the icon's size; every mask keeps
    // the circle of radius 0.4.
    const reach = await g.page.evaluate(async () => {
      const img = new Image();
      img.src = 'icons/maskable-512.png';
      await img.decode();
      const c = document.createElement('canvas');
      c.width = c.height = 512;
      const x = c.getContext('2d');
      x.drawImage(img, 0, 0);
      const d = x.getImageData(0, 0, 512, 512).data;
      let far = 0;
      for (let y = 0; y < 512; ++y)
        for (let i = 0; i < 512; ++i) {
          const k = (y * 512 + i) * 4;
          if (Math.abs(d[k] - 26) + Math.abs(d[k + 1] - 28) + Math.abs(d[k + 2] - 36) > 30)
            far = Math.max(far, Math.hypot(i + 0.5 - 256, y + 0.5 - 256));
        }
      return far / 512;
    });
    check('the maskable icon\'s art fills its safe circle and stays inside it', reach >= 0.37 && reach <= 0.402,
      reach.toFixed(3));
    const viewport = await g.page.getAttribute('meta[name=viewport]', 'content');
    check('the page does not forbid zooming', !/user-scalable|maximum-scale/.test(viewport), viewport);
  }

  // ---- double taps and two fingers: each touch presses one button, never one of the screen it leads to
  {
    const cases = [
      { what: 'a double tap on Allow answers once and leaves the menu up', reach: [],
        act: (t) => t.doubleTap('Allow'), want: 'Play', not: 'Thank you for playing!', consents: 1 },
      { what: "two fingers on Allow and Don't allow answer once and leave the menu up", reach: [],
        act: (t) => t.twoFingers('Allow', "Don't allow"), want: 'Play', not: 'Thank you for playing!', consents: 1 },
      { what: 'a double tap on Next of Match options opens the players screen', reach: ['Allow', 'Play'],
        act: (t) => t.doubleTap('Next'), want: 'Players', not: null },
      { what: 'a double tap on Next of How to 1 opens How to 2', reach: ['Allow', 'How to play'],
        act: (t) => t.doubleTap('Next'), want: 'How to play 2/3', not: 'How to play 3/3', pictured: true },
    ];
    for (const c of cases) {
      const ctx = await browser.newContext(PHONE);
      const t = new GamePage(await ctx.newPage());
      await t.open(`${url}?seed=7&nosw`);
      await t.waitForText('Your privacy', 8000);
      for (const name of c.reach) {
        await t.tap(name);
        await t.page.waitForTimeout(100);
      }
      await c.act(t);
      await t.page.waitForTimeout(700);
      const texts = await t.texts(), st = await t.state();
      const cups = (await t.frame()).some((d) => d.sprite === 'cup');
      // No match started by mistake: no cups drawn, except in the rules pages' pictures.
      check(c.what, texts.includes(c.want) && !(c.not && texts.includes(c.not)) && (c.pictured || !cups) &&
        (c.consents === undefined || st.consents.length === c.consents), JSON.stringify(texts.slice(0, 4)));
      await ctx.close();
    }
  }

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
