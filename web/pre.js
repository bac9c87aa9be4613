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
  // IndexedDB has a copy some milliseconds after it is asked for, and a page
  // reloaded or closed meanwhile loses it (a win recorded as the gift pops
  // up, the page reloaded at once). So each copy is first written whole to
  // localStorage, which holds it once the call returns, and dropped from
  // there when IndexedDB has it; a start that finds it takes it back.
  persist: function () {
    if (!TintrailStorage.ok || !TintrailStorage.saving) return;
    TintrailStorage.writeJournal();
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
        return;
      }
      // (A tab that lost the save leaves the owner's copy alone.)
      if (!e && TintrailStorage.saving) TintrailStorage.dropJournal();
      if (Module['onSaved']) Module['onSaved']();
    });
  },
  JOURNAL: 'tintrail-save-copy',
  journal: function () {
    try {
      return typeof localStorage === 'object' && localStorage ? localStorage : null;
    } catch (e) {
      return null;  // denied: IndexedDB alone keeps the save
    }
  },
  writeJournal: function () {
    var j = TintrailStorage.journal();
    try {
      if (j) j.setItem(TintrailStorage.JOURNAL, JSON.stringify(TintrailStorage.files()));
    } catch (e) { /* full or denied: IndexedDB alone keeps the save */ }
  },
  dropJournal: function () {
    var j = TintrailStorage.journal();
    try {
      if (j) j.removeItem(TintrailStorage.JOURNAL);
    } catch (e) { /* denied */ }
  },
  // At start, once IndexedDB is loaded: a copy cut short by the page going
  // away is put back into the save folder and copied again.
  recover: function () {
    var j = TintrailStorage.journal(), text = null;
    try {
      text = j && j.getItem(TintrailStorage.JOURNAL);
    } catch (e) { /* denied */ }
    if (!text) return;
    var files;
    try {
      files = JSON.parse(text);
    } catch (e) {
      TintrailStorage.dropJournal();
      return;
    }
    var bytes = {};
    Object.keys(files || {}).forEach(function (name) {
      if (!TintrailStorage.NAME.test(name) || typeof files[name] !== 'string') return;
      try {
        bytes[name] = Uint8Array.from(atob(files[name]), function (c) { return c.charCodeAt(0); });
      } catch (e) { /* not base64: left out */ }
    });
    TintrailStorage.replaceFiles(bytes);
    TintrailStorage.persist();
  },
  NAME: /^[A-Za-z0-9][A-Za-z0-9._-]{0,63}$/,
  // The save folder's files (name -> base64 of the bytes): not the
  // temporaries of a write under way, nor the lock of the running game.
  files: function () {
    var folder = TintrailStorage.folder, out = {};
    FS.readdir(folder).forEach(function (name) {
      if (!TintrailStorage.NAME.test(name) || /\.tmp|\.lock$|~$/.test(name)) return;
      var path = folder + '/' + name;
      if (!FS.isFile(FS.stat(path).mode)) return;
      var bytes = FS.readFile(path), text = '';
      for (var i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
      out[name] = btoa(text);
    });
    return out;
  },
  // Replaces files of the save folder (name -> bytes), each whole.
  replaceFiles: function (bytes) {
    var folder = TintrailStorage.folder;
    Object.keys(bytes).forEach(function (name) {
      FS.writeFile(folder + '/' + name + '.import', bytes[name]);
      FS.rename(folder + '/' + name + '.import', folder + '/' + name);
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
    else TintrailStorage.recover();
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
