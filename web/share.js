// The page's share sheet, for the game's share buttons (eng::Host::shareText
// in the browser): the system sheet where the browser has one
// (navigator.share), else the clipboard, else the text shown on the page to
// copy by hand. A text that ends in a level code goes with a link to this
// page with the code after '#', which opens that level.
var TintrailShare = {
  offered: [],  // every text offered, in order (for tests)
  how: [],      // and how each went: 'sheet', 'clipboard' or 'shown'

  linkFor: function (text) {
    var m = /([2346789ACDEFHJKMNPRTWXY]{10})$/.exec(text);
    if (!m || typeof location === 'undefined') return '';
    return location.origin + location.pathname + '#' + m[1];
  },

  offer: function (text) {
    TintrailShare.offered.push(text);
    var url = TintrailShare.linkFor(text);
    var data = url ? { text: text, url: url } : { text: text };
    if (typeof navigator !== 'undefined' && typeof navigator.share === 'function' &&
        (typeof navigator.canShare !== 'function' || navigator.canShare(data))) {
      navigator.share(data).then(function () { TintrailShare.how.push('sheet'); }, function (e) {
        // The player closed the sheet: nothing more to do. Refused outright: the next way.
        if (e && e.name === 'AbortError') TintrailShare.how.push('sheet');
        else TintrailShare.copy(text, url);
      });
      return;
    }
    TintrailShare.copy(text, url);
  },

  copy: function (text, url) {
    var full = url ? text + '\n' + url : text;
    if (typeof navigator !== 'undefined' && navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(full).then(function () {
        TintrailShare.how.push('clipboard');
        TintrailShare.show('Copied to the clipboard - paste it to share', false);
      }, function () { TintrailShare.show(full, true); });
      return;
    }
    TintrailShare.show(full, true);
  },

  // A box at the bottom of the page: a notice for a few seconds, or the
  // text itself, selectable, until tapped away.
  show: function (text, selectable) {
    if (selectable) TintrailShare.how.push('shown');
    if (typeof document === 'undefined') return;
    var box = document.getElementById('share-box');
    if (!box) {
      box = document.createElement('div');
      box.id = 'share-box';
      box.setAttribute('role', 'status');
      box.style.cssText = 'position:fixed;left:50%;bottom:22%;transform:translateX(-50%);width:min(86%,420px);' +
        'box-sizing:border-box;padding:12px 18px;border-radius:12px;background:rgba(20,24,40,0.92);color:#fff;' +
        'z-index:20;font:16px sans-serif;text-align:center;white-space:pre-line;overflow-wrap:anywhere;';
      box.addEventListener('touchstart', function (e) { e.stopPropagation(); }, { passive: true });
      box.addEventListener('click', function () { if (box.dataset.keep) box.style.display = 'none'; });
      document.body.appendChild(box);
    }
    box.textContent = text;
    box.style.userSelect = selectable ? 'text' : 'none';
    box.dataset.keep = selectable ? '1' : '';
    box.style.display = 'block';
    clearTimeout(TintrailShare.timer);
    if (!selectable) TintrailShare.timer = setTimeout(function () { box.style.display = 'none'; }, 2500);
  },
};
Module['TintrailShare'] = TintrailShare;
