// What the browser tests share: the page served from a folder on
// localhost, Debian's chromium headless at a phone's viewport (390 x 844 CSS
// pixels, touch, device pixel ratio 2) through puppeteer-core, the game read
// through the page's probe (web/page_probe.cpp), and a player's touches.
//
// Environment: TINTRAIL_WEB_DIR (the built page), TINTRAIL_NODE_MODULES
// (where puppeteer-core is), TINTRAIL_WEB_PORT, TINTRAIL_WEB_SHOTS (where
// web-*.png go; default: the page folder), TINTRAIL_SOURCE.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { createRequire } = require('module');

const webDir = process.env.TINTRAIL_WEB_DIR;
const source = process.env.TINTRAIL_SOURCE || path.join(__dirname, '..', '..');
const port = Number(process.env.TINTRAIL_WEB_PORT || 8616);
const shots = process.env.TINTRAIL_WEB_SHOTS || webDir;
const puppeteer = createRequire(path.join(process.env.TINTRAIL_NODE_MODULES, 'x'))('puppeteer-core');
const url = `http://127.0.0.1:${port}/tintrail.html`;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) {
    passed++;
    console.log(`ok: ${what}`);
  } else {
    failed++;
    console.log(`FAILED: ${what}`);
  }
  return ok;
}

// Serves a page folder (the built one unless named) until the process is
// killed.
function serve(folder = webDir) {
  return new Promise((resolve, reject) => {
    const p = spawn('/usr/bin/python3', [path.join(source, 'tools/web/serve.py'), folder, '--port', String(port)],
                    { stdio: ['ignore', 'pipe', 'inherit'] });
    p.stdout.on('data', (d) => { if (String(d).includes('serving')) resolve(p); });
    p.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tintrail-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--mute-audio'];
  if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
                                           userDataDir: profile, args });
  return { browser, profile };
}

async function phonePage(browser, before) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  if (before) await page.evaluateOnNewDocument(before);
  return page;
}

// One look-only request to the game.
async function probe(page, request) {
  const answer = await page.evaluate((line) => Module.ccall('tintrail_probe', 'string', ['string'], [line]),
                                     JSON.stringify(request));
  return JSON.parse(answer);
}

async function waitFor(what, fn, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

async function started(page) {
  await page.waitForFunction(() => window.Module && Module.TintrailPage && Module.TintrailPage.frames > 2,
                             { timeout: 60000 });
}

const scene = async (page) => (await probe(page, { op: 'state' })).scene;

// A game screen point (viewport pixels, origin bottom-left) in CSS pixels.
async function toPage(page, at) {
  const v = await probe(page, { op: 'viewport' });
  const box = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, scale: Module.canvas.width / r.width };
  });
  return { x: box.left + (v.x + at[0]) / box.scale, y: box.top + (v.y + v.h - at[1]) / box.scale };
}

// Where the player touches to press the button bound to an operation; waits
// until it can be pressed (covers lift) and stands still (buttons slide in).
async function buttonAt(page, request) {
  let last = null;
  const found = await waitFor(`a pressable ${request.component}.${request.operation}`, async () => {
    const a = await probe(page, { op: 'locate', ...request });
    const still = a.ok && last && Math.hypot(a.at[0] - last.at[0], a.at[1] - last.at[1]) < 0.5;
    last = a.ok ? a : null;
    if (!still) await sleep(150);
    return still ? a : null;
  });
  return toPage(page, found.at);
}

async function worldToPage(page, world) {
  const a = await probe(page, { op: 'to_screen', at: world });
  if (!a.ok) throw new Error(a.error);
  return toPage(page, a.at);
}

async function tapTouch(page, p) {
  await page.touchscreen.tap(p.x, p.y);
}

// A finger from a to b in small steps, a frame or so apart; `shot` (a file
// for a screenshot, or a function) is taken on the way.
async function dragTouch(page, a, b, shot) {
  const steps = Math.max(8, Math.ceil(Math.hypot(b.x - a.x, b.y - a.y) / 6));
  await page.touchscreen.touchStart(a.x, a.y);
  await sleep(50);
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / steps, a.y + ((b.y - a.y) * i) / steps);
    await sleep(20);
    if (shot && i === Math.floor(steps * 0.7)) {
      if (typeof shot === 'function') await shot();
      else await page.screenshot({ path: shot });
    }
  }
  await sleep(50);
  await page.touchscreen.touchEnd();
}

// Level 1 from the level selection, won by a touch drag from the ball to its
// spot (`shot` as dragTouch takes it).
async function winLevelOne(page, shot) {
  const one = await buttonAt(page, { component: 'LevelSelection', operation: 'Play', arg: 1 });
  await tapTouch(page, one);
  await waitFor('the level', async () => (await scene(page)) === 'LEVEL_PLAY', 10000);
  const ball = await waitFor('the ball', async () => {
    const cars = (await probe(page, { op: 'find', tag: 'car' })).objects || [];
    return cars.length ? cars[0] : null;
  });
  const spot = (await probe(page, { op: 'find', tag: 'park' })).objects[0];
  // The turn sequencer enables the first ball's drawer a moment after the
  // level starts; a stroke before that does nothing.
  await waitFor('the first ball to take a path', async () =>
    (await probe(page, { op: 'field', path: ball.path, component: 'LineDrawerRay' })).enabled === true);
  const from = await worldToPage(page, ball.position.slice(0, 2));
  const to = await worldToPage(page, spot.position.slice(0, 2));
  await dragTouch(page, from, to, shot);
  await waitFor('the ball to park', async () =>
    (await probe(page, { op: 'field', path: spot.path, component: 'ParkSpot', field: 'isParked' })).value === true,
  15000);
}

// From the main menu by touch: Play, the first pack.
async function toLevelSelection(page) {
  await waitFor('the main menu', async () => (await scene(page)) === 'MAINMENU', 20000);
  await tapTouch(page, await buttonAt(page, { component: 'UiMenu', operation: 'Play' }));
  await waitFor('the pack list', async () => (await scene(page)) === 'PACKS', 10000);
  await tapTouch(page, await buttonAt(page, { component: 'PackList', operation: 'Open', arg: 0 }));
  await waitFor('level selection', async () => (await scene(page)) === 'LEVEL_SELECTION', 10000);
}

// A finger along world points, a frame or so per step.
async function stroke(page, world) {
  const pts = [];
  for (const w of world) pts.push(await worldToPage(page, w));
  await page.touchscreen.touchStart(pts[0].x, pts[0].y);
  await sleep(50);
  for (let k = 1; k < pts.length; k++) {
    const a = pts[k - 1], b = pts[k];
    const steps = Math.max(8, Math.ceil(Math.hypot(b.x - a.x, b.y - a.y) / 6));
    for (let i = 1; i <= steps; i++) {
      await page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / steps, a.y + ((b.y - a.y) * i) / steps);
      await sleep(20);
    }
  }
  await sleep(50);
  await page.touchscreen.touchEnd();
}

// The level on screen drawn by the bot's plan (content/level_plans.json):
// each ball, when its turn comes, stroked from where it stands along its
// plan to its spot; with `through`, straight through that world point to
// its spot instead (every ball through one point: they meet).
async function playPlan(page, level, through) {
  const plans = JSON.parse(fs.readFileSync(path.join(source, 'content', 'level_plans.json'), 'utf8'));
  const plan = plans.levels[`level_${String(level).padStart(2, '0')}.json`].balls;
  // The turn order, once the sequencer has found this level's balls.
  const cars = await waitFor(`the balls of level ${level}`, async () => {
    const f = await probe(page, { op: 'field', path: '/LineControlManager', component: 'LineControlManager',
                                  field: 'cars' });
    if (!f.ok || !f.value || f.value.length !== plan.length) return null;
    for (const p of f.value) if (!p || !((await probe(page, { op: 'find', path: p })).objects || []).length) return null;
    return f.value;
  }, 10000);
  for (const entry of plan) {
    const ball = cars[entry.ball];
    const at = await waitFor(`the turn of ${ball}`, async () => {
      if ((await probe(page, { op: 'field', path: ball, component: 'LineDrawerRay' })).enabled !== true) return null;
      const found = (await probe(page, { op: 'find', path: ball })).objects || [];
      return found.length ? found[0].position.slice(0, 2) : null;
    }, 10000);
    await stroke(page, [at, ...(through ? [through] : entry.finger), entry.spot]);
  }
}

// Level 2 from the level selection: each of its two balls straight up to
// the spot of its colour, in the order the level hands out paths.
async function winLevelTwo(page) {
  await tapTouch(page, await buttonAt(page, { component: 'LevelSelection', operation: 'Play', arg: 2 }));
  await waitFor('level 2', async () => (await scene(page)) === 'LEVEL_PLAY', 10000);
  const balls = await waitFor('two balls', async () => {
    const cars = (await probe(page, { op: 'find', tag: 'car' })).objects || [];
    return cars.length === 2 ? cars : null;
  });
  const spots = (await probe(page, { op: 'find', tag: 'park' })).objects;
  const drawing = async (ball) =>
    (await probe(page, { op: 'field', path: ball.path, component: 'LineDrawerRay' })).enabled === true;
  for (let left = balls.slice(); left.length;) {
    const ball = await waitFor('a ball to take a path', async () => {
      for (const b of left) if (await drawing(b)) return b;
      return null;
    });
    left = left.filter((b) => b !== ball);
    const spot = spots.find((s) => s.name.endsWith(ball.name.split(' ').pop()));
    await stroke(page, [ball.position.slice(0, 2), spot.position.slice(0, 2)]);
  }
  await waitFor('both balls to park', async () => {
    for (const s of spots)
      if ((await probe(page, { op: 'field', path: s.path, component: 'ParkSpot', field: 'isParked' })).value !== true)
        return false;
    return true;
  }, 20000);
}

// How many of the top and bottom rows of a screenshot are black from edge to
// edge (decoded by the page itself).
async function blackEdgeRows(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const black = (y) => {
      const d = g.getImageData(0, y, c.width, 1).data;
      for (let i = 0; i < d.length; i += 4) if (d[i] > 8 || d[i + 1] > 8 || d[i + 2] > 8) return false;
      return true;
    };
    let top = 0, bottom = 0;
    while (top < c.height && black(top)) top++;
    while (bottom < c.height && black(c.height - 1 - bottom)) bottom++;
    return { top, bottom, height: c.height };
  }, png);
}

const results = () => ({ passed, failed });

module.exports = { webDir, source, port, shots, url, sleep, check, results, serve, launch, phonePage, probe,
                   waitFor, started, scene, toPage, buttonAt, worldToPage, tapTouch, dragTouch, winLevelOne,
                   winLevelTwo, toLevelSelection, stroke, playPlan, blackEdgeRows };
