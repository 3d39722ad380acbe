// Runs in the page before the game's main(): the game's arguments from the
// address, the player's folder in IndexedDB, and the hooks the game calls
// back (src/platform/host.cpp).

// Each query parameter is one argument: ?--screen=Blackjack&--deal gives
// "--screen=Blackjack" and "--deal". A page that sets Module.arguments itself
// keeps its own.
if (!Module.arguments) {
  Module.arguments = [];
  for (const [key, value] of new URLSearchParams(location.search)) {
    Module.arguments.push(value === '' ? key : key + '=' + value);
  }
}
Module.canvas = Module.canvas || document.getElementById('canvas');

// The player's folder, /user, lives in IndexedDB: filled from it before
// main() runs, copied back after every write of the save or the settings.
// Only one tab of the game plays at a time: a second one would read the save
// the first is about to overwrite, and the last to write would win.
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.unshift(function mountUserFolder() {
  FS.mkdir('/user');
  FS.mount(IDBFS, {}, '/user');
  addRunDependency('user-folder');
  Module.glombHoldTheSave(function () {
    FS.syncfs(true, function (err) {
      if (err) console.error('glomb: the saved game could not be read from the browser: ' + err);
      removeRunDependency('user-folder');
    });
  });
});

(function () {
  // ---- one tab at a time ----
  const LOCK = 'glomb-save';
  const GRACE_MS = 3000;
  Module.glombOtherTab = false;
  // Runs `play` once this tab holds the save's lock, held until the page
  // goes. With the lock held elsewhere the game never starts here: nothing
  // is read or written, and the page says why.
  Module.glombHoldTheSave = function (play) {
    if (!navigator.locks) {
      // Only a page served over plain http from another machine lacks the
      // API; it plays unguarded rather than not at all.
      console.error('glomb: this browser cannot tell whether GLOMB is open in another tab');
      play();
      return;
    }
    // A reload's old page lets go of the lock as it goes, which may reach
    // the browser just after this page asks: the ask waits a moment.
    const giveUp = new AbortController();
    const timer = setTimeout(function () { giveUp.abort(); }, GRACE_MS);
    navigator.locks.request(LOCK, { signal: giveUp.signal }, function () {
      clearTimeout(timer);
      play();
      return new Promise(function () {});  // held for the page's life
    }).catch(function () {
      Module.glombOtherTab = true;
      window.dispatchEvent(new CustomEvent('glomb-other-tab'));
    });
  };

  // ---- copies into IndexedDB ----
  // Each request has a ticket; one copy runs at a time and covers every
  // ticket asked for before it began. The save counts as written (and the
  // game reveals what it holds) only once the copy after it has ended.
  let requested = 0;
  let ended = 0;
  let running = 0;  // copies under way
  let covering = 0;  // the newest ticket a copy under way covers
  Module.persisted = 0;  // copies IndexedDB confirmed, for tests
  function copy() {
    const upTo = requested;
    ++running;
    covering = Math.max(covering, upTo);
    FS.syncfs(false, function (err) {
      --running;
      if (err) console.error('glomb: the game could not be saved in the browser: ' + err);
      else Module.persisted++;
      ended = Math.max(ended, upTo);
      if (running === 0 && requested > ended) copy();
    });
  }
  Module.glombCopy = function () {
    ++requested;
    if (running === 0) copy();
    return requested;
  };
  Module.glombPersist = Module.glombCopy;
  Module.glombCopiedThrough = function () {
    return ended;
  };
  Module.glombPersisting = function () {
    return requested > ended;
  };

  // A hidden page may be closed without another word: the game goes to the
  // background at once and saves, and what waits for the copy under way is
  // copied now rather than after it.
  function hidden() {
    if (Module.calledRun && Module._glomb_page_hidden) Module._glomb_page_hidden();
    if (requested > covering) copy();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
  });
  window.addEventListener('pagehide', hidden);

  // ---- a phone's page ----
  // The game takes every touch: no page scroll, pinch zoom, pull to
  // refresh, long-press menu or text selection (with the page's CSS).
  const refuse = function (e) { e.preventDefault(); };
  document.addEventListener('touchmove', refuse, { passive: false });
  document.addEventListener('gesturestart', refuse);
  document.addEventListener('contextmenu', refuse);
  document.addEventListener('selectstart', refuse);
  document.addEventListener('dblclick', refuse);

  // The back gesture or key goes back in the page's history: one entry of
  // the game's own stands in front, and going back from it is the game's
  // back key. The entry is put back each time.
  function armBack() {
    if (!history.state || !history.state.glombBack) history.pushState({ glombBack: true }, '');
  }
  window.addEventListener('popstate', function () {
    if (Module.calledRun && Module._glomb_page_back) Module._glomb_page_back();
    armBack();
  });

  // Typing into a field of the game: while the game types (it calls
  // glombTyping), a hidden input has the focus, which brings up a phone's
  // keyboard; what it is given goes to the game as the keys and text a
  // desktop keyboard gives. The input holds one space, so that Backspace
  // always has something to delete, and none of its keys reach SDL twice.
  const typing = document.getElementById('typing');
  const TYPED = 0, ERASE = 1, DONE = 2, CANCEL = 3;
  function send(kind, text) {
    if (!Module.calledRun || !Module._glomb_page_typed) return;
    if (kind !== TYPED) return Module._glomb_page_typed(kind, 0);
    for (const ch of text) Module._glomb_page_typed(TYPED, ch.codePointAt(0));
  }
  Module.glombTyping = function (on) {
    if (!typing) return;
    if (on) {
      typing.value = ' ';
      typing.focus({ preventScroll: true });
    } else if (document.activeElement === typing) {
      typing.blur();
    }
  };
  if (typing) {
    typing.addEventListener('input', function (e) {
      if (e.isComposing || e.inputType === 'insertCompositionText') return;  // a word still forming
      if (e.inputType && e.inputType.startsWith('delete')) send(ERASE);
      else if (e.data) send(TYPED, e.data);
      typing.value = ' ';
    });
    typing.addEventListener('compositionend', function (e) {
      if (e.data) send(TYPED, e.data);
      typing.value = ' ';
    });
    for (const type of ['keydown', 'keypress', 'keyup']) {
      typing.addEventListener(type, function (e) {
        e.stopPropagation();  // the input's own events carry the text
        if (type !== 'keydown') return;
        if (e.key === 'Enter') send(DONE);
        else if (e.key === 'Escape') send(CANCEL);
        else return;
        e.preventDefault();
      });
    }
  }

  // A browser keeps sound off until the player touches the page: the first
  // touch, click or key wakes the page's audio (SDL's, once it has one).
  Module.glombAudioUnlocked = false;
  function unlockAudio() {
    for (const type of ['pointerdown', 'touchend', 'keydown']) document.removeEventListener(type, unlockAudio, true);
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    const context = Module.glombAudioContext || (Module.glombAudioContext = new Context());
    // A silent sample, played inside the touch, is what some phones wait for.
    const source = context.createBufferSource();
    source.buffer = context.createBuffer(1, 1, 22050);
    source.connect(context.destination);
    source.start(0);
    const resumed = [context.resume()];
    if (Module.SDL2 && Module.SDL2.audioContext) resumed.push(Module.SDL2.audioContext.resume());
    Promise.all(resumed).then(function () { Module.glombAudioUnlocked = true; }, function () {});
  }
  for (const type of ['pointerdown', 'touchend', 'keydown']) document.addEventListener(type, unlockAudio, true);

  // ---- offline play ----
  // The service worker keeps this build's files. Once the game has loaded
  // every file it needs, this page lets a new build's worker take over (it
  // cannot mix two builds' files any more), and then says that the new
  // version comes with the next start.
  Module.glombUpdateReady = false;
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    const hadWorker = Boolean(navigator.serviceWorker.controller);
    // A new build's worker takes over this page's registration once it has
    // every file (it may have been found before this code runs: the browser
    // looks for one at each start too).
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (!hadWorker || Module.glombUpdateReady) return;
      Module.glombUpdateReady = true;
      window.dispatchEvent(new CustomEvent('glomb-update-ready'));
    });
    // A page the worker already serves only asks it to look for a new build
    // (a second register() may wait behind the browser's own look).
    const registered = hadWorker ? navigator.serviceWorker.getRegistration() : navigator.serviceWorker.register('sw.js');
    registered.then(function (registration) {
      if (!registration) return undefined;
      // This page has every file it needs: a new version may take over.
      const takeOver = function (worker) {
        if (worker.state === 'installed') worker.postMessage('take-over');
        else if (worker.state === 'installing') {
          worker.addEventListener('statechange', function () { takeOver(worker); }, { once: true });
        }
      };
      if (registration.waiting) takeOver(registration.waiting);
      if (registration.installing) takeOver(registration.installing);
      registration.addEventListener('updatefound', function () {
        if (registration.installing) takeOver(registration.installing);
      });
      // A visit finds a new build here (the browser checks by itself too).
      if (hadWorker) return registration.update();
      return undefined;
    }).catch(function (err) {
      console.error('glomb: the game cannot be kept for offline play: ' + err);
    });
  }
  Module.postRun = [].concat(Module.postRun || []);
  Module.postRun.push(function () {
    armBack();
    keepForOffline();
  });

  // The game has ended (a QA bot's run, or a start that failed).
  Module.glombExited = function (status) {
    Module.exitStatus = status;
    document.body.dataset.exitStatus = String(status);
    window.dispatchEvent(new CustomEvent('glomb-exit', { detail: status }));
  };
})();
