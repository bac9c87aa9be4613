// Runs in the program's scope before main: where the program finds its
// content and save folder, the save folder kept in IndexedDB, and the hooks
// the page and its tests read (TintrailPage).

// The content and fonts come preloaded (tintrail.data); the save folder is
// IndexedDB, loaded into memory before main reads it.
// The content sits next to the program (/content, the first place it looks).
Module['arguments'] = Module['arguments'] || ['--data-dir', '/save'];

var TintrailStorage = {
  folder: '/save',
  ok: true,
  busy: false,
  again: false,
  // False once another tab owns the save (web/save_owner.js): from then on
  // this tab plays in memory and nothing it does is written.
  saving: true,
  failed: function (why) {
    if (!TintrailStorage.ok) return;
    TintrailStorage.ok = false;
    err('storage: ' + why);
    if (Module['onStorageUnavailable']) Module['onStorageUnavailable'](String(why));
  },
  // Copies the save folder to IndexedDB after each replaced file; a write
  // during a copy starts another once it ends, so the last one lands.
  persist: function () {
    if (!TintrailStorage.ok || !TintrailStorage.saving) return;
    if (TintrailStorage.busy) {
      TintrailStorage.again = true;
      return;
    }
    TintrailStorage.busy = true;
    FS.syncfs(false, function (e) {
      TintrailStorage.busy = false;
      if (e) TintrailStorage.failed(e.message || e);
      if (TintrailStorage.again) {
        TintrailStorage.again = false;
        TintrailStorage.persist();
      } else if (Module['onSaved']) {
        Module['onSaved']();
      }
    });
  },
  pending: function () { return TintrailStorage.busy || TintrailStorage.again; },
  stopSaving: function () {
    TintrailStorage.saving = false;
    TintrailStorage.again = false;
  },
};

var TintrailPage = {
  frames: 0,
  firstFrameAt: 0,
  // Game time per frame since the last reset (milliseconds).
  stats: { count: 0, total: 0, max: 0 },
  frameDone: function (ms) {
    TintrailPage.frames++;
    var s = TintrailPage.stats;
    s.count++;
    s.total += ms;
    if (ms > s.max) s.max = ms;
    if (TintrailPage.frames === 1) {
      TintrailPage.firstFrameAt = performance.now();
      if (Module['onFirstFrame']) Module['onFirstFrame']();
    }
  },
  resetStats: function () { TintrailPage.stats = { count: 0, total: 0, max: 0 }; },
};
Module['TintrailPage'] = TintrailPage;
Module['TintrailStorage'] = TintrailStorage;

Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
  FS.mkdir(TintrailStorage.folder);
  FS.mount(IDBFS, {}, TintrailStorage.folder);
  addRunDependency('tintrail-save');
  var done = function (e) {
    if (e) TintrailStorage.failed(e.message || e);
    // A benchmark or test may set up the save folder and the arguments
    // before the game starts (tools/web/bench_page.cjs).
    if (typeof window === 'object' && window.TintrailBeforeStart) window.TintrailBeforeStart(FS, Module['arguments']);
    removeRunDependency('tintrail-save');
  };
  var load = function () {
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('IndexedDB is not available');
      FS.syncfs(true, done);
    } catch (e) {
      done(e);
    }
  };
  // Loaded once this tab owns the save: another tab may be playing on it.
  if (typeof window === 'object' && typeof TintrailOwner === 'object') TintrailOwner.claim(load);
  else load();
}]);
