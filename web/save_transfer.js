// Moving progress to another device without a server (in the program's
// scope, after pre.js): the save folder as a short text to copy, and that
// text pasted on the other device, checked before anything is replaced.
//
//   TINTRAIL1.<files: JSON of name -> base64 bytes, deflated, base64url>.<CRC-32 of what precedes, hex>
//
// A text that is cut short, mistyped or made for something else is refused
// with one clear sentence, and the save stays as it was.

var TintrailTransfer = {
  PREFIX: 'TINTRAIL1',
  // A save folder is a few kilobytes; anything far larger is not one.
  MAX_BYTES: 256 * 1024,
  DAMAGED: 'This code is damaged or incomplete, so nothing was changed. Copy the whole code again and paste it here.',

  crc32: function (bytes) {
    var table = TintrailTransfer.table;
    if (!table) {
      table = TintrailTransfer.table = new Uint32Array(256);
      for (var n = 0; n < 256; n++) {
        var c = n;
        for (var k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        table[n] = c >>> 0;
      }
    }
    var crc = 0xffffffff;
    for (var i = 0; i < bytes.length; i++) crc = table[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
    return ((crc ^ 0xffffffff) >>> 0).toString(16).padStart(8, '0');
  },

  // Deflate where the browser has CompressionStream; the text says which.
  squeeze: async function (bytes, inflate) {
    var Stream = inflate ? DecompressionStream : CompressionStream;
    var out = new Blob([bytes]).stream().pipeThrough(new Stream('deflate-raw'));
    return new Uint8Array(await new Response(out).arrayBuffer());
  },

  toBase64Url: function (bytes) {
    var s = '';
    for (var i = 0; i < bytes.length; i++) s += String.fromCharCode(bytes[i]);
    return btoa(s).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  },

  fromBase64Url: function (text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('not base64url');
    var s = atob(text.replace(/-/g, '+').replace(/_/g, '/') + '==='.slice((text.length + 3) % 4));
    var out = new Uint8Array(s.length);
    for (var i = 0; i < s.length; i++) out[i] = s.charCodeAt(i);
    return out;
  },

  exportText: async function () {
    var json = new TextEncoder().encode(JSON.stringify(TintrailStorage.files()));
    var packed = typeof CompressionStream === 'function';
    var body = (packed ? 'z' : 'j') + TintrailTransfer.toBase64Url(packed ? await TintrailTransfer.squeeze(json) : json);
    var head = TintrailTransfer.PREFIX + '.' + body;
    return head + '.' + TintrailTransfer.crc32(new TextEncoder().encode(head));
  },

  // The files a text holds, or an Error whose message is for the player.
  read: async function (text) {
    var damaged = new Error(TintrailTransfer.DAMAGED);
    var t = String(text || '').replace(/\s+/g, '');
    var parts = t.split('.');
    if (parts.length !== 3 || parts[0] !== TintrailTransfer.PREFIX) {
      if (!t) throw new Error('Paste the code from the other device first.');
      throw parts[0] !== TintrailTransfer.PREFIX && /^TINTRAIL\d+$/.test(parts[0])
        ? new Error('This code comes from another version of Tintrail and cannot be read here.')
        : damaged;
    }
    var head = parts[0] + '.' + parts[1];
    if (TintrailTransfer.crc32(new TextEncoder().encode(head)) !== parts[2].toLowerCase()) throw damaged;
    var files;
    try {
      var raw = TintrailTransfer.fromBase64Url(parts[1].slice(1));
      if (parts[1][0] === 'z') raw = await TintrailTransfer.squeeze(raw, true);
      else if (parts[1][0] !== 'j') throw new Error('unknown packing');
      if (raw.length > TintrailTransfer.MAX_BYTES) throw new Error('too large');
      files = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(raw));
    } catch (e) {
      throw damaged;
    }
    var names = files && typeof files === 'object' && !Array.isArray(files) ? Object.keys(files) : [];
    if (!names.length || names.some(function (n) {
      return !TintrailStorage.NAME.test(n) || /\.lock$/.test(n) || typeof files[n] !== 'string';
    })) throw damaged;
    var bytes = {};
    try {
      names.forEach(function (n) { bytes[n] = Uint8Array.from(atob(files[n]), function (c) { return c.charCodeAt(0); }); });
    } catch (e) {
      throw damaged;
    }
    return bytes;
  },

  // Replaces the save folder's files with the text's, keeps them in the
  // browser's storage, then starts the game again on them.
  importText: async function (text) {
    var files = await TintrailTransfer.read(text);
    if (!TintrailStorage.saving) throw new Error('Tintrail is open in another tab, so nothing was changed here. Load the code there.');
    TintrailStorage.replaceFiles(files);
    TintrailStorage.writeJournal();
    await new Promise(function (resolve, reject) {
      FS.syncfs(false, function (e) { if (e) reject(new Error('The browser would not keep the progress: ' + (e.message || e))); else resolve(); });
    });
    if (!TintrailStorage.pending()) TintrailStorage.dropJournal();
    return Object.keys(files);
  },
};
Module['TintrailTransfer'] = TintrailTransfer;
