// Stored settings in the browser: the game's data folder lives in memory, so it is mounted on
// the browser's own storage (IndexedDB) and read back before the game starts, and written
// through after each save the game makes. When the browser refuses (a private window, no room
// left) the game is told, which logs it, and runs on with settings that last for this visit.
// Included in the game's script before everything else; acts only when the page names the
// folder (Module.carsandboxDataDir), so a run under node is left alone.
(function () {
  var dir = Module['carsandboxDataDir'];
  if (!dir) return;

  var running = false;  // the game runs and can log
  var early = [];       // failures from before it could
  function tellGame(message) {
    try {
      Module['ccall']('carsandbox_storage_failed', null, ['string'], [message]);
    } catch (e) {
      console.warn('carsandbox storage: ' + e);
    }
  }
  function failed(what, err) {
    var message = what + ': ' + ((err && (err.message || err.name)) || err);
    console.warn('carsandbox storage: ' + message);
    if (running) tellGame(message);
    else early.push(message);
  }

  var mounted = false;
  var syncing = false;
  var again = false;
  var failing = false;
  // Writes the folder through; a save made while a write is under way is written after it.
  Module['carsandboxSyncStorage'] = function () {
    if (!mounted) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      // A failing write (no room left) is told once, not at every save, until one works.
      if (err) {
        if (!failing) failed('saving to the browser storage failed', err);
        failing = true;
      } else {
        if (failing) console.info('carsandbox storage: saving works again');
        failing = false;
        if (Module['onCarsandboxStored']) Module['onCarsandboxStored']();
      }
      if (again) {
        again = false;
        Module['carsandboxSyncStorage']();
      }
    });
  };

  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function () {
    try {
      FS.mkdirTree(dir);
    } catch (e) {
      // already there
    }
    if (typeof indexedDB === 'undefined') {
      failed('this browser has no storage for pages', 'indexedDB is missing');
      return;
    }
    try {
      FS.mount(IDBFS, {}, dir);
    } catch (e) {
      failed('the browser storage could not be mounted', e);
      return;
    }
    // The game reads its settings at start: it waits for this read.
    addRunDependency('carsandbox-storage');
    FS.syncfs(true, function (err) {
      if (err) failed('reading the browser storage failed', err);
      else mounted = true;
      removeRunDependency('carsandbox-storage');
    });
  });
  // Errors from before the game could hear them, told once it runs.
  Module['postRun'] = [].concat(Module['postRun'] || []);
  Module['postRun'].push(function () {
    running = true;
    early.splice(0).forEach(tellGame);
  });
})();
