// The page around the game: downloads the program and its data with a loading bar, keeps the
// window's settings and progress in the browser's storage, and on the first gesture starts the
// sound and, on a touch screen, asks for fullscreen in landscape (again on the next gesture if
// refused). The game starts as soon as it has loaded, under the "tap to play" cover.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const cover = document.getElementById('cover');
  const fill = document.getElementById('fill');
  const message = document.getElementById('message');

  // What the page has seen, for a look from the console or a test.
  const state = window.kairon = {
    phase: 'loading',       // loading, ready (tap to play), playing, failed
    errors: [],             // anything that went wrong: uncaught errors, a failed download
    log: [],                // the game's own lines (stderr)
    opened: [],             // web addresses opened
    loadStart: performance.now(),
    firstFrameMs: null,     // from the start of the page's load to the first picture
    timings: {},            // milestones of the start, in ms from the page's start
    status: () => (Module.calledRun && Module._kairon_web_status ? JSON.parse(Module.UTF8ToString(Module._kairon_web_status())) : {}),
  };

  // Sizes of the two downloads, written in by web/make-page (a compressed response's own
  // length says nothing of the bytes it gives).
  const files = { wasm: ['kairon.wasm', Number('@WASM_BYTES@')], data: ['kairon.data', Number('@DATA_BYTES@')] };
  const got = { wasm: 0, data: 0 };

  function fail(what) {
    state.errors.push(String(what));
    if (state.phase === 'failed') return;
    state.phase = 'failed';
    cover.className = 'failed';
    cover.style.display = '';
    message.textContent = 'Kairon could not start: ' + what;
  }
  window.addEventListener('error', (e) => state.errors.push(String(e.message || e)));
  window.addEventListener('unhandledrejection', (e) => state.errors.push(String(e.reason)));

  function progress() {
    const total = files.wasm[1] + files.data[1];
    const done = got.wasm + got.data;
    fill.style.width = (total > 0 ? Math.min(100, (100 * done) / total) : 0).toFixed(1) + '%';
  }

  async function download(key) {
    const [url, size] = files[key];
    const res = await fetch(url);
    if (!res.ok) throw new Error(url + ': ' + res.status + ' ' + res.statusText);
    if (!res.body || !res.body.getReader) {
      const whole = await res.arrayBuffer();
      got[key] = whole.byteLength;
      progress();
      return whole;
    }
    const reader = res.body.getReader();
    const parts = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      got[key] += value.length;
      progress();
    }
    const whole = new Uint8Array(got[key]);
    let at = 0;
    for (const p of parts) { whole.set(p, at); at += p.length; }
    if (size > 0 && whole.length !== size) throw new Error(url + ': ' + whole.length + ' bytes, not ' + size);
    return whole.buffer;
  }

  // SDL's preference folder lives under /libsdl: the browser's IndexedDB keeps it. The game
  // writes its files whole (a new file, then a rename), so any moment's copy is a whole one.
  const storage = { mounted: false, busy: false, again: false };
  function mountStorage() {
    const FS = Module.FS;
    try {
      FS.mkdir('/libsdl');
      FS.mount(FS.filesystems.IDBFS, {}, '/libsdl');
    } catch (e) {
      state.log.push('no browser storage: ' + e);
      return;
    }
    Module.addRunDependency('kairon-storage');
    FS.syncfs(true, (err) => {
      if (err) state.log.push('browser storage unreadable: ' + err);
      else storage.mounted = true;
      Module.removeRunDependency('kairon-storage');
    });
  }
  function persist() {
    if (!storage.mounted) return;
    if (storage.busy) { storage.again = true; return; }
    storage.busy = true;
    Module.FS.syncfs(false, (err) => {
      storage.busy = false;
      if (err) state.log.push('browser storage not written: ' + err);
      if (storage.again) { storage.again = false; persist(); }
    });
  }
  state.persist = persist;
  setInterval(persist, 2000);
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') persist(); });
  window.addEventListener('pagehide', persist);

  // A web address the game opens: pop-up blockers let a page open one only inside a tap's
  // activation. The tap that pressed the link button still counts while the game handles it
  // on the next animation frame; where the browser says it no longer does, the next tap opens it.
  let pendingUrl = null;
  function openNow(url) {
    state.opened.push(url);
    window.open(url, '_blank', 'noopener,noreferrer');
  }
  function activationLive() {
    return !navigator.userActivation || navigator.userActivation.isActive;
  }
  function openPending() {
    if (pendingUrl === null) return;
    const url = pendingUrl;
    pendingUrl = null;
    openNow(url);
  }

  // Sound, fullscreen and the landscape lock, each asked for inside a gesture that counts as
  // the user's activation: pointerup (a touch's pointerdown is not one), touchend, click or
  // keydown, whichever comes first. What is refused is asked for again on the next gesture.
  const touchScreen = matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
  const asked = state.asked = { sound: 0, fullscreen: 0, landscape: 0 };
  const granted = { fullscreen: false, landscape: false };
  const pending = { fullscreen: false, landscape: false };
  // A promise the browser answers: granted, or refused and asked for again next time.
  function request(what, promise) {
    asked[what]++;
    pending[what] = true;
    return promise.then(() => { granted[what] = true; }, () => {}).finally(() => { pending[what] = false; });
  }
  // Only a fullscreen page may lock its orientation.
  function lockLandscape() {
    if (granted.landscape || pending.landscape || !document.fullscreenElement || !screen.orientation || !screen.orientation.lock) return;
    request('landscape', screen.orientation.lock('landscape'));
  }
  function askOnGesture() {
    // A context the policy holds keeps its resume() unanswered until it may run: asked again
    // on every gesture until it does.
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state !== 'running') {
      asked.sound++;
      audio.resume().catch(() => {});
    }
    const root = document.documentElement;
    if (touchScreen && !granted.fullscreen && !pending.fullscreen && !document.fullscreenElement && root.requestFullscreen) {
      request('fullscreen', root.requestFullscreen({ navigationUI: 'hide' })).then(lockLandscape);
    }
    lockLandscape();
  }

  let started = false;
  // One tap fires pointerup, touchend and click: the first of them asks, once for the tap.
  let askedAt = -Infinity;
  function gesture(e) {
    openPending();
    if (e.timeStamp - askedAt > 250) {
      askedAt = e.timeStamp;
      askOnGesture();
    }
    if (started || state.phase !== 'ready') return;
    started = true;
    state.phase = 'playing';
    cover.style.display = 'none';
    canvas.focus();
  }
  for (const type of ['pointerup', 'touchend', 'click', 'keydown']) window.addEventListener(type, gesture, true);
  // The tap on the cover is for the page alone: without this the browser would follow it with
  // mouse events on the canvas, which the game would take for a tap of its own.
  for (const type of ['touchstart', 'touchend']) cover.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  const mark = (what) => { state.timings[what] = Math.round(performance.now()); };
  let packageData = null;
  window.Module = {
    canvas,
    arguments: [],
    preRun: [() => mark('runtime'), mountStorage],
    onRuntimeInitialized: () => mark('main'),
    print: (line) => console.log(line),
    printErr: (line) => { state.log.push(line); console.warn(line); },
    onAbort: (what) => fail('the game stopped: ' + what),
    getPreloadedPackage: (name) => (name.endsWith('kairon.data') ? packageData : null),
    kaironOpenUrl: (url) => {
      if (activationLive()) openNow(url);
      else pendingUrl = url;
    },
    kaironFirstFrame: () => {
      mark('first frame');
      state.firstFrameMs = performance.now();
      state.phase = 'ready';
      cover.className = 'ready';
      message.textContent = matchMedia('(pointer: coarse)').matches ? 'Tap to play' : 'Click to play';
    },
  };

  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((e) => state.log.push('no offline copy: ' + e));
  }

  Promise.all([download('wasm').then((w) => { mark('wasm'); return w; }), download('data').then((d) => { mark('data'); return d; })]).then(([wasm, data]) => {
    Module.wasmBinary = wasm;
    packageData = data;
    message.textContent = 'Starting…';
    const s = document.createElement('script');
    s.src = 'kairon.js';
    s.onload = () => mark('script');
    s.onerror = () => fail('kairon.js did not load');
    document.body.appendChild(s);
  }).catch((e) => fail(e.message || e));
})();
