// The functions the program calls on the page (PageBridge.h): drawing, the store and the
// saved match, the house adverts, links, the closing screen, sound and vibration.
// Linked into whosecup.js with --js-library; what they share is in page.js.
mergeInto(LibraryManager.library, {
  wc_page_init: function () {
    var c = canvas = document.getElementById('game');
    ctx = c.getContext('2d');
    stage = document.getElementById('stage');
    font = getComputedStyle(document.body).fontFamily;
    tints = new Map();
    // The art comes inside the page, each picture's SVG by name: one file to load, not twenty.
    art = Module['sprites'] || {};
    window.addEventListener('resize', fit);
    document.addEventListener('visibilitychange', function () {
      applyWakeLock();
      if (document.visibilityState === 'visible') _wc_invalidate();
      else _wc_page_hide();
    });
    window.addEventListener('pagehide', _wc_page_hide);
    window.addEventListener('popstate', function () {
      if (dropping > 0) { dropping--; return; }
      if (!trapped) return;  // an entry that is not ours
      trapped = false;
      api['backs']++;
      if (advertTakesBack()) syncBack();
      else _wc_back();
    });
    // Esc on a keyboard is Back as well, while the game catches it; letters, digits,
    // Backspace and Enter are typed (a screen that takes typing reads them, or the game gives
    // them their meaning as keys); the game's other keys go to it as keys. None while the
    // closing screen shows (its button is the page's own).
    window.addEventListener('keydown', function (ev) {
      if (ev.ctrlKey || ev.altKey || ev.metaKey || !hidden('closing')) return;
      if (ev.key === 'Escape') {
        if (ev.repeat || !wantBack) return;
        ev.preventDefault();
        if (!advertTakesBack()) _wc_back();
        return;
      }
      var t = typedKey(ev);
      var k = t < 0 ? gameKey(ev) : -1;
      if (t < 0 && k < 0) return;
      ev.preventDefault();
      // The advert covers the game: Enter or Space is its close button.
      if (!hidden('interstitial')) {
        if (!ev.repeat && (t === 10 || k === 5)) advertTakesBack();
        return;
      }
      if (ev.repeat && (t >= 0 || (k > 3 && k !== 6 && k !== 7))) return;  // only the focus moves repeat
      api['keys']++;
      if (t >= 0) _wc_type(t);
      else _wc_key(k);
    });
    // Every finger and the mouse: a press once when it goes down, moves for hovering.
    c.addEventListener('pointerdown', function (ev) {
      ev.preventDefault();
      wakeAudio();
      var p = toCanvas(ev);
      _wc_pointer_down(p[0], p[1], pointerId(ev));
    });
    ['pointerup', 'pointercancel'].forEach(function (kind) {
      c.addEventListener(kind, function (ev) { _wc_pointer_up(pointerId(ev)); });
    });
    window.addEventListener('blur', _wc_pointers_lost);
    c.addEventListener('pointermove', function (ev) {
      var p = toCanvas(ev);
      _wc_pointer_move(p[0], p[1]);
    });
    c.addEventListener('pointerup', wakeAudio);
    c.addEventListener('pointerleave', _wc_pointer_leave);
    c.addEventListener('contextmenu', function (ev) { ev.preventDefault(); });
    api = window['whosecup'] = Object.assign(window['whosecup'] || {}, {
      'frame': frame,
      'consents': [],
      'links': [],
      'banners': 0,
      'interstitials': 0,       // requests
      'interstitialsShown': 0,  // of those, shown (the frequency cap refuses the rest)
      'frames': 0,
      'backs': 0,  // the browser's Back presses the game caught
      'keys': 0,   // keys handed to the game
      'said': [],  // the live region's texts, the newest last (at most 200)
      'ticks': 0,  // frames run, drawn or not
      'sounds': {},  // plays by name, heard or not
      'vibrations': 0,
      'audioState': function () { return audio ? audio.state : 'none'; },
      'keepAwake': false,
      'wakeLock': false,
      'canvas': [W, H],  // the design canvas of the layout shown
    });
    fit();
  },

  wc_page_schedule: function (mode, ms) {
    if (mode === 1 && pending === 1) return;
    if (pending === 1) cancelAnimationFrame(handle);
    if (pending === 2) clearTimeout(handle);
    pending = mode;
    if (mode === 1) handle = requestAnimationFrame(tick);
    else if (mode === 2) handle = setTimeout(tick, ms);
  },

  wc_page_canvas: function (w, h, x, y, bannerShare) {
    W = w;
    H = h;
    OX = x;
    OY = y;
    api['canvas'] = [w, h];
    api['origin'] = [x, y];
    // The banner beside the board where the match puts it there, its text sized to its width.
    stage.style.setProperty('--banner-left', (bannerShare * 100).toFixed(2) + '%');
    stage.style.setProperty('--banner-room', (1 - bannerShare).toFixed(3));
    if (!fitting) fit();
  },

  wc_page_scene_changed: function () {
    hide('banner');
    buttonsKey = null;  // a new screen's buttons, even where they look the same
  },

  wc_draw_begin: function (bg) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = rgba(bg | 255);
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.setTransform(scale, 0, 0, scale, -OX * scale, -OY * scale);
    frame.length = 0;
    missing = 0;
  },

  wc_draw_sprite: function (sprite, object, x, y, w, h, deg, color) {
    var name = UTF8ToString(sprite);
    frame.push({ kind: 'sprite', sprite: name, name: UTF8ToString(object), x: x, y: y, w: w, h: h, color: color >>> 0 });
    ctx.save();
    ctx.translate(x, y);
    if (deg) ctx.rotate(-deg * Math.PI / 180);
    var p = picture(name);
    if (p.ok) {
      ctx.globalAlpha = (color & 255) / 255;
      ctx.drawImage(raster(p, name, color, w, h), -w / 2, -h / 2, w, h);
    } else {
      if (!p.bad) {
        p.wanted = true;
        missing++;
      }
      standIn(name, w, h, color);
    }
    ctx.restore();
  },

  wc_draw_rect: function (object, x, y, w, h, radius, color) {
    frame.push({ kind: 'rect', name: UTF8ToString(object), x: x, y: y, w: w, h: h, color: color >>> 0 });
    var r = Math.max(0, Math.min(radius, w / 2, h / 2));
    var l = x - w / 2, t = y - h / 2;
    ctx.fillStyle = rgba(color);
    ctx.beginPath();
    ctx.moveTo(l + r, t);
    ctx.arcTo(l + w, t, l + w, t + h, r);
    ctx.arcTo(l + w, t + h, l, t + h, r);
    ctx.arcTo(l, t + h, l, t, r);
    ctx.arcTo(l, t, l + w, t, r);
    ctx.closePath();
    ctx.fill();
  },

  wc_draw_text: function (text, object, x, y, wrap, size, deg, bold, color, illustration) {
    var s = UTF8ToString(text);
    frame.push({ kind: 'text', text: s, name: UTF8ToString(object), x: x, y: y, size: size, color: color >>> 0,
      illustration: !!illustration });
    ctx.save();
    ctx.translate(x, y);
    if (deg) ctx.rotate(-deg * Math.PI / 180);
    ctx.font = (bold ? 'bold ' : '') + size + 'px ' + font;
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    ctx.fillStyle = rgba(color);
    var lines = wrapLines(s, wrap), lh = size * 1.18;
    var top = -(lines.length - 1) * lh / 2;
    for (var i = 0; i < lines.length; ++i) ctx.fillText(lines[i], 0, top + i * lh);
    ctx.restore();
  },

  wc_note_button: function (object, x, y, w, h) {
    frame.push({ kind: 'button', name: UTF8ToString(object), x: x, y: y, w: w, h: h });
  },

  wc_draw_end: function () {
    // The first frame shows once every picture in it can be drawn (only one the page cannot draw
    // itself makes it wait for its <img>); it is drawn again when they can.
    if (!shown) {
      if (missing) return;
      shown = true;
      canvas.style.visibility = 'visible';
    }
    api['frames']++;
    if (!api['firstFrameMs']) api['firstFrameMs'] = performance.now();
    // When the buttons on screen last changed: the game ignores taps for a moment after, and a
    // test waits that moment out from here rather than guessing.
    var key = '';
    for (var i = 0; i < frame.length; i++)
      if (frame[i].kind === 'button') key += frame[i].name + ' ' + frame[i].x + ' ' + frame[i].y + '|';
    if (key !== buttonsKey) {
      buttonsKey = key;
      api['buttonsMs'] = performance.now();
    }
    if (api['onFrame']) api['onFrame'](canvas);  // a test looks at the pixels of a frame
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

  wc_save_size: function (which, maxBytes) {
    var v = savedText(which, maxBytes);
    return v === null ? -1 : v.length;
  },

  wc_save_read: function (which, out, size) {
    var v = savedText(which, size);
    if (v === null || v.length !== size) return 0;
    for (var i = 0; i < size; i++) HEAPU8[out + i] = v.charCodeAt(i);
    return 1;
  },

  wc_save_write: function (which, bytes, size) {
    var parts = [];
    for (var i = 0; i < size; i += 4096)
      parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(size, i + 4096))));
    try {
      localStorage.setItem(storeKey(which), parts.join(''));  // one call: the old text or the new
      return 1;
    } catch (e) {
      return 0;  // storage full or switched off
    }
  },

  wc_save_clear: function (which) {
    try { localStorage.removeItem(storeKey(which)); } catch (e) {}
  },

  // The banner belongs to the screen that asked for it: it goes when the next scene loads.
  wc_ads_banner: function () {
    api['banners']++;
    overlay('banner', '<span>Whose Cup?</span> ' + esc(words[0]));
  },

  wc_ads_interstitial: function (show) {
    api['interstitials']++;
    if (!show) return;
    api['interstitialsShown']++;
    _wc_pointer_leave();  // nothing stays hovered under the advert
    var d = overlay('interstitial',
      '<div class="ad"><p class="big">Whose Cup?</p><p>' + esc(words[1]) + '<br>' + esc(words[2]) + '</p><p>' +
      esc(words[3]) + '</p></div><button id="ad-close" aria-label="' + esc(words[4]) + '">\u00d7</button>');
    hide('banner');
    d.querySelector('#ad-close').addEventListener('click', function () { d.hidden = true; });
  },

  wc_ads_consent: function (kind, granted, millis) {
    api['consents'].push({ kind: UTF8ToString(kind), granted: !!granted, millis: millis });
  },

  wc_system_open: function (url) {
    var u = UTF8ToString(url);
    api['links'].push(u);
    window.open(u, '_blank', 'noopener');
  },

  // A tab the page did not open cannot be closed by it; an installed app's window may be.
  // Otherwise the closing screen says so and offers the way back.
  wc_system_quit: function () {
    api['quit'] = true;
    try { window.close(); } catch (e) {}
    var d = overlay('closing',
      '<p class="big">' + esc(words[5]) + '</p><p>' + esc(words[6]) + '</p><button id="back">' + esc(words[7]) +
      '</button>');
    d.querySelector('#back').addEventListener('click', function () {
      d.hidden = true;
      _wc_restart();
    });
  },

  wc_system_wake_lock: function (on) {
    keepAwake = !!on;
    applyWakeLock();
  },

  wc_system_catch_back: function (on) {
    wantBack = !!on;
    syncBack();
  },

  wc_system_announce: function (text) {
    var s = UTF8ToString(text), d = document.getElementById('said');
    api['said'].push(s);
    if (api['said'].length > 200) api['said'].shift();
    if (!d) return;
    // Each text a paragraph of its own, so a reader says each once; a few are kept.
    var p = document.createElement('p');
    p.textContent = s;
    d.appendChild(p);
    while (d.childNodes.length > 6) d.removeChild(d.firstChild);
  },

  wc_page_languages: function (out, size) {
    var tags = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''])
      .join(',').replace(/[^A-Za-z0-9,_.@-]/g, '');  // tags are plain ASCII
    var n = Math.min(tags.length, size);
    for (var i = 0; i < n; ++i) HEAPU8[out + i] = tags.charCodeAt(i);
    return n;
  },

  wc_page_pack_size: function (tag) {
    var p = pack(UTF8ToString(tag));
    if (p.bytes) return p.bytes.length;
    p.asked = true;
    return -1;
  },

  wc_page_pack_copy: function (tag, out, size) {
    var p = pack(UTF8ToString(tag));
    if (!p.bytes || p.bytes.length !== size) return 0;
    HEAPU8.set(p.bytes, out);
    return 1;
  },

  wc_page_language: function (tag, text) {
    document.documentElement.lang = UTF8ToString(tag);
    words = UTF8ToString(text).split('\n');
    var u = document.getElementById('update');
    if (u) u.innerHTML = esc(words[8]) + '<span>' + esc(words[9]) + '</span>';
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

  wc_sound_define: function (index, name, samples, count, rate) {
    var f = new Float32Array(count);
    for (var i = 0; i < count; ++i) f[i] = HEAP16[(samples >> 1) + i] / 32768;
    sounds[index] = { name: UTF8ToString(name), samples: f, rate: rate, buffer: null };
  },

  wc_sound_play: function (index) {
    var s = sounds[index];
    if (!s) return;
    api['sounds'][s.name] = (api['sounds'][s.name] || 0) + 1;
    var a = audio;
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
      hushLater(s.samples.length / s.rate);
    } catch (e) {}
  },

  wc_vibrate: function (ms) {
    api['vibrations']++;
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

  // The match server's WebSocket: arrivals wait in `arrivals` as [kind, text, bytes] and
  // each one asks for a frame.
  wc_link_open: function (url) {
    linkDrop();
    var mine;
    try {
      mine = link = new WebSocket(UTF8ToString(url));
    } catch (e) {
      linkSay(3, 'cannot open');
      return;
    }
    mine.onopen = function () { if (link === mine) linkSay(1, ''); };
    mine.onmessage = function (ev) { if (link === mine && typeof ev.data === 'string') linkSay(2, ev.data); };
    mine.onclose = function () {
      if (link !== mine) return;
      link = null;
      linkSay(3, 'closed');
    };
  },

  wc_link_send: function (text) {
    if (link && link.readyState === 1) link.send(UTF8ToString(text));
  },

  wc_link_close: function () {
    linkDrop();
    arrivals.length = 0;
  },

  wc_link_next: function (kind) {
    var a = arrivals[0];
    if (!a) return -1;
    HEAP32[kind >> 2] = a[0];
    return (a[2] = a[2] || new TextEncoder().encode(a[1])).length;
  },

  wc_link_take: function (out, size) {
    var a = arrivals.shift();
    if (a) HEAPU8.set(a[2].subarray(0, size), out);
  },

  wc_link_address: function (code, out, size) {
    var c = UTF8ToString(code);
    var s = c ? location.origin + location.pathname + '#room=' + c
      : (location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host + '/ws';
    var b = new TextEncoder().encode(s);
    if (b.length > size) return 0;
    HEAPU8.set(b, out);
    return b.length;
  },

  wc_page_online: function () {
    if (location.hash !== '#online') return 0;
    history.replaceState(null, '', location.pathname + location.search);
    return 1;
  },

  // The page with its other program (index.html picks it by the address), at the online screen.
  wc_page_open_online: function () {
    location.replace('#online');
    location.reload();
  },

  wc_page_room: function (out, size) {
    var m = /[#&]room=([A-Za-z0-9]{5})/.exec(location.hash);
    if (!m || size < 5) return 0;
    for (var i = 0; i < 5; ++i) HEAPU8[out + i] = m[1].toUpperCase().charCodeAt(i);
    return 5;
  },
});
