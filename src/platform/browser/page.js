// The page's half of the browser backend: the canvas and its scaling, pictures and their
// tints, texts, pointer input, sound and vibration, the store, the house adverts, links and
// the closing screen.
// Linked into whosecup.js with --js-library; the C++ half is in this folder.
mergeInto(LibraryManager.library, {
  $WC: {
    W: 1080,         // the design canvas: portrait, or 1920×1080 for a landscape layout
    H: 1920,
    fitting: false,
    font: '',        // the page's font stack, as index.html's style sets it
    api: null,       // window.whosecup: what tests read
    canvas: null,
    stage: null,
    ctx: null,
    scale: 1,        // device pixels per design pixel
    pending: 0,      // 1 an animation frame, 2 a timer
    handle: 0,
    pictures: {},    // sprite name -> {img, ok}
    tints: null,     // tinted pictures by name, colour and size (a Map)
    frame: [],       // what the last frame drew, for tests and tools
    lock: null,
    asking: false,   // a wake lock request is on its way
    keepAwake: false,
    sounds: [],      // by index: {name, samples (Float32Array), rate, buffer}
    audio: null,     // the AudioContext, made on the first touch
    hush: 0,         // the timer that suspends the audio after a second of silence
    // Back: while the game catches it one history entry of ours is the current one. The
    // browser's Back pops it; the game gets Back, and after that frame the entry goes on
    // again if the game still catches Back. When it stops, the page pops the entry itself.
    wantBack: false,
    trapped: false,  // our entry is the current one
    dropping: 0,     // pops the page made itself, not the user's

    tick: function () {
      WC.pending = 0;
      WC.api['ticks']++;
      _wc_tick();
      WC.syncBack();
    },
    syncBack: function () {
      if (WC.wantBack && !WC.trapped) {
        history.pushState({ whosecupBack: 1 }, '');
        WC.trapped = true;
      } else if (!WC.wantBack && WC.trapped) {
        WC.trapped = false;
        WC.dropping++;
        history.back();
      }
    },
    // Hides an overlay; true when it was showing.
    hide: function (id) {
      var d = document.getElementById(id);
      if (!d || d.hidden) return false;
      d.hidden = true;
      return true;
    },
    // The full-screen advert takes Back first: it closes.
    advertTakesBack: function () {
      return WC.hide('interstitial');
    },
    rgba: function (c) {
      return 'rgba(' + (c >>> 24) + ',' + ((c >>> 16) & 255) + ',' + ((c >>> 8) & 255) + ',' + (c & 255) / 255 + ')';
    },
    // The canvas keeps the design's shape, as large as the window's safe area allows, with a
    // backing store in device pixels so it stays sharp at any pixel ratio.
    fit: function () {
      var vw = window.innerWidth, vh = window.innerHeight;
      // Inside the safe area: the page's padding is the screen's insets.
      var pad = getComputedStyle(document.body);
      vw -= parseFloat(pad.paddingLeft) + parseFloat(pad.paddingRight);
      vh -= parseFloat(pad.paddingTop) + parseFloat(pad.paddingBottom);
      WC.fitting = true;
      _wc_window_shape(vw, vh);  // the engine picks the layout; W and H follow it at once
      WC.fitting = false;
      var s = Math.min(vw / WC.W, vh / WC.H);
      var cw = Math.floor(WC.W * s), ch = Math.floor(WC.H * s);
      var dpr = window.devicePixelRatio || 1;
      var c = WC.canvas;
      c.style.width = cw + 'px';
      c.style.height = ch + 'px';
      c.width = Math.round(cw * dpr);
      c.height = Math.round(ch * dpr);
      WC.scale = c.width / WC.W;
      WC.stage.style.width = cw + 'px';
      WC.stage.style.height = ch + 'px';
      WC.tints.clear();
      _wc_invalidate();
    },
    // The engine's name for a pointer: the mouse is one, every finger or pen its own.
    pointerId: function (ev) {
      return ev.pointerType === 'mouse' ? -1 : ev.pointerId | 0;
    },
    toCanvas: function (ev) {
      var r = WC.canvas.getBoundingClientRect();
      return [(ev.clientX - r.left) * WC.W / r.width, (ev.clientY - r.top) * WC.H / r.height];
    },
    picture: function (name) {
      var p = WC.pictures[name];
      if (p) return p;
      p = WC.pictures[name] = { img: new Image(), ok: false };
      if (!WC.art.hasOwnProperty(name)) return p;  // drawn as a stand-in
      p.img.onload = function () { p.ok = true; WC.tints.clear(); _wc_invalidate(); };
      p.img.src = 'data:image/svg+xml,' + encodeURIComponent(WC.art[name]);
      return p;
    },
    // A picture multiplied by a colour, rendered once at its size in device pixels.
    tinted: function (p, name, color, w, h) {
      var dw = Math.max(1, Math.round(w * WC.scale)), dh = Math.max(1, Math.round(h * WC.scale));
      var key = name + '|' + (color >>> 8) + '|' + dw + 'x' + dh;
      var off = WC.tints.get(key);
      if (off) return off;
      if (WC.tints.size > 400) WC.tints.clear();
      off = document.createElement('canvas');
      off.width = dw;
      off.height = dh;
      var g = off.getContext('2d');
      g.drawImage(p.img, 0, 0, dw, dh);
      g.globalCompositeOperation = 'multiply';
      g.fillStyle = WC.rgba(color | 255);
      g.fillRect(0, 0, dw, dh);
      g.globalCompositeOperation = 'destination-in';
      g.drawImage(p.img, 0, 0, dw, dh);
      WC.tints.set(key, off);
      return off;
    },
    // A name without a file in the build gets a plain shape in its place: the board a
    // chequered square, anything else a disc of its colour with a dark rim.
    standIn: function (ctx, name, w, h, color) {
      var white = (color >>> 8) === 0xffffff;
      ctx.globalAlpha = (color & 255) / 255;
      if (name === 'board') {
        ctx.fillStyle = white ? '#e9dcc0' : WC.rgba(color | 255);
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
        ctx.strokeStyle = WC.rgba(color | 255);
        ctx.stroke();
      } else {
        ctx.fillStyle = WC.rgba(color | 255);
        ctx.fill();
        ctx.stroke();
      }
    },
    lines: function (ctx, text, wrap) {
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
    },
    overlay: function (id, html) {
      var d = document.getElementById(id);
      if (!d) {
        d = document.createElement('div');
        d.id = id;
        WC.stage.appendChild(d);
      }
      d.innerHTML = html;
      d.hidden = false;
      return d;
    },
    // Browsers let a page make sound only after a touch: the context is made on the first
    // one (a pointer going down or coming up, whichever the browser counts) and resumed by a
    // touch within the second after it was made or a sound was asked of it.
    wakeAudio: function () {
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return;
      try {
        if (!WC.audio) {
          WC.audio = new Ctx();
          WC.hushLater(0);
        } else if (WC.audio.state === 'suspended' && WC.hush !== 0) {
          WC.audio.resume();
        }
      } catch (e) {}
    },
    // A second after the last sound ends the audio is suspended, so an idle page runs no
    // audio thread; `hush` stays set until then.
    hushLater: function (seconds) {
      if (WC.hush) clearTimeout(WC.hush);
      WC.hush = setTimeout(function () {
        WC.hush = 0;
        if (WC.audio && WC.audio.state === 'running') WC.audio.suspend();
      }, seconds * 1000 + 1000);
    },
    // The lock follows keepAwake, also when the answer to a request comes after the
    // match has gone; the page's state is on window.whosecup for tests.
    applyWakeLock: function () {
      var api = WC.api;
      api['keepAwake'] = WC.keepAwake;
      api['wakeLock'] = !!WC.lock;
      if (!('wakeLock' in navigator)) return;
      if (WC.keepAwake && !WC.lock && !WC.asking && document.visibilityState === 'visible') {
        WC.asking = true;
        navigator.wakeLock.request('screen').then(function (l) {
          WC.asking = false;
          WC.lock = l;
          l.addEventListener('release', function () { if (WC.lock === l) WC.lock = null; api['wakeLock'] = !!WC.lock; });
          WC.applyWakeLock();
        }).catch(function () { WC.asking = false; });
      } else if (!WC.keepAwake && WC.lock) {
        var l = WC.lock;
        WC.lock = null;
        api['wakeLock'] = false;
        l.release().catch(function () {});
      }
    },
  },

  wc_page_init__deps: ['$WC'],
  wc_page_init: function () {
    var c = WC.canvas = document.getElementById('game');
    WC.ctx = c.getContext('2d');
    WC.stage = document.getElementById('stage');
    WC.font = getComputedStyle(document.body).fontFamily;
    WC.tints = new Map();
    // The art comes inside the page, each picture's SVG by name: one file to load, not twenty.
    WC.art = Module['sprites'] || {};
    Object.keys(WC.art).forEach(WC.picture);
    window.addEventListener('resize', WC.fit);
    document.addEventListener('visibilitychange', function () {
      WC.applyWakeLock();
      if (document.visibilityState === 'visible') _wc_invalidate();
      else _wc_page_hide();
    });
    window.addEventListener('pagehide', _wc_page_hide);
    window.addEventListener('popstate', function () {
      if (WC.dropping > 0) { WC.dropping--; return; }
      if (!WC.trapped) return;  // an entry that is not ours
      WC.trapped = false;
      WC.api['backs']++;
      if (WC.advertTakesBack()) WC.syncBack();
      else _wc_back();
    });
    // Esc on a keyboard is Back as well, while the game catches it.
    window.addEventListener('keydown', function (ev) {
      if (ev.key !== 'Escape' || ev.repeat || !WC.wantBack) return;
      ev.preventDefault();
      if (!WC.advertTakesBack()) _wc_back();
    });
    // Every finger and the mouse: a press once when it goes down, moves for hovering.
    c.addEventListener('pointerdown', function (ev) {
      ev.preventDefault();
      WC.wakeAudio();
      var p = WC.toCanvas(ev);
      _wc_pointer_down(p[0], p[1], WC.pointerId(ev));
    });
    ['pointerup', 'pointercancel'].forEach(function (kind) {
      c.addEventListener(kind, function (ev) { _wc_pointer_up(WC.pointerId(ev)); });
    });
    window.addEventListener('blur', _wc_pointers_lost);
    c.addEventListener('pointermove', function (ev) {
      var p = WC.toCanvas(ev);
      _wc_pointer_move(p[0], p[1]);
    });
    c.addEventListener('pointerup', WC.wakeAudio);
    c.addEventListener('pointerleave', _wc_pointer_leave);
    c.addEventListener('contextmenu', function (ev) { ev.preventDefault(); });
    WC.api = window['whosecup'] = Object.assign(window['whosecup'] || {}, {
      'frame': WC.frame,
      'consents': [],
      'links': [],
      'banners': 0,
      'interstitials': 0,       // requests
      'interstitialsShown': 0,  // of those, shown (the frequency cap refuses the rest)
      'frames': 0,
      'backs': 0,  // the browser's Back presses the game caught
      'ticks': 0,  // frames run, drawn or not
      'sounds': {},  // plays by name, heard or not
      'vibrations': 0,
      'audioState': function () { return WC.audio ? WC.audio.state : 'none'; },
      'keepAwake': false,
      'wakeLock': false,
      'canvas': [WC.W, WC.H],  // the design canvas of the layout shown
    });
    WC.fit();
  },

  wc_page_schedule__deps: ['$WC'],
  wc_page_schedule: function (mode, ms) {
    if (mode === 1 && WC.pending === 1) return;
    if (WC.pending === 1) cancelAnimationFrame(WC.handle);
    if (WC.pending === 2) clearTimeout(WC.handle);
    WC.pending = mode;
    if (mode === 1) WC.handle = requestAnimationFrame(WC.tick);
    else if (mode === 2) WC.handle = setTimeout(WC.tick, ms);
  },

  wc_page_canvas__deps: ['$WC'],
  wc_page_canvas: function (w, h) {
    WC.W = w;
    WC.H = h;
    WC.api['canvas'] = [w, h];
    WC.stage.classList.toggle('wide', w > h);  // the banner beside the board
    if (!WC.fitting) WC.fit();
  },

  wc_page_scene_changed__deps: ['$WC'],
  wc_page_scene_changed: function () {
    WC.hide('banner');
  },

  wc_draw_begin__deps: ['$WC'],
  wc_draw_begin: function (bg) {
    var ctx = WC.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = WC.rgba(bg | 255);
    ctx.fillRect(0, 0, WC.canvas.width, WC.canvas.height);
    ctx.setTransform(WC.scale, 0, 0, WC.scale, 0, 0);
    WC.frame.length = 0;
  },

  wc_draw_sprite__deps: ['$WC'],
  wc_draw_sprite: function (sprite, object, x, y, w, h, deg, color) {
    var ctx = WC.ctx, name = UTF8ToString(sprite);
    WC.frame.push({ kind: 'sprite', sprite: name, name: UTF8ToString(object), x: x, y: y, w: w, h: h, color: color >>> 0 });
    ctx.save();
    ctx.translate(x, y);
    if (deg) ctx.rotate(-deg * Math.PI / 180);
    var p = WC.picture(name);
    if (p.ok) {
      ctx.globalAlpha = (color & 255) / 255;
      if ((color >>> 8) === 0xffffff) ctx.drawImage(p.img, -w / 2, -h / 2, w, h);
      else ctx.drawImage(WC.tinted(p, name, color, w, h), -w / 2, -h / 2, w, h);
    } else {
      WC.standIn(ctx, name, w, h, color);
    }
    ctx.restore();
  },

  wc_draw_rect__deps: ['$WC'],
  wc_draw_rect: function (object, x, y, w, h, radius, color) {
    var ctx = WC.ctx;
    WC.frame.push({ kind: 'rect', name: UTF8ToString(object), x: x, y: y, w: w, h: h, color: color >>> 0 });
    var r = Math.max(0, Math.min(radius, w / 2, h / 2));
    var l = x - w / 2, t = y - h / 2;
    ctx.fillStyle = WC.rgba(color);
    ctx.beginPath();
    ctx.moveTo(l + r, t);
    ctx.arcTo(l + w, t, l + w, t + h, r);
    ctx.arcTo(l + w, t + h, l, t + h, r);
    ctx.arcTo(l, t + h, l, t, r);
    ctx.arcTo(l, t, l + w, t, r);
    ctx.closePath();
    ctx.fill();
  },

  wc_draw_text__deps: ['$WC'],
  wc_draw_text: function (text, object, x, y, wrap, size, deg, bold, color, illustration) {
    var ctx = WC.ctx, s = UTF8ToString(text);
    WC.frame.push({ kind: 'text', text: s, name: UTF8ToString(object), x: x, y: y, size: size, color: color >>> 0,
      illustration: !!illustration });
    ctx.save();
    ctx.translate(x, y);
    if (deg) ctx.rotate(-deg * Math.PI / 180);
    ctx.font = (bold ? 'bold ' : '') + size + 'px ' + WC.font;
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    ctx.fillStyle = WC.rgba(color);
    var lines = WC.lines(ctx, s, wrap), lh = size * 1.18;
    var top = -(lines.length - 1) * lh / 2;
    for (var i = 0; i < lines.length; ++i) ctx.fillText(lines[i], 0, top + i * lh);
    ctx.restore();
  },

  wc_note_button__deps: ['$WC'],
  wc_note_button: function (object, x, y, w, h) {
    WC.frame.push({ kind: 'button', name: UTF8ToString(object), x: x, y: y, w: w, h: h });
  },

  wc_draw_end__deps: ['$WC'],
  wc_draw_end: function () {
    var api = WC.api;
    api['frames']++;
    if (!api['firstFrameMs']) api['firstFrameMs'] = performance.now();
    api['drawnMs'] = performance.now();
  },

  // Only the text of a whole number that fits the program's int reads as a value; a
  // tampered "4294967297" is absent, not 1.
  wc_store_get: function (key, out) {
    try {
      var v = localStorage.getItem('whosecup.' + UTF8ToString(key));
      if (v === null || !/^-?\d{1,10}$/.test(v)) return 0;
      var n = Number(v);
      if (n < -2147483648 || n > 2147483647) return 0;
      HEAP32[out >> 2] = n;
      return 1;
    } catch (e) {
      return 0;  // storage switched off: nothing kept
    }
  },

  wc_store_set: function (key, value) {
    try { localStorage.setItem('whosecup.' + UTF8ToString(key), String(value)); } catch (e) {}
  },

  // The saved match: one character (0 to 255) per byte.
  $WCSave: {
    key: 'whosecup-match',
    text: function (maxBytes) {
      try {
        var v = localStorage.getItem(WCSave.key);
        if (v === null || v.length > maxBytes || /[^\x00-\xff]/.test(v)) return null;
        return v;
      } catch (e) {
        return null;
      }
    },
  },

  wc_save_size__deps: ['$WCSave'],
  wc_save_size: function (maxBytes) {
    var v = WCSave.text(maxBytes);
    return v === null ? -1 : v.length;
  },

  wc_save_read__deps: ['$WCSave'],
  wc_save_read: function (out, size) {
    var v = WCSave.text(size);
    if (v === null || v.length !== size) return 0;
    for (var i = 0; i < size; i++) HEAPU8[out + i] = v.charCodeAt(i);
    return 1;
  },

  wc_save_write__deps: ['$WCSave'],
  wc_save_write: function (bytes, size) {
    var parts = [];
    for (var i = 0; i < size; i += 4096)
      parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(size, i + 4096))));
    try {
      localStorage.setItem(WCSave.key, parts.join(''));  // one call: the old text or the new
      return 1;
    } catch (e) {
      return 0;  // storage full or switched off
    }
  },

  wc_save_clear__deps: ['$WCSave'],
  wc_save_clear: function () {
    try { localStorage.removeItem(WCSave.key); } catch (e) {}
  },

  // The banner belongs to the screen that asked for it: it goes when the next scene loads.
  wc_ads_banner__deps: ['$WC'],
  wc_ads_banner: function () {
    WC.api['banners']++;
    WC.overlay('banner', '<span>Whose Cup</span> Pass the phone. Trust nobody.');
  },

  wc_ads_interstitial__deps: ['$WC'],
  wc_ads_interstitial: function (show) {
    WC.api['interstitials']++;
    if (!show) return;
    WC.api['interstitialsShown']++;
    _wc_pointer_leave();  // nothing stays hovered under the advert
    var d = WC.overlay('interstitial',
      '<div class="ad"><p class="big">Whose Cup</p><p>Two to four players, one screen,<br>' +
      'and nobody knows whose cup is whose.</p><p>Invite friends to the table!</p></div>' +
      '<button id="ad-close" aria-label="Close">\u00d7</button>');
    WC.hide('banner');
    d.querySelector('#ad-close').addEventListener('click', function () { d.hidden = true; });
  },

  wc_ads_consent__deps: ['$WC'],
  wc_ads_consent: function (kind, granted, millis) {
    WC.api['consents'].push({ kind: UTF8ToString(kind), granted: !!granted, millis: millis });
  },

  wc_system_open__deps: ['$WC'],
  wc_system_open: function (url) {
    var u = UTF8ToString(url);
    WC.api['links'].push(u);
    window.open(u, '_blank', 'noopener');
  },

  // A tab the page did not open cannot be closed by it; an installed app's window may be.
  // Otherwise the closing screen says so and offers the way back.
  wc_system_quit__deps: ['$WC'],
  wc_system_quit: function () {
    WC.api['quit'] = true;
    try { window.close(); } catch (e) {}
    var d = WC.overlay('closing',
      '<p class="big">Thanks for playing!</p><p>You can close this tab now.</p>' +
      '<button id="back">Back to the game</button>');
    d.querySelector('#back').addEventListener('click', function () {
      d.hidden = true;
      _wc_restart();
    });
  },

  wc_system_wake_lock__deps: ['$WC'],
  wc_system_wake_lock: function (on) {
    WC.keepAwake = !!on;
    WC.applyWakeLock();
  },

  wc_system_catch_back__deps: ['$WC'],
  wc_system_catch_back: function (on) {
    WC.wantBack = !!on;
    WC.syncBack();
  },

  wc_system_utc_millis: function () {
    return performance.timeOrigin + performance.now();
  },

  wc_system_reduced_motion: function () {
    try {
      return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },

  wc_sound_define__deps: ['$WC'],
  wc_sound_define: function (index, name, samples, count, rate) {
    var f = new Float32Array(count);
    for (var i = 0; i < count; ++i) f[i] = HEAP16[(samples >> 1) + i] / 32768;
    WC.sounds[index] = { name: UTF8ToString(name), samples: f, rate: rate, buffer: null };
  },

  wc_sound_play__deps: ['$WC'],
  wc_sound_play: function (index) {
    var s = WC.sounds[index], api = WC.api;
    if (!s) return;
    api['sounds'][s.name] = (api['sounds'][s.name] || 0) + 1;
    var a = WC.audio;
    if (!a) return;
    try {
      if (!s.buffer) {
        s.buffer = a.createBuffer(1, s.samples.length, s.rate);
        s.buffer.getChannelData(0).set(s.samples);
      }
      if (a.state === 'suspended') a.resume();
      var src = a.createBufferSource();
      src.buffer = s.buffer;
      src.connect(a.destination);
      src.start();
      WC.hushLater(s.samples.length / s.rate);
    } catch (e) {}
  },

  wc_vibrate__deps: ['$WC'],
  wc_vibrate: function (ms) {
    WC.api['vibrations']++;
    try { if (navigator.vibrate) navigator.vibrate(ms); } catch (e) {}
  },

  wc_page_speed: function () {
    var m = /[?&]speed=(\d+(\.\d+)?)/.exec(location.search);
    return m ? parseFloat(m[1]) : 1;
  },

  // ?seed=N in the address fixes the draws (for tests); otherwise the browser's own.
  wc_random_seed: function () {
    var m = /[?&]seed=(\d+)/.exec(location.search);
    if (m) return parseInt(m[1], 10) >>> 0;
    var a = new Uint32Array(1);
    crypto.getRandomValues(a);
    return a[0];
  },
});
