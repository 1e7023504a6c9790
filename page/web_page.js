// The page side of the web backend, run ahead of the game's module: the
// canvas, the keyboard and mouse, square-wave tones through Web Audio, the
// save downloads, the Restore control, the choice of opponent, the
// transcript for tests and the end-of-game panel. The game reaches it through the bindings in
// web_glue.cpp.
//
// Nothing runs while the game waits for the player: its wait is a promise
// that the input handlers resolve. Closing or reloading the page ends the
// game at its next wait, as Esc does, and the end stops the sound and every
// listener.
//
// A save is two files, RIRO.SAV and its companion RIRO.RST; both are offered
// as downloads, and the notice in the panel beside or below the canvas
// (laid out by web_app.js) links to them. The Restore
// control takes the files back: the page holds them until the game's next
// wait, where the game reads them as R reads its own save and either starts
// again in the saved position or goes on; the notice says which, and why.
//
// At every prompt the game hands the page the position to resume (the
// texts of RIRO.SAV and RIRO.RST); the page keeps both under one key of
// IndexedDB (local storage when there is none), written in one go, and
// forgets them when a game ends. After a reload, while a position is kept, a
// Resume control shows (in the panel, and in the touch bar): it hands the
// two texts to the game exactly as the Restore control hands two files.
//
// The choice of opponent beside the canvas is read by the game when a new
// game begins (and when the page starts one), so the game in progress keeps
// the opponent it has; the page remembers the choice for its next visits.
//
// Page elements it uses (index.html): canvas#screen, #ended with
// #ended-message and #restart, #notice, #restore with #restore-file,
// #opponent with its two radio buttons, #resume-game and the touch bar's
// #resume.
var CribWeb = (function () {
  'use strict';

  var W = 640, H = 480;
  // Input waiting for the game; more than this is dropped, newest first.
  var EVENT_LIMIT = 1000;
  // The transcript keeps the most recent lines.
  var TRANSCRIPT_LIMIT = 20000;
  var TONE_VOLUME = 0.12;
  // How long a notice stays up before it fades (index.html sets how long the
  // fade takes). A notice that nothing was restored stays until the next
  // key or click for the game, and fades this long after it.
  var NOTICE_MS = 3000;
  // A file chosen for a restore larger than this is refused unread (a save
  // and its companion are a few hundred bytes).
  var RESTORE_FILE_LIMIT = 65536;
  // The record kept with a position: its three lines and a record.
  var RECORD_FILE_LIMIT = (1 << 20) + 4096;
  // The first line of a companion begins so.
  var COMPANION_HEADER = 'RIRO.RST ';
  // Where the page keeps the choice of opponent between visits.
  var OPPONENT_KEY = 'cribbage.opponent';
  // Where the position to resume is kept (web_store.js): its key in the
  // database's store "kept", and the local storage key used when there is no
  // IndexedDB. The value: { version: 2, save, companion, record }, the
  // texts of the three files (version 1, from before records were kept in
  // the page, has no record: such a game resumes unrecorded).
  var KEPT_STORE = 'kept', KEPT_KEY = 'position';
  var KEPT_LOCAL = 'cribbage.position';
  var KEPT_VERSION = 2;

  // Keys without a character: Enter, Backspace, Tab and Esc give their
  // control characters, the others 256 + their PC scan code.
  var CONTROL_KEYS = { Enter: 13, Backspace: 8, Tab: 9, Escape: 27 };
  var SCAN_KEYS = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77,
    Home: 71, End: 79, PageUp: 73, PageDown: 81, Insert: 82, Delete: 83,
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67,
    F10: 68, F12: 134
  };
  // Delivered to the game, but the browser still reloads or opens its tools.
  var BROWSER_KEYS = { F5: true, F12: true };

  var canvas = null, context = null;
  var events = [];
  var pointer = { buttons: 0, x: 0, y: 0, moves: 0 };
  // Input the game has not yet been woken for counts up in inputSeq; a wait
  // returns at once when there was input since the previous one returned.
  var inputSeq = 0, seenSeq = 0;
  var inputWaker = null, sleepWaker = null;
  var closing = false;
  var audio = null, volume = null, toneEnd = 0, tonesQueued = 0;
  var ended = false;
  // The files of the save being offered (gathered until the game yields)
  // and the download links of the last save.
  var downloads = [], downloadUrls = [];
  var noticeTimer = null, noticeHeld = false;
  // The files chosen with the Restore control until the game answers.
  var restoreRequest = null;
  // The position kept by the page before this one, while it can be resumed
  // ({ save, companion } as byte arrays), and the chain of storage work, in
  // the order it was asked.
  var resumable = null;
  var keptWork = Promise.resolve();
  var keptHere = false;
  var listeners = [];
  // Who plays the next game, by the name the game knows it by: the value of
  // one of the page's #opponent inputs ('classic', 'expert').
  // Read when first needed, after the first frame (firstShown).
  var opponent = null;

  window.cribTranscript = [];
  window.cribEnded = null;  // the game's exit status once it has ended
  // For tests: every notice shown, in order (a notice fades, its text stays
  // here), how many times the game has begun to wait for input, and the
  // length of the sleep it is in (0: none).
  window.cribNotices = [];
  var waitsBegun = 0, sleepingMs = 0;
  // Settled once the page has looked for a kept position to offer.
  // Settled once the kept position has been looked at, after the first frame.
  var resumeLookedDone = null;
  var resumeLooked = new Promise(function (resolve) { resumeLookedDone = resolve; });

  function byId(id) { return document.getElementById(id); }

  function wake() {
    inputSeq += 1;
    if (inputWaker) {
      var w = inputWaker;
      inputWaker = null;
      w();
    }
  }

  function listen(target, type, handler) {
    target.addEventListener(type, handler);
    listeners.push([target, type, handler]);
  }

  function unlistenAll() {
    listeners.forEach(function (l) { l[0].removeEventListener(l[1], l[2]); });
    listeners = [];
  }

  // Wakes the game from whichever wait it is in.
  function interrupt() {
    wake();
    if (sleepWaker) {
      var w = sleepWaker;
      sleepWaker = null;
      w();
    }
  }

  // The page is being closed, reloaded or left: the game ends at once.
  function onPageHide() {
    if (ended) return;
    closing = true;
    interrupt();
  }

  function queue(event) {
    if (ended || events.length >= EVENT_LIMIT) return;
    events.push(event);
    if (noticeHeld) {
      noticeHeld = false;
      noticeTimer = setTimeout(fadeNotice, NOTICE_MS);
    }
    wake();
  }

  // The notice, the Restore control and the choice sit in the panel beside
  // or below the canvas, which web_app.js lays out.
  function fit(shown) { CribApp.relayout(shown); }

  // The page's opponents: its #opponent inputs, the default (the classic
  // computer) first.
  function opponentInputs() {
    return Array.prototype.slice.call(document.querySelectorAll('#opponent input'));
  }

  // The remembered choice, when the page still offers it; else the default
  // (or '', no choice, in a page that offers none).
  function storedOpponent() {
    var names = opponentInputs().map(function (input) { return input.value; });
    var stored = null;
    try {
      stored = window.localStorage.getItem(OPPONENT_KEY);
    } catch (e) { /* no storage: the page starts with the default */ }
    return names.indexOf(stored) >= 0 ? stored : (names[0] || '');
  }

  function chosenOpponent() {
    if (opponent === null) opponent = storedOpponent();
    return opponent;
  }

  function onOpponentChosen(e) {
    var input = e.target;
    // Keys go to the game, not to the buttons.
    input.blur();
    if (input.value === chosenOpponent()) return;
    opponent = input.value;
    try {
      window.localStorage.setItem(OPPONENT_KEY, opponent);
    } catch (err) { /* remembered for this page only */ }
    showNotice([input.getAttribute('data-notice') + ' plays from the next game.'], false);
  }

  function screenPoint(e) {
    var r = canvas.getBoundingClientRect();
    var x = Math.floor((e.clientX - r.left) * W / r.width);
    var y = Math.floor((e.clientY - r.top) * H / r.height);
    return { x: Math.min(W - 1, Math.max(0, x)), y: Math.min(H - 1, Math.max(0, y)) };
  }

  function buttonBit(button) {
    if (button === 0) return 1;
    if (button === 2) return 2;
    return 0;
  }

  // Browsers let a page sound only after the player pressed a key or clicked.
  function startAudio() {
    if (audio) {
      if (audio.state === 'suspended') audio.resume();
      return;
    }
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      audio = new Context();
      volume = audio.createGain();
      volume.gain.value = TONE_VOLUME;
      volume.connect(audio.destination);
      toneEnd = 0;
    } catch (e) {
      audio = null;
    }
  }

  function keyCode(e) {
    var key = e.key;
    if (e.metaKey || e.isComposing || key === undefined) return 0;
    if (Object.prototype.hasOwnProperty.call(CONTROL_KEYS, key)) return e.altKey ? 0 : CONTROL_KEYS[key];
    if (Object.prototype.hasOwnProperty.call(SCAN_KEYS, key)) return 256 + SCAN_KEYS[key];
    if (key.length !== 1) return 0;
    var c = key.charCodeAt(0);
    // Ctrl+A to Ctrl+Z give the control characters 1 to 26 (Ctrl with Alt
    // is AltGr, which types characters).
    if (e.ctrlKey && !e.altKey) {
      if (/^[a-zA-Z]$/.test(key)) return key.toLowerCase().charCodeAt(0) - 96;
      return 0;
    }
    if (e.altKey && !e.ctrlKey) return 0;
    // Latin-1 characters are one byte, as in the window; others are dropped.
    if (c < 0x20 || c === 0x7f || c > 0xff) return 0;
    return c;
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function () {});
    }
  }

  function onKeyDown(e) {
    if (ended) return;
    startAudio();
    if (e.key === 'Enter' && e.altKey) {
      e.preventDefault();
      if (!e.repeat) toggleFullscreen();
      return;
    }
    var code = keyCode(e);
    if (code === 0) return;
    // Control characters leave the browser's own shortcuts working.
    var controlLetter = e.ctrlKey && !e.altKey && code < 27;
    if (!controlLetter && !BROWSER_KEYS[e.key]) e.preventDefault();
    queue({ kind: 1, a: code, x: 0, y: 0, time: performance.now() });
  }

  function press(e, bit) {
    var p = screenPoint(e);
    pointer.x = p.x;
    pointer.y = p.y;
    pointer.moves += 1;  // where the player pressed is known for certain
    pointer.buttons |= bit;
    queue({ kind: 2, a: bit, x: p.x, y: p.y, time: performance.now() });
  }

  function onPointerDown(e) {
    if (ended) return;
    var bit = buttonBit(e.button);
    if (!bit) return;
    e.preventDefault();
    startAudio();
    if (canvas.setPointerCapture) {
      try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* not capturable */ }
    }
    press(e, bit);
  }

  function onPointerUp(e) {
    var bit = buttonBit(e.button);
    if (!bit) return;
    pointer.buttons &= ~bit;
    wake();
  }

  function onPointerMove(e) {
    var p = screenPoint(e);
    if (p.x !== pointer.x || p.y !== pointer.y) {
      pointer.x = p.x;
      pointer.y = p.y;
      pointer.moves += 1;
    }
    // A second button pressed or let go while another is held.
    var bit = buttonBit(e.button);
    if (bit && e.pointerType === 'mouse' && !ended) {
      var held = (e.buttons & (bit === 1 ? 1 : 2)) !== 0;
      if (held && !(pointer.buttons & bit)) {
        press(e, bit);
      } else if (!held) {
        pointer.buttons &= ~bit;
      }
    }
    if (pointer.buttons) wake();
  }

  function fadeNotice() {
    byId('notice').classList.add('fading');
    noticeTimer = null;
  }

  function onNoticeFaded(e) {
    var notice = byId('notice');
    if (e.target === notice && notice.classList.contains('fading')) notice.hidden = true;
    fit();
  }

  // Shows parts (texts and elements) in the notice beside the canvas. It
  // fades after a few seconds, or, held, a few seconds after the next key
  // or click for the game.
  function showNotice(parts, held) {
    var notice = byId('notice');
    notice.textContent = '';
    parts.forEach(function (part) {
      notice.appendChild(typeof part === 'string' ? document.createTextNode(part) : part);
    });
    notice.classList.remove('fading');
    notice.hidden = false;
    window.cribNotices.push(notice.textContent);
    fit(notice);
    if (noticeTimer) clearTimeout(noticeTimer);
    noticeTimer = held ? null : setTimeout(fadeNotice, NOTICE_MS);
    noticeHeld = held;
  }

  function downloadLink(name, url) {
    var a = document.createElement('a');
    a.href = url;
    a.download = name;
    a.textContent = name;
    return a;
  }

  // The files of one save, offered together once the game yields: the
  // notice links to each and each is downloaded.
  function offerDownloads() {
    var batch = downloads;
    downloads = [];
    downloadUrls.forEach(function (url) { URL.revokeObjectURL(url); });
    downloadUrls = batch.map(function (d) { return d.url; });
    var parts = ['Game position saved: '];
    batch.forEach(function (d, i) {
      if (i > 0) parts.push(i === batch.length - 1 ? ' and ' : ', ');
      parts.push(downloadLink(d.name, d.url));
    });
    showNotice(parts, false);
    batch.forEach(function (d) {
      var a = downloadLink(d.name, d.url);
      document.body.appendChild(a);
      a.click();
      a.remove();
    });
  }

  // The companion of a save begins with its header line; without it, a name
  // ending in .RST still marks the file meant as one (a damaged companion).
  function isCompanion(file) {
    var head = String.fromCharCode.apply(null, file.bytes.subarray(0, COMPANION_HEADER.length));
    return head === COMPANION_HEADER || /\.rst$/i.test(file.name);
  }

  function refuseRestore(why) {
    showNotice(['Not restored: ' + why], true);
  }

  // The player chose files with the Restore control: one save, and its
  // companion when there is one, in either order and by any names. They
  // wait for the game, which is woken to answer.
  function onRestoreChosen() {
    var input = byId('restore-file');
    var files = Array.prototype.slice.call(input.files || []);
    input.value = '';
    if (ended || files.length === 0) return;
    if (files.length > 2) {
      refuseRestore('choose one save (RIRO.SAV), and its RIRO.RST with it');
      return;
    }
    for (var i = 0; i < files.length; ++i) {
      if (files[i].size > RESTORE_FILE_LIMIT) {
        refuseRestore(files[i].name + ' is too large');
        return;
      }
    }
    Promise.all(files.map(function (f) {
      return f.arrayBuffer().then(function (b) {
        return { name: f.name, bytes: new Uint8Array(b) };
      }, function () {
        throw new Error(f.name);
      });
    })).then(function (chosen) {
      if (ended) return;
      var saves = chosen.filter(function (f) { return !isCompanion(f); });
      var companions = chosen.filter(isCompanion);
      if (saves.length === 0) {
        refuseRestore(companions[0].name + ' only completes a save: choose the RIRO.SAV it goes with as well');
      } else if (saves.length > 1) {
        refuseRestore('choose one save (RIRO.SAV), and its RIRO.RST with it');
      } else {
        restoreRequest = { save: saves[0], companion: companions[0] || null };
        interrupt();
      }
    }, function (e) {
      refuseRestore(e.message + ' could not be read');
    });
  }

  // ---- the position to resume ---------------------------------------------------

  function bytesText(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 4096) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 4096));
    }
    return text;
  }

  function textBytes(text) {
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 255;
    return bytes;
  }

  // Stores value (null: forgets), after every earlier change.
  function storeKept(value) {
    keptWork = keptWork.then(function () {
      return CribStore.request(KEPT_STORE, 'readwrite', function (store) {
        return value ? store.put(value, KEPT_KEY) : store.delete(KEPT_KEY);
      });
    }).catch(function () {
      try {
        if (value) localStorage.setItem(KEPT_LOCAL, JSON.stringify(value));
        else localStorage.removeItem(KEPT_LOCAL);
      } catch (e) { /* nothing can be kept: no Resume after a reload */ }
    });
    return keptWork;
  }

  // The kept position, read with suspicion: null unless it is one.
  function validKept(value) {
    if (!value || typeof value !== 'object' || (value.version !== 1 && value.version !== KEPT_VERSION)) return null;
    var ok = function (t, limit) { return typeof t === 'string' && t.length > 0 && t.length <= limit; };
    if (!ok(value.save, RESTORE_FILE_LIMIT) || !ok(value.companion, RESTORE_FILE_LIMIT)) return null;
    if (value.version === KEPT_VERSION && !ok(value.record, RECORD_FILE_LIMIT)) return null;
    return {
      save: textBytes(value.save),
      companion: textBytes(value.companion),
      record: value.version === KEPT_VERSION ? textBytes(value.record) : null
    };
  }

  function readKept() {
    return keptWork.then(function () {
      return CribStore.request(KEPT_STORE, 'readonly', function (store) { return store.get(KEPT_KEY); }).catch(function () {
        return JSON.parse(localStorage.getItem(KEPT_LOCAL));
      });
    }).then(validKept, function () { return null; });
  }

  function showResume(shown) {
    byId('resume-game').hidden = !shown;
    var bar = byId('resume');
    if (bar) bar.hidden = !shown;
    fit(shown ? byId('resume-game') : null);
  }

  // The player chose Resume: the kept texts go to the game as the Restore
  // control's two files do.
  function onResume() {
    if (ended || !resumable) return;
    restoreRequest = {
      save: { name: 'RIRO.SAV', bytes: resumable.save },
      companion: { name: 'RIRO.RST', bytes: resumable.companion },
      record: resumable.record && { name: 'record', bytes: resumable.record },
      resume: true
    };
    resumable = null;
    showResume(false);
    interrupt();
  }

  // A name as NUL-ended UTF-8 in size bytes at ptr, cut short by whole
  // characters when it does not fit.
  function putName(name, ptr, size) {
    var encoder = new TextEncoder();
    var bytes = encoder.encode(name);
    var chars = Array.from(name);
    while (bytes.length > size - 1 && chars.length > 0) {
      chars.pop();
      bytes = encoder.encode(chars.join(''));
    }
    HEAPU8.set(bytes, ptr);
    HEAPU8[ptr + bytes.length] = 0;
  }

  return {
    start: function () {
      canvas = byId('screen');
      context = canvas && canvas.getContext ? CribApp.frameContext() : null;
      if (!context) return false;
      listen(window, 'keydown', onKeyDown);
      listen(canvas, 'pointerdown', onPointerDown);
      listen(window, 'pointerup', onPointerUp);
      listen(window, 'pointercancel', onPointerUp);
      listen(window, 'pointermove', onPointerMove);
      listen(canvas, 'contextmenu', function (e) { e.preventDefault(); });
      listen(window, 'pagehide', onPageHide);
      listen(byId('restore-file'), 'change', onRestoreChosen);
      byId('notice').addEventListener('transitionend', onNoticeFaded);
      byId('restore').hidden = false;
      listen(byId('resume-game'), 'click', onResume);
      if (byId('resume')) listen(byId('resume'), 'click', function () { byId('resume').blur(); onResume(); });
      // The choice stays usable once the game has ended, for the next one.
      opponentInputs().forEach(function (input) {
        input.addEventListener('change', onOpponentChosen);
      });
      byId('opponent').hidden = false;
      // Laid out once the first frame has been shown.
      CribApp.start(canvas);
      return true;
    },

    // The game's first frame has been shown and the page laid out around it:
    // what the page keeps is read from here on.
    firstShown: function () {
      return CribApp.firstShown().then(function () {
        // The choices the page keeps, in local storage, whose first use
        // would cost the first frame a few milliseconds on a phone.
        var chosen = chosenOpponent();
        opponentInputs().forEach(function (input) { input.checked = input.value === chosen; });
        CribCompanion.start();
        readKept().then(function (kept) {
          // A prompt of this page's game has replaced it already.
          if (!kept || ended || keptHere) return;
          resumable = kept;
          showResume(true);
        }).then(resumeLookedDone, resumeLookedDone);
      });
    },

    present: function (rgba) {
      // Straight from the module's memory, which may have grown (a new
      // buffer) since the last frame.
      context.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, W * H * 4), W, H), 0, 0);
      CribApp.present();
    },

    // A key from the page's touch bar, as if typed.
    key: function (code) {
      if (ended) return;
      startAudio();
      queue({ kind: 1, a: code, x: 0, y: 0, time: performance.now() });
    },

    nextEvent: function (fields, time) {
      var e = events.shift();
      if (!e) return 0;
      HEAP32[fields >> 2] = e.a;
      HEAP32[(fields >> 2) + 1] = e.x;
      HEAP32[(fields >> 2) + 2] = e.y;
      HEAPF64[time >> 3] = e.time;
      return e.kind;
    },

    pointerState: function (fields) {
      HEAP32[fields >> 2] = pointer.x;
      HEAP32[(fields >> 2) + 1] = pointer.y;
      HEAP32[(fields >> 2) + 2] = pointer.moves;
      return pointer.buttons;
    },

    showPointer: function (visible) {
      canvas.style.cursor = visible ? 'default' : 'none';
    },

    waitForInput: function () {
      return new Promise(function (resolve) {
        if (closing || ended || inputSeq !== seenSeq) {
          seenSeq = inputSeq;
          resolve();
          return;
        }
        waitsBegun += 1;
        inputWaker = function () {
          seenSeq = inputSeq;
          resolve();
        };
      });
    },

    sleep: function (ms) {
      return new Promise(function (resolve) {
        if (closing) {
          resolve();
          return;
        }
        sleepingMs = ms;
        var timer = setTimeout(function () {
          sleepWaker = null;
          sleepingMs = 0;
          resolve();
        }, ms);
        sleepWaker = function () {
          clearTimeout(timer);
          sleepingMs = 0;
          resolve();
        };
      });
    },

    closing: function () { return closing; },

    // Who plays the next game, by its name ('classic', 'expert').
    opponent: function () { return chosenOpponent(); },

    // Each tone starts when the one before it ends (or now, when the queue
    // has run dry).
    tone: function (hz, seconds) {
      if (!audio) return;
      var start = Math.max(audio.currentTime, toneEnd);
      toneEnd = start + seconds;
      // Silence of that length; with the sound off, every tone.
      if (hz <= 0 || 2 * hz > audio.sampleRate || !CribStore.settings().sound) return;
      var wave = audio.createOscillator();
      wave.type = 'square';
      wave.frequency.value = hz;
      wave.connect(volume);
      wave.start(start);
      wave.stop(toneEnd);
      tonesQueued += 1;
    },

    // For tests: whether the game waits for input now, how many waits for
    // input it has begun, the length of the sleep it is in (0: none), and a
    // promise settled once the page has looked for a position to resume.
    waiting: function () { return inputWaker !== null; },
    waits: function () { return waitsBegun; },
    sleeping: function () { return sleepWaker !== null ? sleepingMs : 0; },
    resumeLooked: function () { return resumeLooked; },

    // For tests: whether sound may play yet, how many tones were queued and
    // how long the queue still sounds.
    audioState: function () {
      return {
        state: audio ? audio.state : 'none',
        tones: tonesQueued,
        queuedSeconds: audio ? Math.max(0, toneEnd - audio.currentTime) : 0
      };
    },

    transcript: function (line) {
      var lines = window.cribTranscript;
      lines.push(line);
      if (lines.length > TRANSCRIPT_LIMIT) lines.splice(0, lines.length - TRANSCRIPT_LIMIT);
    },

    // The files of a save arrive one after another while the game runs on;
    // they are offered together when it next yields.
    offerDownload: function (name, bytes) {
      if (downloads.length === 0) Promise.resolve().then(offerDownloads);
      downloads.push({
        name: name,
        url: URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }))
      });
    },

    restoreAsked: function (sizes) {
      if (!restoreRequest) return false;
      HEAP32[sizes >> 2] = restoreRequest.save.bytes.length;
      HEAP32[(sizes >> 2) + 1] = restoreRequest.companion ? restoreRequest.companion.bytes.length : -1;
      HEAP32[(sizes >> 2) + 2] = restoreRequest.record ? restoreRequest.record.bytes.length : -1;
      return true;
    },

    restoreFile: function (which, bytes, name, nameSize) {
      var file = [restoreRequest.save, restoreRequest.companion, restoreRequest.record][which];
      HEAPU8.set(file.bytes, bytes);
      putName(file.name, name, nameSize);
    },

    // The position at this prompt, as three texts (all empty: the game is
    // over).
    positionKept: function (save, companion, record) {
      keptHere = true;
      if (resumable) {
        resumable = null;
        showResume(false);
      }
      storeKept(save.length === 0 ? null
        : { version: KEPT_VERSION, save: save, companion: companion, record: record });
    },

    // The record of the game in play so far, at the end of a hand or of the
    // game.
    recordKept: function (name, text) {
      if (window.CribCompanion) CribCompanion.recordKept(name, text);
    },

    // The pace the page's settings choose.
    pace: function () { return CribStore.settings().pace; },

    // A notice beside the canvas, as the page's own.
    notice: function (text) { showNotice([text], false); },

    // For tests: the position kept ({ save, companion, record } as texts), or null.
    kept: function () {
      return readKept().then(function (k) {
        return k && { save: bytesText(k.save), companion: bytesText(k.companion), record: k.record && bytesText(k.record) };
      });
    },

    restoreAnswer: function (accepted, notice) {
      var resuming = restoreRequest && restoreRequest.resume;
      restoreRequest = null;
      if (resuming) {
        // A kept position the game refuses is no use any more.
        if (!accepted) storeKept(null);
        notice = accepted ? 'Resumed where the game was left.' : notice.replace(/^Not restored/, 'Not resumed');
      }
      if (accepted) {
        // Input meant for the game left behind is not for the restored one.
        events = [];
        pointer.buttons = 0;
      }
      showNotice([notice], !accepted);
    },

    ended: function (status, message) {
      ended = true;
      events = [];
      pointer.buttons = 0;
      wake();
      unlistenAll();
      if (audio) {
        audio.close().catch(function () {});
        audio = null;
      }
      window.cribEnded = status;
      restoreRequest = null;
      byId('restore').hidden = true;
      // The page's end ends the game; a page closed or reloaded keeps it.
      if (!closing) storeKept(null);
      resumable = null;
      byId('resume-game').hidden = true;
      if (byId('resume')) byId('resume').hidden = true;
      CribApp.ended();
      if (canvas) canvas.style.cursor = 'default';
      var said = byId('ended-message');
      said.textContent = message;
      said.hidden = !message;
      byId('ended').hidden = false;
      fit(byId('ended'));
      byId('restart').focus();
    }
  };
})();
