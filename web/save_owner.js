// One tab owns the save (in the program's scope, after pre.js). Each tab
// writes its whole save folder back to IndexedDB, so two tabs saving in turn
// would undo each other's progress.
//
// The owner holds a Web Lock for as long as it is open. A second tab does
// not start the game: it says "Tintrail is already open in another tab." and
// offers "Play here". That asks the owner to let go over a BroadcastChannel;
// the owner stops saving, lets a copy under way land and answers, and the
// new tab takes the lock (ahead of any other tab waiting for it), loads the
// save and starts. An owner that does not answer in time (a frozen tab) has
// the lock taken all the same. A tab that lost the save plays on in memory,
// says so, and never writes again. A waiting tab starts by itself once the
// owner closes.
//
// Without Web Locks (a page served over plain HTTP, an old browser) the
// same messages settle it: a starting tab asks, and an owner answers. With
// neither, every tab saves, as before.

var TintrailOwner = {
  NAME: 'tintrail-save',
  // How long a tab taking over waits for the owner to let go.
  HANDOVER_MS: 3000,
  // How long a starting tab without Web Locks waits for an owner to answer.
  ASK_MS: 300,
  // 'asking' until the save is this tab's ('owner'); 'lost' once another
  // tab took it, for good (a reload starts over).
  state: 'asking',
  // What the owner reports; 'none' where nothing orders the tabs.
  how: 'none',
  channel: null,
  start: null,
  heardOwner: false,
  taking: false,

  locks: function () {
    return typeof navigator === 'object' && navigator.locks && typeof navigator.locks.request === 'function'
      ? navigator.locks : null;
  },

  post: function (type) {
    if (TintrailOwner.channel) TintrailOwner.channel.postMessage({ type: type });
  },

  // Starts `start` once this tab owns the save.
  claim: function (start) {
    var O = TintrailOwner;
    O.start = start;
    if (typeof BroadcastChannel === 'function') {
      O.channel = new BroadcastChannel(O.NAME);
      O.channel.onmessage = function (e) { O.heard((e.data && e.data.type) || ''); };
    }
    // "Play here" in a tab that lost the save reloads it with this mark.
    var takeOver = false;
    try {
      takeOver = sessionStorage.getItem(O.NAME) === 'take';
      sessionStorage.removeItem(O.NAME);
    } catch (e) { /* no session storage: an ordinary start */ }

    // Where another tab owns the save: wait, or with the mark take it.
    var busy = function () {
      O.showWaiting();
      if (takeOver) O.takeOver();
    };
    if (O.locks()) {
      O.how = 'lock';
      O.request({ ifAvailable: true }, function () {
        O.request({});  // granted when the owner closes
        busy();
      });
    } else if (O.channel) {
      O.how = 'channel';
      O.post('who');
      setTimeout(function () {
        if (O.heardOwner) busy();
        else O.own();
      }, O.ASK_MS);
    } else {
      O.own();
    }
  },

  // Asks for the lock; `busy` runs when it is held elsewhere (ifAvailable).
  request: function (options, busy) {
    var O = TintrailOwner;
    navigator.locks.request(O.NAME, options, function (lock) {
      if (!lock) {
        if (busy) busy();
        return null;
      }
      // A grant after this tab owns the save already, or lost it, is let go.
      if (O.state !== 'asking') return null;
      O.own();
      // Held until the page goes away (or another tab takes it).
      return new Promise(function () {});
    }).then(null, function (e) {
      // Taken by force by a tab whose "take" went unanswered (after an
      // answer this tab has let go already).
      if (e && e.name === 'AbortError' && O.state === 'owner') O.lose();
    });
  },

  own: function () {
    var O = TintrailOwner;
    if (O.state !== 'asking') return;
    O.state = 'owner';
    var panel = document.getElementById('elsewhere');
    if (panel) panel.style.display = 'none';
    var start = O.start;
    O.start = null;
    if (start) start();
  },

  heard: function (type) {
    var O = TintrailOwner;
    if (type === 'who' && O.state === 'owner') O.post('mine');
    else if (type === 'mine') O.heardOwner = true;
    else if (type === 'take' && O.state === 'owner') O.letGo();
    else if (type === 'released' && O.taking) O.finishTakeOver();
  },

  // Another tab asked for the save: stop saving, let a copy under way land,
  // then say so (that tab then takes the lock).
  letGo: function () {
    var O = TintrailOwner;
    O.lose();
    var wait = setInterval(function () {
      if (TintrailStorage.pending()) return;
      clearInterval(wait);
      O.post('released');
    }, 20);
  },

  lose: function () {
    var O = TintrailOwner;
    O.state = 'lost';
    TintrailStorage.stopSaving();
    O.showStopped();
    if (typeof TintrailApp === 'object') TintrailApp.show();
  },

  // "Play here" in a tab that waits.
  takeOver: function () {
    var O = TintrailOwner;
    var button = document.getElementById('play-here');
    if (button) {
      button.disabled = true;
      button.textContent = 'Starting…';
    }
    O.taking = true;
    O.post('take');
    setTimeout(O.finishTakeOver, O.HANDOVER_MS);
  },

  finishTakeOver: function () {
    var O = TintrailOwner;
    // Once: on the owner's answer or at the time limit, whichever comes first.
    if (!O.taking || O.state !== 'asking') return;
    O.taking = false;
    if (O.how === 'lock') O.request({ steal: true });
    else O.own();
  },

  showWaiting: function () {
    if (TintrailOwner.state !== 'asking' || typeof document === 'undefined') return;
    var panel = document.getElementById('elsewhere');
    if (!panel) {
      panel = document.createElement('div');
      panel.id = 'elsewhere';
      panel.setAttribute('role', 'alertdialog');
      panel.innerHTML = '<p><b>Tintrail is already open in another tab.</b></p>' +
        '<p>Progress is saved in one tab at a time.</p>' +
        '<button type="button" id="play-here">Play here</button>';
      document.body.appendChild(panel);
      document.getElementById('play-here').addEventListener('click', TintrailOwner.takeOver);
    }
    panel.style.display = 'flex';
  },

  showStopped: function () {
    if (typeof document === 'undefined' || document.getElementById('stopped')) return;
    var bar = document.createElement('div');
    bar.id = 'stopped';
    bar.setAttribute('role', 'alert');
    bar.innerHTML = '<span>Tintrail is open in another tab. This tab no longer saves.</span>' +
      '<button type="button" id="play-here-again">Play here</button>';
    bar.addEventListener('touchstart', function (e) { e.stopPropagation(); }, { passive: true });
    document.body.appendChild(bar);
    document.getElementById('play-here-again').addEventListener('click', function () {
      try {
        sessionStorage.setItem(TintrailOwner.NAME, 'take');
      } catch (e) { /* the reload then waits for "Play here" once more */ }
      location.reload();
    });
  },
};
Module['TintrailOwner'] = TintrailOwner;
