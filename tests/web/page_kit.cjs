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

// A finger along page points in small steps, a frame or so apart; `shot`
// (a file for a screenshot, or a function) is taken 70 % of the way.
async function finger(page, pts, shot) {
  const legs = [];
  for (let k = 1; k < pts.length; k++) {
    const a = pts[k - 1], b = pts[k];
    legs.push({ a, b, steps: Math.max(8, Math.ceil(Math.hypot(b.x - a.x, b.y - a.y) / 6)) });
  }
  const shotAt = Math.floor(legs.reduce((n, l) => n + l.steps, 0) * 0.7);
  let done = 0;
  await page.touchscreen.touchStart(pts[0].x, pts[0].y);
  await sleep(50);
  for (const { a, b, steps } of legs) {
    for (let i = 1; i <= steps; i++) {
      await page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / steps, a.y + ((b.y - a.y) * i) / steps);
      await sleep(20);
      if (shot && ++done === shotAt) {
        if (typeof shot === 'function') await shot();
        else await page.screenshot({ path: shot });
      }
    }
  }
  await sleep(50);
  await page.touchscreen.touchEnd();
}

// A finger from a to b (page points).
const dragTouch = (page, a, b, shot) => finger(page, [a, b], shot);

// A level from the level selection, by a tap (or `press(page, at)`).
async function openLevel(page, level, press = tapTouch) {
  await press(page, await buttonAt(page, { component: 'LevelSelection', operation: 'Play', arg: level }));
  await waitFor(`level ${level}`, async () => (await scene(page)) === 'LEVEL_PLAY', 10000);
}

// The level's balls, once there are `count`, and its spots.
async function ballsAndSpots(page, count) {
  const balls = await waitFor(`${count} ball(s)`, async () => {
    const cars = (await probe(page, { op: 'find', tag: 'car' })).objects || [];
    return cars.length === count ? cars : null;
  });
  return { balls, spots: (await probe(page, { op: 'find', tag: 'park' })).objects };
}

// Whether the ball at `ball` (its path) may take a path now: the turn
// sequencer enables one ball's drawer at a time, a moment after the level
// starts; a stroke before that does nothing.
const hasTurn = async (page, ball) =>
  (await probe(page, { op: 'field', path: ball, component: 'LineDrawerRay' })).enabled === true;

const parked = async (page, spot) =>
  (await probe(page, { op: 'field', path: spot.path, component: 'ParkSpot', field: 'isParked' })).value === true;

// The level on screen, one ball: a touch drag from the ball to its spot
// (`shot` as dragTouch takes it), until it parks.
async function parkTheOneBall(page, shot) {
  const { balls: [ball], spots: [spot] } = await ballsAndSpots(page, 1);
  await waitFor('the first ball to take a path', () => hasTurn(page, ball.path));
  const from = await worldToPage(page, ball.position.slice(0, 2));
  const to = await worldToPage(page, spot.position.slice(0, 2));
  await dragTouch(page, from, to, shot);
  await waitFor('the ball to park', () => parked(page, spot), 15000);
}

// Level 1 from the level selection, won by a touch drag from the ball to its
// spot (`shot` as dragTouch takes it).
async function winLevelOne(page, shot) {
  await openLevel(page, 1);
  await parkTheOneBall(page, shot);
}

// From the main menu by touch: Play, the first pack.
async function toLevelSelection(page) {
  await waitFor('the main menu', async () => (await scene(page)) === 'MAINMENU', 20000);
  await tapTouch(page, await buttonAt(page, { component: 'UiMenu', operation: 'Play' }));
  await waitFor('the pack list', async () => (await scene(page)) === 'PACKS', 10000);
  await tapTouch(page, await buttonAt(page, { component: 'PackList', operation: 'Open', arg: 0 }));
  await waitFor('level selection', async () => (await scene(page)) === 'LEVEL_SELECTION', 10000);
}

// A finger along world points.
async function stroke(page, world) {
  const pts = [];
  for (const w of world) pts.push(await worldToPage(page, w));
  await finger(page, pts);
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
      if (!(await hasTurn(page, ball))) return null;
      const found = (await probe(page, { op: 'find', path: ball })).objects || [];
      return found.length ? found[0].position.slice(0, 2) : null;
    }, 10000);
    await stroke(page, [at, ...(through ? [through] : entry.finger), entry.spot]);
  }
}

// Level 2 from the level selection: each of its two balls straight up to
// the spot of its colour, in the order the level hands out paths.
async function winLevelTwo(page) {
  await openLevel(page, 2);
  const { balls, spots } = await ballsAndSpots(page, 2);
  for (let left = balls.slice(); left.length;) {
    const ball = await waitFor('a ball to take a path', async () => {
      for (const b of left) if (await hasTurn(page, b.path)) return b;
      return null;
    });
    left = left.filter((b) => b !== ball);
    const spot = spots.find((s) => s.name.endsWith(ball.name.split(' ').pop()));
    await stroke(page, [ball.position.slice(0, 2), spot.position.slice(0, 2)]);
  }
  await waitFor('both balls to park', async () => {
    for (const s of spots) if (!(await parked(page, s))) return false;
    return true;
  }, 20000);
}

const panelUp = async (page, name) => ((await probe(page, { op: 'ui' })).panels || [])
  .some((p) => p.path.endsWith('/' + name) && p.active && p.alpha >= 1);

const winPanel = (page) => waitFor('the win panel', () => panelUp(page, 'CompletePanel'), 15000);

// The interstitial after a level's end, if one shows: closed as a player
// does, by its close button once it shows. True if there was one.
async function closeAd(page) {
  if (!(await probe(page, { op: 'ads' })).showing) return false;
  const ad = await waitFor('the ad\'s close button', async () => {
    const s = (await probe(page, { op: 'ads' })).showing;
    return s && s.closeVisible ? s : null;
  }, 15000);
  const r = ad.closeButton, v = await probe(page, { op: 'viewport' });
  const scale = await page.evaluate(() => Module.canvas.width / Module.canvas.getBoundingClientRect().width);
  await tapTouch(page, { x: (v.x + r[0] + r[2] / 2) / scale, y: (v.y + r[1] + r[3] / 2) / scale });
  await waitFor('the ad to close', async () => !(await probe(page, { op: 'ads' })).showing, 5000);
  return true;
}

// The middle of one of the page's own elements (by id), in CSS pixels, and
// its text.
const elementAt = (page, id) => page.evaluate((i) => {
  const e = document.getElementById(i);
  const r = e.getBoundingClientRect();
  return { x: r.left + r.width / 2, y: r.top + r.height / 2, text: e.textContent };
}, id);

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

// Runs a test: the page folder served, chromium launched, then
// `steps(run)` with run.browser and run.server (a step that stops the
// server sets run.server to the one it serves next, or null). Everything is
// closed even when a step throws (counted as a failure); prints
// "NAME: N passed, M failed" and exits 1 if anything failed.
async function runTest(name, steps, { folder = webDir, cleanup } = {}) {
  const run = { browser: null, server: null };
  let profile;
  try {
    run.server = await serve(folder);
    ({ browser: run.browser, profile } = await launch());
    await steps(run);
  } catch (e) {
    check(false, e.stack || String(e));
  } finally {
    if (run.browser) await run.browser.close();
    if (run.server) run.server.kill();
    if (profile) fs.rmSync(profile, { recursive: true, force: true });
    if (cleanup) cleanup();
  }
  console.log(`${name}: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

module.exports = { webDir, source, shots, url, sleep, check, runTest, serve, phonePage, probe, waitFor,
                   started, scene, buttonAt, worldToPage, tapTouch, dragTouch, openLevel, ballsAndSpots,
                   hasTurn, parkTheOneBall, winLevelOne, winLevelTwo, toLevelSelection, stroke, playPlan, panelUp,
                   winPanel, closeAd, elementAt, blackEdgeRows };
