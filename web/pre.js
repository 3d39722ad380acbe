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
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.unshift(function mountUserFolder() {
  FS.mkdir('/user');
  FS.mount(IDBFS, {}, '/user');
  addRunDependency('user-folder');
  FS.syncfs(true, function (err) {
    if (err) console.error('glomb: the saved game could not be read from the browser: ' + err);
    removeRunDependency('user-folder');
  });
});

(function () {
  let syncing = false;
  let again = false;
  Module.persisted = 0;  // finished copies into IndexedDB, for tests
  // One copy at a time; a write during a copy is followed by one more.
  Module.glombPersist = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('glomb: the game could not be saved in the browser: ' + err);
      else Module.persisted++;
      if (again) {
        again = false;
        Module.glombPersist();
      }
    });
  };
  Module.glombPersisting = function () {
    return syncing || again;
  };

  // A hidden page may be closed without another word: the game goes to the
  // background at once and saves.
  function hidden() {
    if (Module.calledRun && Module._glomb_page_hidden) Module._glomb_page_hidden();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
  });
  window.addEventListener('pagehide', hidden);

  // The game has ended (a QA bot's run, or a start that failed).
  Module.glombExited = function (status) {
    Module.exitStatus = status;
    document.body.dataset.exitStatus = String(status);
    window.dispatchEvent(new CustomEvent('glomb-exit', { detail: status }));
  };
})();
