// The page's figures in headless chromium at phone size (390 x 844, DPR 2),
// served from localhost, each against a bare page measured the same way in
// the same round (tools/bench/report.py alternates them and writes the table):
//
//   load       navigation start to the first frame on the canvas, a fresh
//              browser context each (no cache, no service worker); floors:
//              a bare canvas page that clears a WebGL canvas at its first
//              animation frame, and one that first fetches the same .data and
//              compiles the same .wasm (what any page shipping these files pays)
//   frame      the game's time in each frame (step and drawing) over SECONDS
//              at the save's level; floor: a bare WebGL page drawing one
//              full-canvas picture each frame, timed the same way
//   generated  the page opened at #CODE: the time makeAheadNow took to make
//              the next level in one frame (the `generated` probe)
//
//   node bench_page.cjs URL SAVE_FILE ROUNDS SECONDS CODE...
// Prints one JSON line per measurement: {"what", "round", ...}.
// Needs TINTRAIL_NODE_MODULES (puppeteer-core).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { createRequire } = require('module');
const puppeteer = createRequire(path.join(process.env.TINTRAIL_NODE_MODULES, 'x'))('puppeteer-core');
const [url, saveFile, roundsArg, secondsArg, ...codes] = process.argv.slice(2);
const rounds = Number(roundsArg), seconds = Number(secondsArg);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const base = url.slice(0, url.lastIndexOf('/') + 1);
const emit = (o) => console.log(JSON.stringify(o));

// The bare pages, answered by the browser itself (request interception), so
// the server and the network path are the game page's.
const FIRST_FRAME = `
  function firstFrame() {
    var c = document.getElementById('canvas');
    c.width = Math.round(c.clientWidth * devicePixelRatio); c.height = Math.round(c.clientHeight * devicePixelRatio);
    var gl = c.getContext('webgl2') || c.getContext('webgl');
    requestAnimationFrame(function () {
      gl.clearColor(0.1, 0.2, 0.3, 1); gl.clear(gl.COLOR_BUFFER_BIT);
      window.firstFrameAt = performance.now();
    });
  }`;
const PAGE = (script) => `<!doctype html><html><head><meta name="viewport" content="width=device-width">
  <style>html,body{margin:0;height:100%;background:#000}canvas{width:100%;height:100%;display:block}</style></head>
  <body><canvas id="canvas"></canvas><script>${script}</script></body></html>`;
const BARE = {
  'floor-canvas.html': PAGE(`${FIRST_FRAME}; firstFrame();`),
  'floor-files.html': PAGE(`${FIRST_FRAME};
    Promise.all([fetch('tintrail.wasm').then(function (r) { return r.arrayBuffer(); })
                   .then(function (b) { return WebAssembly.compile(b); }),
                 fetch('tintrail.data').then(function (r) { return r.arrayBuffer(); })]).then(firstFrame);`),
  // One picture the canvas's size drawn over the whole canvas each frame; the
  // time inside the frame's callback, as the game's own frame is timed.
  'floor-frame.html': PAGE(`
    var c = document.getElementById('canvas');
    c.width = Math.round(c.clientWidth * devicePixelRatio); c.height = Math.round(c.clientHeight * devicePixelRatio);
    var gl = c.getContext('webgl2') || c.getContext('webgl');
    function shader(type, src) { var s = gl.createShader(type); gl.shaderSource(s, src); gl.compileShader(s); return s; }
    var p = gl.createProgram();
    gl.attachShader(p, shader(gl.VERTEX_SHADER, 'attribute vec2 a; varying vec2 t; void main(){t=a*0.5+0.5;gl_Position=vec4(a,0,1);}'));
    gl.attachShader(p, shader(gl.FRAGMENT_SHADER, 'precision mediump float; varying vec2 t; uniform sampler2D s; void main(){gl_FragColor=texture2D(s,t);}'));
    gl.linkProgram(p); gl.useProgram(p);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1,-1, 1,-1, -1,1, 1,1]), gl.STATIC_DRAW);
    gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    var pixels = new Uint8Array(c.width * c.height * 4);
    for (var i = 0; i < pixels.length; i++) pixels[i] = (i * 7) & 255;
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, c.width, c.height, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    window.Module = { TintrailPage: { frames: 0, stats: { count: 0, total: 0, max: 0 },
      resetStats: function () { this.stats = { count: 0, total: 0, max: 0 }; } } };
    (function frame() {
      var start = performance.now();
      gl.clear(gl.COLOR_BUFFER_BIT); gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
      var ms = performance.now() - start, page = Module.TintrailPage, s = page.stats;
      page.frames++; s.count++; s.total += ms; if (ms > s.max) s.max = ms;
      requestAnimationFrame(frame);
    })();`),
};

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tintrail-bench-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--mute-audio'];
  if (process.geteuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args });
  const save = [...fs.readFileSync(saveFile)];
  // A page in a browser context of its own: nothing cached, no service worker.
  const open = async (before) => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.on('pageerror', (e) => process.stderr.write(`page error: ${e.message}\n`));
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.setCacheEnabled(false);
    await page.setRequestInterception(true);
    page.on('request', (r) => {
      const name = r.url().slice(base.length).split('#')[0];
      if (r.url().startsWith(base) && BARE[name]) r.respond({ status: 200, contentType: 'text/html', body: BARE[name] });
      else r.continue();
    });
    if (before) await page.evaluateOnNewDocument(before, save);
    return { page, close: () => context.close() };
  };
  const atLevel = (bytes) => {
    window.TintrailBeforeStart = (FS, a) => {
      FS.writeFile('/save/player.dat', new Uint8Array(bytes));
      a.push('--scene', 'LEVEL_PLAY');
    };
  };
  const frames = async (target, before) => {
    const { page, close } = await open(before);
    await page.goto(target);
    await page.waitForFunction(() => window.Module && Module.TintrailPage && Module.TintrailPage.frames > 60, { timeout: 60000 });
    await sleep(1000);
    await page.evaluate(() => Module.TintrailPage.resetStats());
    await sleep(seconds * 1000);
    const s = await page.evaluate(() => Module.TintrailPage.stats);
    await close();
    return { mean: s.total / s.count, max: s.max, count: s.count };
  };
  const probe = async (page, request) => JSON.parse(await page.evaluate(
    (line) => Module.ccall('tintrail_probe', 'string', ['string'], [line]), JSON.stringify(request)));

  for (let round = 0; round < rounds; round++) {
    for (const [side, name] of [['game', 'tintrail.html'], ['canvas', 'floor-canvas.html'], ['files', 'floor-files.html']]) {
      const { page, close } = await open();
      await page.goto(base + name);
      const at = side === 'game' ? '(window.Module && Module.TintrailPage && Module.TintrailPage.firstFrameAt) || 0'
                                 : 'window.firstFrameAt || 0';
      await page.waitForFunction(at, { timeout: 60000 });
      emit({ what: 'load', side, round, ms: await page.evaluate(at) });
      await close();
    }
    emit({ what: 'frame', side: 'game', round, ...(await frames(url, atLevel)) });
    emit({ what: 'frame', side: 'floor', round, ...(await frames(base + 'floor-frame.html')) });
  }
  for (const code of codes) {
    const { page, close } = await open();
    await page.goto(`${url}#${code}`);
    await page.waitForFunction(() => window.Module && Module.TintrailPage && Module.TintrailPage.frames > 2, { timeout: 60000 });
    const end = Date.now() + 30000;
    let g = null;
    while (Date.now() < end) {
      g = await probe(page, { op: 'generated' });
      if (g.aheadReady) break;
      await sleep(100);
    }
    emit({ what: 'generated', code, label: g && g.label, ready: !!(g && g.aheadReady), ms: g && g.lastMakeMs });
    await close();
  }
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
})().catch((e) => { console.error(e); process.exit(1); });
