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
      if (answer.ok === false || answer.scene === TintrailApp.scene) return;
      TintrailApp.scene = answer.scene;
      TintrailApp.show();
    }, 250);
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
    var install = TintrailApp.buttons.install;
    // Between the top row and the title of the main menu.
    var wantInstall = !!TintrailApp.installPrompt && TintrailApp.scene === 'MAINMENU';
    if (wantInstall) TintrailApp.place(install, 0.5, 0.135);
    install.style.display = wantInstall ? 'block' : 'none';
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
