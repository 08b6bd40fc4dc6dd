// The page's half of the browser backend: the canvas and its scaling, pictures and their
// tints, texts, pointer input, sound, the wake lock, Back and the hooks for tests; the
// functions the program calls are in PageBridge.js, the C++ half in this folder.
// Put at the top of whosecup.js with --pre-js. Its state and helpers are plain top-level
// names, so terser shortens every one; they share the script with emscripten's runtime,
// whose own names (out, err, run, ready, abort, buffer, HEAP8...) none of them takes.
var W = 1080;         // the design canvas: portrait, or 1920×1080 for a landscape layout
var H = 1920;
var fitting = false;
var font = '';        // the page's font stack, as index.html's style sets it
var api = null;       // window.whosecup: what tests read
var canvas = null;
var stage = null;
var ctx = null;
var scale = 1;        // device pixels per design pixel
var pending = 0;      // 1 an animation frame, 2 a timer
var handle = 0;
var art = {};         // each picture's SVG by sprite name, from index.html
var pictures = {};    // sprite name -> {img, ok}
var tints = null;     // tinted pictures by name, colour and size (a Map)
var frame = [];       // what the last frame drew, for tests and tools
var lock = null;
var asking = false;   // a wake lock request is on its way
var keepAwake = false;
var sounds = [];      // by index: {name, samples (Float32Array), rate, buffer}
var audio = null;     // the AudioContext, made on the first touch
var hush = 0;         // the timer that suspends the audio after a second of silence
// Back: while the game catches it one history entry of ours is the current one. The
// browser's Back pops it; the game gets Back, and after that frame the entry goes on
// again if the game still catches Back. When it stops, the page pops the entry itself.
var wantBack = false;
var trapped = false;  // our entry is the current one
var dropping = 0;     // pops the page made itself, not the user's
// The page's own texts in the game's language, as the program hands them over before its first
// screen (BrowserServices.cpp, platform/OwnWords.h): the banner, the advert's three lines and its
// close button, the closing screen's two lines and its button, the update prompt's two lines.
var words = [];

function tick() {
  pending = 0;
  api['ticks']++;
  _wc_tick();
  syncBack();
}
function syncBack() {
  if (wantBack && !trapped) {
    history.pushState({ whosecupBack: 1 }, '');
    trapped = true;
  } else if (!wantBack && trapped) {
    trapped = false;
    dropping++;
    history.back();
  }
}
// Hides an overlay; true when it was showing.
function hide(id) {
  var d = document.getElementById(id);
  if (!d || d.hidden) return false;
  d.hidden = true;
  return true;
}
// A language's texts, fetched apart from the program for a player who reads it (lang-de.bin ...):
// by tag, {bytes} once here, {asked} when the program waits for them. index.html starts the
// fetch of the one a player will want before the program has loaded (Module['pack']).
var packs = {};
function pack(tag) {
  var p = packs[tag];
  if (p) return p;
  p = packs[tag] = { bytes: null, asked: false };
  var early = Module['pack'];
  var data = early && early['tag'] === tag ? early['data'] : fetch('lang-' + tag + '.bin').then(function (r) {
    return r.ok ? r.arrayBuffer() : null;
  });
  data.then(function (b) {
    if (!b) return;
    p.bytes = new Uint8Array(b);
    if (p.asked) _wc_language_arrived();
  }).catch(function () {});
  return p;
}
// A text as HTML.
function esc(s) {
  return s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}
// Whether an overlay is absent or hidden.
function hidden(id) {
  var d = document.getElementById(id);
  return !d || d.hidden;
}
// A key typed, as the engine takes it: a letter (upper-case), a digit (by its place on the
// keyboard, so that layouts that shift the digits still give them), 8 Backspace, 10 Enter;
// or -1.
function typedKey(ev) {
  var d = /^(Digit|Numpad)([0-9])$/.exec(ev.code || '');
  if (d) return 48 + (d[2] | 0);
  if (/^[a-zA-Z]$/.test(ev.key)) return ev.key.toUpperCase().charCodeAt(0);
  return ev.key === 'Backspace' ? 8 : ev.key === 'Enter' ? 10 : -1;
}
// The engine's number for another key the game reads (platform/Keys.h), or -1.
function gameKey(ev) {
  var keys = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, ' ': 5, Tab: 6 };
  var k = keys.hasOwnProperty(ev.key) ? keys[ev.key] : -1;
  return k === 6 && ev.shiftKey ? 7 : k;
}
// The full-screen advert takes Back first: it closes.
function advertTakesBack() {
  return hide('interstitial');
}
function rgba(c) {
  return 'rgba(' + (c >>> 24) + ',' + ((c >>> 16) & 255) + ',' + ((c >>> 8) & 255) + ',' + (c & 255) / 255 + ')';
}
// The canvas keeps the design's shape, as large as the window's safe area allows, with a
// backing store in device pixels so it stays sharp at any pixel ratio.
function fit() {
  var vw = window.innerWidth, vh = window.innerHeight;
  // Inside the safe area: the page's padding is the screen's insets.
  var pad = getComputedStyle(document.body);
  vw -= parseFloat(pad.paddingLeft) + parseFloat(pad.paddingRight);
  vh -= parseFloat(pad.paddingTop) + parseFloat(pad.paddingBottom);
  fitting = true;
  _wc_window_shape(vw, vh);  // the engine picks the layout; W and H follow it at once
  fitting = false;
  var s = Math.min(vw / W, vh / H);
  var cw = Math.floor(W * s), ch = Math.floor(H * s);
  var dpr = window.devicePixelRatio || 1;
  var c = canvas;
  c.style.width = cw + 'px';
  c.style.height = ch + 'px';
  c.width = Math.round(cw * dpr);
  c.height = Math.round(ch * dpr);
  scale = c.width / W;
  stage.style.width = cw + 'px';
  stage.style.height = ch + 'px';
  tints.clear();
  _wc_invalidate();
}
// The engine's name for a pointer: the mouse is one, every finger or pen its own.
function pointerId(ev) {
  return ev.pointerType === 'mouse' ? -1 : ev.pointerId | 0;
}
function toCanvas(ev) {
  var r = canvas.getBoundingClientRect();
  return [(ev.clientX - r.left) * W / r.width, (ev.clientY - r.top) * H / r.height];
}
function picture(name) {
  var p = pictures[name];
  if (p) return p;
  p = pictures[name] = { img: new Image(), ok: false };
  if (!art.hasOwnProperty(name)) return p;  // drawn as a stand-in
  p.img.onload = function () { p.ok = true; tints.clear(); _wc_invalidate(); };
  p.img.src = 'data:image/svg+xml,' + encodeURIComponent(art[name]);
  return p;
}
// A picture multiplied by a colour, rendered once at its size in device pixels.
function tinted(p, name, color, w, h) {
  var dw = Math.max(1, Math.round(w * scale)), dh = Math.max(1, Math.round(h * scale));
  var key = name + '|' + (color >>> 8) + '|' + dw + 'x' + dh;
  var off = tints.get(key);
  if (off) return off;
  if (tints.size > 400) tints.clear();
  off = document.createElement('canvas');
  off.width = dw;
  off.height = dh;
  var g = off.getContext('2d');
  g.drawImage(p.img, 0, 0, dw, dh);
  g.globalCompositeOperation = 'multiply';
  g.fillStyle = rgba(color | 255);
  g.fillRect(0, 0, dw, dh);
  g.globalCompositeOperation = 'destination-in';
  g.drawImage(p.img, 0, 0, dw, dh);
  tints.set(key, off);
  return off;
}
// A name without a file in the build gets a plain shape in its place: the board a
// chequered square, anything else a disc of its colour with a dark rim.
function standIn(name, w, h, color) {
  var white = (color >>> 8) === 0xffffff;
  ctx.globalAlpha = (color & 255) / 255;
  if (name === 'board') {
    ctx.fillStyle = white ? '#e9dcc0' : rgba(color | 255);
    ctx.fillRect(-w / 2, -h / 2, w, h);
    ctx.fillStyle = 'rgba(90,60,20,0.18)';
    for (var i = 0; i < 64; ++i)
      if ((i + (i >> 3)) & 1) ctx.fillRect(-w / 2 + (i & 7) * w / 8, -h / 2 + (i >> 3) * h / 8, w / 8, h / 8);
    return;
  }
  ctx.beginPath();
  ctx.ellipse(0, 0, w * 0.42, h * 0.42, 0, 0, Math.PI * 2);
  ctx.lineWidth = Math.max(2, w * 0.07);
  ctx.strokeStyle = 'rgba(20,20,28,0.85)';
  if (/ring|select|tick|centre|line/.test(name)) {
    ctx.strokeStyle = rgba(color | 255);
    ctx.stroke();
  } else {
    ctx.fillStyle = rgba(color | 255);
    ctx.fill();
    ctx.stroke();
  }
}
function wrapLines(text, wrap) {
  var out = [];
  text.split('\n').forEach(function (para) {
    if (!wrap) { out.push(para); return; }
    var words = para.split(' '), line = '';
    words.forEach(function (w) {
      var next = line ? line + ' ' + w : w;
      if (line && ctx.measureText(next).width > wrap) { out.push(line); line = w; } else line = next;
    });
    out.push(line);
  });
  return out;
}
function overlay(id, html) {
  var d = document.getElementById(id);
  if (!d) {
    d = document.createElement('div');
    d.id = id;
    stage.appendChild(d);
  }
  d.innerHTML = html;
  d.hidden = false;
  return d;
}
// Browsers let a page make sound only after a touch: the context is made on the first
// one (a pointer going down or coming up, whichever the browser counts) and resumed by a
// touch within the second after it was made or a sound was asked of it.
function wakeAudio() {
  var Ctx = window.AudioContext || window.webkitAudioContext;
  if (!Ctx) return;
  try {
    if (!audio) {
      audio = new Ctx();
      hushLater(0);
    } else if (audio.state === 'suspended' && hush !== 0) {
      audio.resume();
    }
  } catch (e) {}
}
// A second after the last sound ends the audio is suspended, so an idle page runs no
// audio thread; `hush` stays set until then.
function hushLater(seconds) {
  if (hush) clearTimeout(hush);
  hush = setTimeout(function () {
    hush = 0;
    if (audio && audio.state === 'running') audio.suspend();
  }, seconds * 1000 + 1000);
}
// The lock follows keepAwake, also when the answer to a request comes after the
// match has gone; the page's state is on window.whosecup for tests.
function applyWakeLock() {
  api['keepAwake'] = keepAwake;
  api['wakeLock'] = !!lock;
  if (!('wakeLock' in navigator)) return;
  if (keepAwake && !lock && !asking && document.visibilityState === 'visible') {
    asking = true;
    navigator.wakeLock.request('screen').then(function (l) {
      asking = false;
      lock = l;
      l.addEventListener('release', function () { if (lock === l) lock = null; api['wakeLock'] = !!lock; });
      applyWakeLock();
    }).catch(function () { asking = false; });
  } else if (!keepAwake && lock) {
    var l = lock;
    lock = null;
    api['wakeLock'] = false;
    l.release().catch(function () {});
  }
}

// The saved match (store 0) and the statistics (store 1): one character (0 to 255) per byte.
var storeKeys = ['whosecup-match', 'whosecup-statistics'];
function storeKey(which) { return storeKeys[which] || storeKeys[0]; }
function savedText(which, maxBytes) {
  try {
    var v = localStorage.getItem(storeKey(which));
    if (v === null || v.length > maxBytes || /[^\x00-\xff]/.test(v)) return null;
    return v;
  } catch (e) {
    return null;
  }
}

// The match server's WebSocket and what it brought that the program has not taken yet.
var link = null;
var arrivals = [];
function linkSay(kind, text) {
  arrivals.push([kind, text]);
  _wc_invalidate();
}
function linkDrop() {
  var l = link;
  link = null;
  if (l) try { l.close(); } catch (e) {}
}
