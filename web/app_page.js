// The page as an installed app (in the program's scope, after pre.js): the
// service worker that keeps it playable offline and its "Update ready", and
// the "Install" button in the main menu where the browser offers one, and
// the device's safe-area insets for the game area.
// Buttons of the page sit over the canvas, placed in the game's 9:16 area.

var TintrailApp = {
  scene: '',
  installPrompt: null,
  waitingWorker: null,
  reloading: false,
  buttons: {},
  // The device's safe-area insets in CSS pixels: top, right, bottom, left
  // (the game area keeps inside them; the host reads them each frame).
  insets: [0, 0, 0, 0],

  measureInsets: function () {
    var probe = TintrailApp.insetProbe;
    if (!probe) {
      probe = document.createElement('div');
      probe.style.cssText = 'position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
      document.body.appendChild(probe);
      TintrailApp.insetProbe = probe;
    }
    var cs = getComputedStyle(probe);
    TintrailApp.insets = [cs.paddingTop, cs.paddingRight, cs.paddingBottom, cs.paddingLeft].map(function (v) {
      return parseFloat(v) || 0;
    });
  },

  // The scene the game shows, read a few times a second (the page's buttons
  // depend on it).
  watchScene: function () {
    setInterval(function () {
      if (!TintrailPage.frames) return;
      var answer;
      try {
        answer = JSON.parse(Module.ccall('tintrail_probe', 'string', ['string'], ['{"op":"state"}']));
      } catch (e) {
        return;
      }
      if (answer.ok === false) return;
      TintrailApp.keepAfterFirstWin();
      if (answer.scene === TintrailApp.scene) return;
      TintrailApp.scene = answer.scene;
      TintrailApp.show();
    }, 250);
  },

  // After the first level won, the browser is asked to keep the page's
  // storage for good (it may evict it otherwise: Safari after seven days
  // unused). Asked once a visit, and not at all where it is kept already.
  keepAfterFirstWin: function () {
    if (TintrailApp.persistAsked || !navigator.storage || typeof navigator.storage.persist !== 'function') return;
    var now = Date.now();
    if (now - (TintrailApp.saveLookedAt || 0) < 2000) return;
    TintrailApp.saveLookedAt = now;
    var record;
    try {
      record = JSON.parse(Module.ccall('tintrail_probe', 'string', ['string'], ['{"op":"save"}'])).record;
    } catch (e) {
      return;
    }
    if (!record || !(record.current_level > 1)) return;
    TintrailApp.persistAsked = true;
    var storage = navigator.storage;
    (storage.persisted ? storage.persisted() : Promise.resolve(false)).then(function (kept) {
      return kept || storage.persist();
    }).then(function (kept) {
      TintrailApp.persisted = !!kept;
    }, function () {});
  },

  // The 9:16 game area in CSS pixels of the page.
  gameArea: function () {
    var r = Module.canvas.getBoundingClientRect();
    var scale = Module.canvas.width / (r.width || 1);
    var v = { x: 0, y: 0, w: Module.canvas.width, h: Module.canvas.height };
    try {
      if (!TintrailPage.frames) throw new Error('not started');
      var a = JSON.parse(Module.ccall('tintrail_probe', 'string', ['string'], ['{"op":"viewport"}']));
      if (a.ok !== false) v = a;
    } catch (e) { /* not started: the whole canvas */ }
    return { left: r.left + v.x / scale, top: r.top + v.y / scale, width: v.w / scale, height: v.h / scale };
  },

  button: function (id, text, onTap) {
    var b = document.createElement('button');
    b.id = id;
    b.className = 'app-button';
    b.type = 'button';
    b.textContent = text;
    b.style.display = 'none';
    b.addEventListener('click', onTap);
    // The canvas takes touches; these stay the page's.
    b.addEventListener('touchstart', function (e) { e.stopPropagation(); }, { passive: true });
    document.body.appendChild(b);
    TintrailApp.buttons[id] = b;
    return b;
  },

  // Places a button centred at (fx, fy) of the game area.
  place: function (b, fx, fy) {
    var a = TintrailApp.gameArea();
    b.style.left = (a.left + a.width * fx) + 'px';
    b.style.top = (a.top + a.height * fy) + 'px';
  },

  show: function () {
    var menu = TintrailApp.scene === 'MAINMENU';
    // Between the top row and the title of the main menu.
    var install = TintrailApp.buttons.install;
    var wantInstall = !!TintrailApp.installPrompt && menu;
    if (wantInstall) TintrailApp.place(install, 0.28, 0.135);
    install.style.display = wantInstall ? 'block' : 'none';
    // Not in a tab that lost the save to another: its progress is out of date.
    var transfer = TintrailApp.buttons.transfer;
    var wantTransfer = menu && TintrailStorage.saving;
    if (wantTransfer) TintrailApp.place(transfer, 0.72, 0.135);
    transfer.style.display = wantTransfer ? 'block' : 'none';
    if (!wantTransfer) TintrailApp.closeTransfer();
    // Never in the middle of a level: a reload there would end the drive.
    var update = TintrailApp.buttons.update;
    var wantUpdate = !!TintrailApp.waitingWorker && TintrailApp.scene !== '' && TintrailApp.scene !== 'LEVEL_PLAY';
    if (wantUpdate) TintrailApp.place(update, 0.5, 0.955);
    update.style.display = wantUpdate ? 'block' : 'none';
  },

  // The browser may install the page: offered in the main menu instead of
  // the browser's own bar.
  offered: function (e) {
    e.preventDefault();
    TintrailApp.installPrompt = e;
    TintrailApp.show();
  },

  // The "Move progress" panel: this device's code to copy, and a place to
  // paste the other device's (web/save_transfer.js reads and checks it).
  openTransfer: function () {
    var panel = document.getElementById('transfer-panel');
    if (!panel) {
      panel = document.createElement('div');
      panel.id = 'transfer-panel';
      panel.setAttribute('role', 'dialog');
      panel.innerHTML =
        '<div class="box"><h2>Move progress</h2>' +
        '<p>Copy this code and paste it on your other device:</p>' +
        '<textarea id="transfer-out" readonly rows="3"></textarea>' +
        '<button type="button" id="transfer-copy">Copy</button>' +
        '<p>Or paste the code from your other device here:</p>' +
        '<textarea id="transfer-in" rows="3" placeholder="TINTRAIL1…"></textarea>' +
        '<button type="button" id="transfer-load">Load progress</button>' +
        '<p id="transfer-message" role="status"></p>' +
        '<button type="button" id="transfer-close">Close</button></div>';
      panel.addEventListener('touchstart', function (e) { e.stopPropagation(); }, { passive: true });
      panel.addEventListener('touchmove', function (e) { e.stopPropagation(); }, { passive: true });
      document.body.appendChild(panel);
      var say = function (text) { document.getElementById('transfer-message').textContent = text; };
      document.getElementById('transfer-copy').addEventListener('click', function () {
        var out = document.getElementById('transfer-out');
        out.select();
        var done = function () { say('Copied.'); };
        if (navigator.clipboard && navigator.clipboard.writeText)
          navigator.clipboard.writeText(out.value).then(done, function () { document.execCommand('copy'); done(); });
        else {
          document.execCommand('copy');
          done();
        }
      });
      document.getElementById('transfer-load').addEventListener('click', function () {
        say('');
        TintrailTransfer.importText(document.getElementById('transfer-in').value).then(function () {
          say('Progress loaded. Starting again…');
          location.reload();
        }, function (e) { say(e.message); });
      });
      document.getElementById('transfer-close').addEventListener('click', TintrailApp.closeTransfer);
    }
    document.getElementById('transfer-message').textContent = '';
    document.getElementById('transfer-in').value = '';
    TintrailTransfer.exportText().then(function (code) { document.getElementById('transfer-out').value = code; });
    panel.style.display = 'flex';
  },

  closeTransfer: function () {
    var panel = document.getElementById('transfer-panel');
    if (panel) panel.style.display = 'none';
  },

  startInstall: function () {
    var prompt = TintrailApp.installPrompt;
    if (!prompt) return;
    TintrailApp.installPrompt = null;  // a prompt is offered once
    TintrailApp.show();
    prompt.prompt();
  },

  takeUpdate: function () {
    var w = TintrailApp.waitingWorker;
    if (!w || TintrailApp.scene === 'LEVEL_PLAY') return;
    TintrailApp.reloading = true;
    // Once the new worker controls the page, controllerchange reloads it.
    w.postMessage('take-over');
  },

  registerWorker: function () {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
    var sw = navigator.serviceWorker;
    sw.addEventListener('controllerchange', function () {
      if (TintrailApp.reloading) location.reload();
    });
    sw.register('sw.js').then(function (reg) {
      TintrailApp.registration = reg;
      // A waiting worker is an update only where an older one runs the page
      // (the first install takes over at once).
      var check = function () {
        if (reg.waiting && sw.controller) {
          TintrailApp.waitingWorker = reg.waiting;
          TintrailApp.show();
        }
      };
      check();
      reg.addEventListener('updatefound', function () {
        var w = reg.installing;
        if (w) w.addEventListener('statechange', function () { if (w.state === 'installed') check(); });
      });
      // A page left open for long looks for a new build now and then.
      setInterval(function () { reg.update().catch(function () {}); }, 60 * 60 * 1000);
    }).catch(function (e) { err('service worker: ' + e); });
  },

  start: function () {
    if (typeof document === 'undefined') return;
    TintrailApp.button('install', 'Install', TintrailApp.startInstall);
    TintrailApp.button('update', 'Update ready', TintrailApp.takeUpdate);
    TintrailApp.button('transfer', 'Move progress', TintrailApp.openTransfer);
    window.addEventListener('beforeinstallprompt', TintrailApp.offered);
    window.addEventListener('appinstalled', function () {
      TintrailApp.installPrompt = null;
      TintrailApp.show();
    });
    TintrailApp.measureInsets();
    window.addEventListener('resize', function () {
      TintrailApp.measureInsets();
      TintrailApp.show();
    });
    TintrailApp.watchScene();
    TintrailApp.registerWorker();
  },
};
Module['TintrailApp'] = TintrailApp;
TintrailApp.start();
