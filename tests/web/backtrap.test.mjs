// The page's catching of the browser's Back, on a stand-in of the browser's history in
// Node: page.js and PageBridge.js are loaded as the emscripten build would load them, with
// the program's side (the _wc_* functions) recorded instead of run.
// Usage: node backtrap.test.mjs PAGE_JS BRIDGE_JS
import { readFileSync } from 'node:fs';
import vm from 'node:vm';

const [pageJs, bridgeJs] = process.argv.slice(2);
let passed = 0, failed = 0;
function check(what, ok, detail = '') {
  if (ok) ++passed; else ++failed;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
}

// A session history: entries, the current one, and popstate after a traversal (later, as
// a browser does it).
function makeHistory(fire) {
  const h = {
    entries: [{ state: null }], at: 0, later: [],
    get state() { return h.entries[h.at].state; },
    get length() { return h.entries.length; },
    pushState(state) { h.entries.splice(h.at + 1); h.entries.push({ state }); h.at++; },
    back() { if (h.at > 0) { h.at--; h.later.push(() => fire('popstate')); } },
    // The user's Back: the same traversal.
    userBack() { h.back(); },
    settle() { while (h.later.length) h.later.shift()(); },
  };
  return h;
}

function load() {
  const handlers = {};
  const on = (target) => (type, fn) => { (handlers[target + type] ||= []).push(fn); };
  const fire = (type, target = 'window', ev = {}) => (handlers[target + type] || []).forEach((fn) => fn(ev));
  const calls = [];
  const element = () => ({ style: {}, hidden: true, addEventListener: on('el'), getContext: () => ({}),
    appendChild() {}, querySelector: () => element() });
  const elements = { game: element(), stage: element() };
  const ctx = {
    console, Map, setTimeout, clearTimeout, Math, JSON,
    history: null,
    window: { addEventListener: on('window'), innerWidth: 412, innerHeight: 915, devicePixelRatio: 2 },
    document: { addEventListener: on('document'), getElementById: (id) => elements[id] || null,
      createElement: element, visibilityState: 'visible', body: element() },
    getComputedStyle: () => ({ paddingLeft: '0px', paddingRight: '0px', paddingTop: '0px', paddingBottom: '0px' }),
    navigator: {}, location: { search: '' }, Module: {},
    requestAnimationFrame: () => 1, cancelAnimationFrame() {},
    UTF8ToString: (s) => s,
    _wc_invalidate() {}, _wc_pointer_down() {}, _wc_pointer_move() {}, _wc_pointer_leave() {},
    _wc_pointer_up() {}, _wc_pointers_lost() {}, _wc_window_shape() {},
    _wc_back() { calls.push('back'); }, _wc_key() { calls.push('key'); }, _wc_type() { calls.push('type'); }, _wc_page_hide() { calls.push('hide'); },
    _wc_tick() { calls.push('tick'); },
  };
  ctx.history = makeHistory((type) => fire(type));
  ctx.mergeInto = (_lib, obj) => { ctx.lib = obj; };
  ctx.LibraryManager = { library: {} };
  vm.createContext(ctx);
  vm.runInContext(readFileSync(pageJs, 'utf8'), ctx);  // the top of the script
  vm.runInContext(readFileSync(bridgeJs, 'utf8'), ctx);
  for (const [k, v] of Object.entries(ctx.lib)) if (typeof v === 'function') ctx[k] = v;
  ctx.wc_page_init();
  return { ctx, calls, fire, h: ctx.history, elements };
}

{
  const { ctx, calls, h } = load();
  ctx.wc_system_catch_back(1);
  check('catching Back puts one entry of the page on top', h.length === 2 && h.state && h.state.whosecupBack === 1);
  ctx.wc_system_catch_back(1);
  check('asking again adds none', h.length === 2);

  h.userBack();
  h.settle();
  check('the browser\'s Back comes to the game', calls.filter((c) => c === 'back').length === 1);
  check('the entry is gone until the next frame', h.at === 0);
  ctx.tick();
  check('after the frame the entry is back, as the game still catches Back', h.at === 1 && h.length === 2);

  // The game handles the next Back by leaving for the menu: it stops catching in the frame.
  h.userBack();
  h.settle();
  ctx.wc_system_catch_back(0);
  ctx.tick();
  h.settle();
  check('a Back that ends the catching leaves no entry and no extra Back',
    h.at === 0 && calls.filter((c) => c === 'back').length === 2);

  // The game stops catching by its own button: the page pops its entry, silently.
  ctx.wc_system_catch_back(1);
  ctx.wc_system_catch_back(0);
  h.settle();
  check('stopping drops the page\'s entry without a Back for the game',
    h.at === 0 && calls.filter((c) => c === 'back').length === 2);

  // Not catching, a pop is the browser's own business.
  h.pushState({ other: 1 });
  h.userBack();
  h.settle();
  check('a pop of an entry that is not the page\'s is left alone', calls.filter((c) => c === 'back').length === 2);
}

{
  const { ctx, calls, h, fire } = load();
  ctx.wc_system_catch_back(1);
  fire('keydown', 'window', { key: 'Escape', repeat: false, preventDefault() {} });
  fire('keydown', 'window', { key: 'Escape', repeat: true, preventDefault() {} });
  check('Esc is Back while the game catches it, once per press', calls.filter((c) => c === 'back').length === 1);
  ctx.wc_system_catch_back(0);
  h.settle();
  fire('keydown', 'window', { key: 'Escape', repeat: false, preventDefault() {} });
  check('and nothing while it does not', calls.filter((c) => c === 'back').length === 1);
  // The keys the game reads reach it (the splash goes at any of them): a letter typed, once
  // however long it is held; an arrow as a key.
  fire('keydown', 'window', { key: 'a', code: 'KeyA', repeat: false, preventDefault() {} });
  fire('keydown', 'window', { key: 'a', code: 'KeyA', repeat: true, preventDefault() {} });
  fire('keydown', 'window', { key: 'ArrowLeft', code: 'ArrowLeft', repeat: false, preventDefault() {} });
  check('a letter is typed once per press and an arrow is a key',
    calls.filter((c) => c === 'type').length === 1 && calls.filter((c) => c === 'key').length === 1);

  ctx.document.visibilityState = 'hidden';
  fire('visibilitychange', 'document');
  fire('pagehide');
  check('hiding or leaving the page gives the game its chance to save', calls.filter((c) => c === 'hide').length === 2);
}

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
