// The page's half of the browser backend: the canvas and its scaling, pictures and their
// tints, texts, pointer input, sound, the wake lock, Back and the hooks for tests; the
// functions the program calls are in PageBridge.js, the C++ half in this folder.
// Put at the top of whosecup.js with --pre-js. Its state and helpers are plain top-level
// names, so terser shortens every one; they share the script with emscripten's runtime,
// whose own names (out, err, run, ready, abort, buffer, HEAP8...) none of them takes.
var W = 1080;         // what of the design plane the canvas shows: the layout's canvas
var H = 1920;         // (1080×1920, or 1920×1080 in landscape) and the room beside it,
var OX = 0;           // from (OX, OY)
var OY = 0;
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
var pictures = {};    // sprite name -> {img, ok, bad, wanted}
var shown = false;    // the canvas has shown a frame: the first waits for its pictures
var missing = 0;      // pictures of this frame not decoded yet
var tints = null;     // pictures rendered by name, colour and size (a Map)
var frame = [];       // what the last frame drew, for tests and tools
var buttonsKey = null; // the buttons the last frame showed, by name and place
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
// The canvas fills the window's safe area (the engine's view has its shape: the layout's
// canvas and the room beside it), with a backing store in device pixels so it stays sharp
// at any pixel ratio.
function fit() {
  var vw = window.innerWidth, vh = window.innerHeight;
  // Inside the safe area: the page's padding is the screen's insets.
  var pad = getComputedStyle(document.body);
  vw -= parseFloat(pad.paddingLeft) + parseFloat(pad.paddingRight);
  vh -= parseFloat(pad.paddingTop) + parseFloat(pad.paddingBottom);
  // The update prompt, when it shows, has a strip of its own above the game.
  var prompt = document.getElementById('update');
  if (prompt && !prompt.hidden) vh -= prompt.offsetHeight + 12;
  fitting = true;
  _wc_window_shape(vw, vh);  // the engine picks the layout; W and H follow it at once
  fitting = false;
  var s = Math.min(vw / W, vh / H);
  // The view has the window's shape (in single precision): a rounding, not a cut.
  var cw = Math.min(Math.floor(vw), Math.round(W * s)), ch = Math.min(Math.floor(vh), Math.round(H * s));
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
  return [OX + (ev.clientX - r.left) * W / r.width, OY + (ev.clientY - r.top) * H / r.height];
}
// The game's pictures are small SVGs of plain shapes (rects, circles, ellipses, paths,
// polygons, lines; flat colours and gradients over each shape's box). The page draws them
// itself with the canvas's paths, at once: an <img> of an SVG decodes later and the first
// one costs tens of milliseconds, so the first frame would show stand-ins or come late. A
// picture with anything else in it goes through an <img>, and a first frame that needs one
// waits for it. Returns a function that draws the picture into a w×h box, or null.
function vector(text) {
  var doc = new DOMParser().parseFromString(text, 'image/svg+xml'), root = doc.documentElement;
  if (root.nodeName !== 'svg') return null;
  var box = (root.getAttribute('viewBox') || '0 0 ' + root.getAttribute('width') + ' ' + root.getAttribute('height'))
    .split(/[\s,]+/).map(Number);
  var ops = [], ok = true;
  var num = function (el, a, d) { var v = el.getAttribute(a); return v === null ? d : parseFloat(v); };
  // A gradient's share of the shape's box ("42%" or 0.42).
  var share = function (el, a, d) {
    var v = el.getAttribute(a);
    return v === null ? d : /%$/.test(v) ? parseFloat(v) / 100 : parseFloat(v);
  };
  var paint = function (value, bb, g) {
    if (!value || value === 'none') return null;
    var m = /^url\(#(.+)\)$/.exec(value);
    if (!m) return value;
    var grad = doc.getElementById(m[1]);
    if (!grad) return null;
    var gr;
    if (grad.nodeName === 'linearGradient')
      gr = g.createLinearGradient(bb[0] + share(grad, 'x1', 0) * bb[2], bb[1] + share(grad, 'y1', 0) * bb[3],
        bb[0] + share(grad, 'x2', 1) * bb[2], bb[1] + share(grad, 'y2', 0) * bb[3]);
    else {
      var cx = bb[0] + share(grad, 'cx', 0.5) * bb[2], cy = bb[1] + share(grad, 'cy', 0.5) * bb[3];
      gr = g.createRadialGradient(cx, cy, 0, cx, cy, share(grad, 'r', 0.5) * Math.max(bb[2], bb[3]));
    }
    [].forEach.call(grad.getElementsByTagName('stop'), function (st) {
      g.fillStyle = st.getAttribute('stop-color') || '#000';  // the canvas parses the colour
      var c = g.fillStyle, a = num(st, 'stop-opacity', 1);
      if (a < 1) c = 'rgba(' + parseInt(c.slice(1, 3), 16) + ',' + parseInt(c.slice(3, 5), 16) + ',' +
        parseInt(c.slice(5, 7), 16) + ',' + a + ')';
      gr.addColorStop(share(st, 'offset', 0), c);
    });
    return gr;
  };
  [].forEach.call(root.children, function (el) {
    var n = el.nodeName, path = new Path2D(), bb;
    if (n === 'defs') return;
    if (n === 'rect') {
      var x = num(el, 'x', 0), y = num(el, 'y', 0), w = num(el, 'width', 0), h = num(el, 'height', 0);
      var rx = Math.min(num(el, 'rx', num(el, 'ry', 0)), w / 2, h / 2);
      if (rx > 0) path.roundRect(x, y, w, h, rx); else path.rect(x, y, w, h);
      bb = [x, y, w, h];
    } else if (n === 'circle' || n === 'ellipse') {
      var ex = num(el, 'cx', 0), ey = num(el, 'cy', 0), r = num(el, 'r', 0);
      var ax = n === 'circle' ? r : num(el, 'rx', 0), ay = n === 'circle' ? r : num(el, 'ry', 0);
      path.ellipse(ex, ey, ax, ay, 0, 0, Math.PI * 2);
      bb = [ex - ax, ey - ay, 2 * ax, 2 * ay];
    } else if (n === 'path' || n === 'polygon' || n === 'line') {
      var d = n === 'path' ? el.getAttribute('d') : n === 'line'
        ? 'M' + num(el, 'x1', 0) + ' ' + num(el, 'y1', 0) + 'L' + num(el, 'x2', 0) + ' ' + num(el, 'y2', 0)
        : 'M' + el.getAttribute('points') + 'Z';
      // The box of the points (control points too: the pictures' curves stay inside theirs).
      if (n === 'path' && /[a-y]/.test(d.replace(/e-?\d/g, ''))) { ok = false; return; }  // relative commands
      var xs = (d.match(/-?[\d.]+(e-?\d+)?/g) || []).map(Number);
      var px = xs.filter(function (v, i) { return !(i & 1); }), py = xs.filter(function (v, i) { return i & 1; });
      path = new Path2D(d);
      bb = [Math.min.apply(0, px), Math.min.apply(0, py), 0, 0];
      bb[2] = Math.max.apply(0, px) - bb[0];
      bb[3] = Math.max.apply(0, py) - bb[1];
    } else {
      ok = false;
      return;
    }
    ops.push({ path: path, bb: bb, el: el });
  });
  if (!ok) return null;
  return function (g, w, h) {
    g.save();
    g.scale(w / box[2], h / box[3]);
    g.translate(-box[0], -box[1]);
    ops.forEach(function (o) {
      var el = o.el, all = num(el, 'opacity', 1);
      var fill = paint(el.getAttribute("fill") || (el.nodeName === "line" ? "none" : "#000"), o.bb, g);
      if (fill) {
        g.globalAlpha = all * num(el, 'fill-opacity', 1);
        g.fillStyle = fill;
        g.fill(o.path);
      }
      var stroke = paint(el.getAttribute("stroke"), o.bb, g);
      if (stroke) {
        g.globalAlpha = all * num(el, 'stroke-opacity', 1);
        g.strokeStyle = stroke;
        g.lineWidth = num(el, 'stroke-width', 1);
        g.lineCap = el.getAttribute('stroke-linecap') || 'butt';
        g.lineJoin = el.getAttribute('stroke-linejoin') || 'miter';
        g.stroke(o.path);
      }
    });
    g.restore();
  };
}
// A picture by sprite name: drawn by the page itself where it can (ok at once), else an
// <img> of the SVG, decoded when first asked for. A frame that drew it as a stand-in
// meanwhile is drawn again once it is ready.
function picture(name) {
  var p = pictures[name];
  if (p) return p;
  p = pictures[name] = { img: null, draw: null, ok: false, bad: false, wanted: false };
  if (!art.hasOwnProperty(name)) {  // drawn as a stand-in
    p.bad = true;
    return p;
  }
  try { p.draw = vector(art[name]); } catch (e) { p.draw = null; }
  if (p.draw) {
    p.ok = true;
    return p;
  }
  var done = function (ok) {
    p.ok = ok;
    p.bad = !ok;
    if (!p.wanted) return;
    tints.clear();
    _wc_invalidate();
    if (shown) return;
    // The first frame waited for this picture: drawn now, not a display refresh later.
    if (pending === 1) cancelAnimationFrame(handle);
    if (pending === 2) clearTimeout(handle);
    tick();
  };
  p.img = new Image();
  p.img.onload = function () { done(true); };
  p.img.onerror = function () { done(false); };
  p.img.src = 'data:image/svg+xml,' + encodeURIComponent(art[name]);
  return p;
}
// A picture at its size in device pixels, multiplied by a colour unless that is white,
// rendered once and kept (the tinted one from the plain one, as a whole).
function raster(p, name, color, w, h) {
  var dw = Math.max(1, Math.round(w * scale)), dh = Math.max(1, Math.round(h * scale));
  var white = (color >>> 8) === 0xffffff;
  var key = name + '|' + (white ? 'w' : color >>> 8) + '|' + dw + 'x' + dh;
  var off = tints.get(key);
  if (off) return off;
  if (tints.size > 400) tints.clear();
  var plain = white ? null : raster(p, name, 0xffffffff, w, h);
  off = document.createElement('canvas');
  off.width = dw;
  off.height = dh;
  var g = off.getContext('2d');
  if (white) {
    if (p.draw) p.draw(g, dw, dh);
    else g.drawImage(p.img, 0, 0, dw, dh);
  } else {
    g.drawImage(plain, 0, 0);
    g.globalCompositeOperation = 'multiply';
    g.fillStyle = rgba(color | 255);
    g.fillRect(0, 0, dw, dh);
    g.globalCompositeOperation = 'destination-in';
    g.drawImage(plain, 0, 0);
  }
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
