// The page around the game's canvas, run ahead of the module like
// web_page.js: where the canvas and the side panel go and how the frame is
// scaled, the bar of commands for touch screens, the table of scores beside
// the board, the screen kept on during a game, and the service worker that
// lets the page be installed and played offline.
//
// The canvas fills the room it has: the full width in a tall window, the full
// height or width (whichever binds) in a wide one, with the side panel below
// or beside it; the page's controls never lie over it. When a whole number of
// device pixels per game pixel fills at least 90% of the room, the frame is
// drawn at that scale and nothing else resamples it; otherwise it is drawn
// at the next whole multiple, crisp, and the browser makes the last step
// smoothly to fill the room.
//
// Page elements it uses (index.html): #heading, canvas#screen, #side with
// #table (#score-player, #score-computer, #crib-owner, #playing-against),
// #touchbar and its buttons (data-key: the key each sends), #messages and
// #help; the parts of the panel that are not its essentials have the class
// "extra" (left out while the essentials are measured).
//
// Until the game's first frame has been shown, the body has the class
// "starting": the heading and the panel are left out of the page, so that
// the browser lays out nothing but the canvas before that frame. The page is
// laid out around the canvas once the frame has been painted, before the
// game draws its title.
var CribApp = (function () {
  'use strict';

  var W = 640, H = 480;
  // The narrowest side panel beside the canvas, in CSS pixels.
  var SIDE_MIN = 200;
  // The widest side panel beside the canvas; more room centres the two.
  var SIDE_MAX = 380;
  // Under the panel's essentials, in CSS pixels.
  var BELOW_MIN_EXTRA = 8;
  // A whole-multiple scale is used alone when it fills this much of the room.
  var WHOLE_FILL = 0.9;
  var SERVICE_WORKER = 'sw.js';
  // The touch bar's buttons are at least this wide (and 48 tall), in up to
  // four columns.
  var BUTTON_MIN = 54, BUTTON_GAP = 6, SIDE_PADDING = 24;

  var frame = null, frameContext = null;
  var view = null, viewContext = null;
  var factor = 1;       // device pixels per game pixel in the canvas's own array
  var touch = false;    // a touch screen: the touch bar shows
  var playing = false;  // the player has given the game input
  var over = false;     // the game has ended
  var wakeLock = null;
  var layoutNow = null; // the last layout, for tests
  var revealed = false; // the heading and the panel are in the page

  function byId(id) { return document.getElementById(id); }

  function isTouchScreen() {
    var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    return coarse || (navigator.maxTouchPoints || 0) > 0;
  }

  // The scale for a room of rw x rh CSS pixels: device pixels per game pixel
  // (device), whether that is a whole number used alone (whole), and the
  // whole multiple the frame is drawn at before the browser scales it.
  function scaleFor(rw, rh, ratio) {
    var fit = Math.min(rw * ratio / W, rh * ratio / H);
    if (!(fit > 0)) fit = 0.01;
    var whole = Math.floor(fit + 1e-6);
    if (whole >= 1 && whole >= WHOLE_FILL * fit) return { device: whole, whole: true, factor: whole };
    return { device: fit, whole: false, factor: Math.max(1, Math.ceil(fit - 1e-6)) };
  }

  // Rounds a CSS length to whole device pixels.
  function snap(v, ratio) { return Math.round(v * ratio) / ratio; }

  function place(e, left, top, width, height) {
    var s = e.style;
    s.left = left + 'px';
    s.top = top + 'px';
    s.width = width === null ? '' : width + 'px';
    s.height = height === null ? '' : height + 'px';
  }

  // How tall the panel's essentials are at a width, laid out below the
  // canvas: the table, the touch bar, the controls and the room for a
  // notice. The help after them scrolls in a short window.
  // When even that leaves the canvas short of the full width of a tall
  // window, only the table and the touch bar count (least).
  function essentialHeight(side, width, least) {
    setColumns(4);
    side.classList.add('below');
    side.style.width = width + 'px';
    side.style.height = '';
    var bar = byId('touchbar');
    var last = !least ? byId('messages') : bar.hidden ? byId('table') : bar;
    return last.offsetTop + last.offsetHeight + BELOW_MIN_EXTRA;
  }

  function setColumns(n) {
    byId('touchbar').style.gridTemplateColumns = 'repeat(' + n + ', 1fr)';
  }

  function layout() {
    if (!view || !revealed) return;
    var vw = window.innerWidth, vh = window.innerHeight;
    var ratio = window.devicePixelRatio || 1;
    var heading = byId('heading'), side = byId('side');
    var scrolled = side.scrollTop;
    side.classList.add('measuring');
    heading.style.width = '';
    var headingHeight = heading.offsetHeight;

    // Below: the heading above the canvas, the panel under it.
    var belowNeed = essentialHeight(side, vw, false);
    if (vh > vw && vh - headingHeight - belowNeed < vw * H / W) belowNeed = essentialHeight(side, vw, true);
    var below = scaleFor(vw, Math.max(1, vh - headingHeight - belowNeed), ratio);
    // Beside: the panel, with the heading at its top, right of the canvas.
    var beside = vw - SIDE_MIN >= 100 ? scaleFor(vw - SIDE_MIN, vh, ratio) : null;
    var useBeside = beside !== null &&
      (beside.device > below.device + 1e-9 || (Math.abs(beside.device - below.device) <= 1e-9 && vw >= vh));
    var s = useBeside ? beside : below;
    side.classList.toggle('below', !useBeside);
    var cw = Math.floor(W * s.device + 1e-6) / ratio, ch = Math.floor(H * s.device + 1e-6) / ratio;

    var left, top;
    if (useBeside) {
      var sideWidth = Math.min(SIDE_MAX, vw - cw);
      left = snap(Math.max(0, (vw - cw - sideWidth) / 2), ratio);
      top = snap((vh - ch) / 2, ratio);
      var sideLeft = left + cw;
      setColumns(Math.max(2, Math.min(4, Math.floor((sideWidth - SIDE_PADDING + BUTTON_GAP) / (BUTTON_MIN + BUTTON_GAP)))));
      place(heading, sideLeft, 0, sideWidth, null);
      place(side, sideLeft, headingHeight, sideWidth, vh - headingHeight);
    } else {
      var used = headingHeight + ch + belowNeed;
      var spare = Math.max(0, vh - used);
      // A tall window: the spare room goes above the heading and below the
      // panel's essentials, a third above; the rest of the panel takes it.
      var headTop = Math.floor(spare / 3);
      left = snap((vw - cw) / 2, ratio);
      top = snap(headTop + headingHeight, ratio);
      // Both line up with the canvas.
      place(heading, left, headTop, cw, null);
      place(side, left, top + ch, cw, Math.max(0, vh - top - ch));
    }
    place(view, left, top, cw, ch);
    side.classList.remove('measuring');
    // Only when needed: setting it lays the whole panel out at once.
    if (scrolled) side.scrollTop = scrolled;
    view.classList.toggle('smooth', !s.whole);
    document.body.classList.toggle('beside', useBeside);
    layoutNow = { beside: useBeside, whole: s.whole, device: s.device, factor: s.factor, ratio: ratio };
    if (s.factor !== factor || view.width !== W * s.factor) {
      factor = s.factor;
      view.width = W * factor;
      view.height = H * factor;
      schedule();
    }
  }

  // The frame onto the canvas at its whole multiple, each game pixel a block:
  // once a display frame however often the game presents.
  var drawPending = false;
  function schedule() {
    if (drawPending) return;
    drawPending = true;
    window.requestAnimationFrame(draw);
  }

  function draw() {
    drawPending = false;
    if (!viewContext || !frame) return;
    viewContext.imageSmoothingEnabled = false;
    viewContext.drawImage(frame, 0, 0, W * factor, H * factor);
  }

  // Runs then once what is drawn now has been painted (at once in a hidden
  // page, which paints nothing).
  function afterPaint(then) {
    if (document.visibilityState !== 'visible') setTimeout(then, 0);
    else window.requestAnimationFrame(function () { setTimeout(then, 0); });
  }

  // The game's first frame goes onto the canvas at once, at the canvas's own
  // size; once it has been painted, the heading and the panel come into the
  // page and everything is laid out. What that frame need not wait for (the
  // service worker, the statistics) starts once the page has loaded as well.
  var firstPresented = false, firstShown = null;
  function showFirstFrame() {
    draw();
    firstShown = new Promise(function (resolve) {
      afterPaint(function () {
        revealed = true;
        document.body.classList.remove('starting');
        layout();
        resolve();
      });
    });
    var later = function () {
      afterPaint(function () {
        registerWorker();
        CribCompanion.afterFirstFrame();
      });
    };
    firstShown.then(function () {
      if (document.readyState === 'complete') later();
      else window.addEventListener('load', later);
    });
  }

  // ---- the screen kept on while a game is played ----------------------------

  function keepAwake() {
    if (!playing || over || wakeLock || document.visibilityState !== 'visible') return;
    if (!navigator.wakeLock || !navigator.wakeLock.request) return;
    wakeLock = 'asking';
    navigator.wakeLock.request('screen').then(function (lock) {
      if (over) {
        lock.release();
        wakeLock = null;
        return;
      }
      wakeLock = lock;
      // The browser lets it go when the page is hidden; asked again on return.
      lock.addEventListener('release', function () { wakeLock = null; });
    }, function () { wakeLock = null; });
  }

  function onInput() {
    if (!playing) {
      playing = true;
    }
    keepAwake();
  }

  // ---- the touch bar -----------------------------------------------------------

  function startTouchBar() {
    var bar = byId('touchbar');
    bar.hidden = !touch;
    var buttons = bar.querySelectorAll('button[data-key]');
    Array.prototype.forEach.call(buttons, function (button) {
      // The button keeps no focus: keys keep going to the game.
      button.addEventListener('click', function () {
        button.blur();
        CribWeb.key(button.getAttribute('data-key').charCodeAt(0));
      });
    });
  }

  // ---- the service worker --------------------------------------------------------

  // A new version found while the page has not been played yet takes over at
  // once (the page starts again with it); once the player has begun, it
  // waits for the next start of the page.
  function takeOverIfFresh(worker) {
    if (!worker || playing || !navigator.serviceWorker.controller) return;
    worker.postMessage('take-over');
  }

  function registerWorker() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    var reloading = false;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (playing || reloading) return;
      reloading = true;
      location.reload();
    });
    navigator.serviceWorker.register(SERVICE_WORKER).then(function (registration) {
      takeOverIfFresh(registration.waiting);
      registration.addEventListener('updatefound', function () {
        var worker = registration.installing;
        if (!worker) return;
        worker.addEventListener('statechange', function () {
          if (worker.state === 'installed') takeOverIfFresh(worker);
        });
      });
    }).catch(function () { /* the page works without it, online */ });
  }

  return {
    // The 640x480 frame the game's pixels are put on.
    frameContext: function () {
      if (!frame) {
        frame = document.createElement('canvas');
        frame.width = W;
        frame.height = H;
        frameContext = frame.getContext('2d');
      }
      return frameContext;
    },

    // For tests: the frame, and how the canvas is laid out.
    frame: function () { return frame; },
    layout: function () { return layoutNow; },

    start: function (canvas) {
      view = canvas;
      viewContext = canvas.getContext('2d');
      touch = isTouchScreen();
      document.body.classList.toggle('touch', touch);
      startTouchBar();
      this.frameContext();
      // Laid out once the first frame has been shown (showFirstFrame).
      window.addEventListener('resize', layout);
      if (window.visualViewport) window.visualViewport.addEventListener('resize', layout);
      window.addEventListener('keydown', onInput, true);
      window.addEventListener('pointerdown', onInput, true);
      document.addEventListener('visibilitychange', keepAwake);
    },

    // The panel changed (a notice, the end of the game): what changed is
    // scrolled into sight when the panel is short.
    relayout: function (shown) {
      layout();
      if (shown && shown.scrollIntoView) shown.scrollIntoView({ block: 'nearest' });
    },

    present: function () {
      if (!firstPresented) {
        firstPresented = true;
        showFirstFrame();
      } else {
        schedule();
      }
    },

    // Resolves once the first frame has been painted and the page laid out
    // around it.
    firstShown: function () { return firstShown || Promise.resolve(); },

    // The game's table: scores, who holds the crib, the opponent.
    table: function (player, computer, crib, opponent) {
      byId('score-player').textContent = String(player);
      byId('score-computer').textContent = String(computer);
      var owner = byId('crib-owner');
      owner.textContent = crib === 0 ? 'Your crib' : crib === 1 ? "The computer's crib" : 'Crib: –';
      owner.className = crib === 0 ? 'player' : crib === 1 ? 'computer' : '';
      var names = { classic: 'the classic computer', expert: 'the expert' };
      byId('playing-against').textContent = 'Against ' + (names[opponent] || opponent);
    },

    ended: function () {
      over = true;
      if (wakeLock && wakeLock !== 'asking') wakeLock.release().catch(function () {});
      wakeLock = null;
    },

    // For tests: whether the screen is being kept on.
    awake: function () { return wakeLock !== null && wakeLock !== 'asking'; }
  };
})();
