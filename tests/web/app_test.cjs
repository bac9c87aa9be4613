// The page as an installed app, in headless chromium at 390 x 844 with
// touch: its manifest and icons, the "Install" button only where the
// browser offers installation, the service worker that controls the page
// and keeps it playable with the server stopped, and a new build served
// over the old one, offered as "Update ready" and reloaded into; no black
// rows on tall phones; vibrations on a path accepted, a win and a contact;
// the storage kept after the first win; the progress moved as a code to
// another browser profile, and a damaged code refused.
//
// The page is served from a copy of the build, so a new build can be put
// over it. Environment: as tests/web/page_kit.cjs.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { webDir, source, shots, url, sleep, check, runTest, serve, phonePage, probe, waitFor, started, scene,
        tapTouch, openLevel, ballsAndSpots, hasTurn, winLevelOne, blackEdgeRows, toLevelSelection, stroke,
        elementAt } = require('./page_kit.cjs');

// Width and height of a PNG file, from its header.
function pngSize(bytes) {
  return bytes.length > 24 ? [bytes.readUInt32BE(16), bytes.readUInt32BE(20)] : [0, 0];
}

const shown = (page, id) => page.evaluate((i) => {
  const b = document.getElementById(i);
  return !!b && getComputedStyle(b).display !== 'none';
}, id);

async function manifest(page, folder) {
  const m = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    return link ? (await fetch(link.href)).text() : null;
  });
  let parsed = null;
  try {
    parsed = JSON.parse(m);
  } catch (e) { /* checked below */ }
  check(parsed && parsed.name === 'Tintrail' && parsed.short_name && parsed.start_url &&
        parsed.display === 'standalone' && parsed.orientation === 'portrait' &&
        /^#[0-9a-f]{6}$/i.test(parsed.theme_color) && /^#[0-9a-f]{6}$/i.test(parsed.background_color),
        'the manifest parses and names the app, its start, standalone display, portrait and colours');
  const icons = (parsed && parsed.icons) || [];
  const sizes = icons.map((i) => {
    const [w, h] = pngSize(fs.readFileSync(path.join(folder, i.src)));
    return `${w}x${h}${i.sizes === `${w}x${h}` ? '' : '(says ' + i.sizes + ')'}${i.purpose === 'maskable' ? ' maskable' : ''}`;
  });
  check(['192x192', '512x512', '512x512 maskable'].every((s) => sizes.includes(s)),
        `the manifest's icons are 192 and 512 px and one maskable, as they say (${sizes})`);
  const apple = await page.evaluate(() => document.querySelector('link[rel=apple-touch-icon]').getAttribute('href'));
  check(pngSize(fs.readFileSync(path.join(folder, apple))).join('x') === '180x180', 'the apple-touch-icon is 180 px');
}

// A page where the browser offers no installation: its offer never reaches
// the page.
const noOffer = () => window.addEventListener('beforeinstallprompt', (e) => {
  if (!e.offeredByTheTest) e.stopImmediatePropagation();
}, true);

// (In a browser context of its own: in the game's, the page would be a
// second tab, waiting for the first to let go of the save.)
async function installButton(browser) {
  const context = await browser.createBrowserContext();
  const page = await phonePage(context, noOffer);
  await page.goto(url);
  await started(page);
  await waitFor('the main menu', async () => (await scene(page)) === 'MAINMENU', 20000);
  await sleep(600);
  check(!(await shown(page, 'install')), 'no "Install" button where the browser offers no installation');
  // What chromium sends when the page may be installed (past the block).
  await page.evaluate(() => {
    const e = new Event('beforeinstallprompt', { cancelable: true });
    e.prompt = () => { window.promptedToInstall = true; return Promise.resolve(); };
    e.userChoice = Promise.resolve({ outcome: 'accepted' });
    e.offeredByTheTest = true;
    window.dispatchEvent(e);
  });
  await waitFor('the Install button', () => shown(page, 'install'), 5000);
  const at = await elementAt(page, 'install');
  check(at.text === 'Install', 'the main menu shows "Install" once the browser offers it');
  await page.screenshot({ path: path.join(shots, 'web-install.png') });
  await tapTouch(page, at);
  check(await page.evaluate(() => window.promptedToInstall === true), 'a tap on it opens the browser\'s install prompt');
  check(!(await shown(page, 'install')), 'and the button goes');
  await context.close();
}

// Full screen on tall phones: the scene's background reaches the top and
// bottom rows, at each size and in a level.
async function noBars(page) {
  const sizes = [[390, 844], [360, 800], [412, 915]];
  for (const [w, h] of sizes) {
    await page.setViewport({ width: w, height: h, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await waitFor('the canvas at the new size', () => page.evaluate((cw) => Module.canvas.width === cw, w * 2), 5000);
    await sleep(400);
    const rows = await blackEdgeRows(page);
    check(rows.top === 0 && rows.bottom === 0,
          `no black rows at ${w} x ${h} in the menu (${rows.top} at the top, ${rows.bottom} at the bottom)`);
  }
}

// Stand-ins the page cannot tell from the browser's own: vibrations and
// storage persistence are recorded (a headless browser has no motor).
const recorders = () => {
  window.vibrations = [];
  Object.defineProperty(navigator, 'vibrate', {
    configurable: true, value: (p) => { window.vibrations.push([].concat(p)); return true; } });
  window.persistAsked = 0;
  if (navigator.storage) {
    const persist = navigator.storage.persist.bind(navigator.storage);
    Object.defineProperty(navigator.storage, 'persist', {
      configurable: true, value: () => { window.persistAsked++; return persist(); } });
  }
};
const vibrations = (page) => page.evaluate(() => window.vibrations.map((p) => p.join(',')));

// Level 2's two balls sent to meet halfway (each path bends to the middle
// and back up to its own spot): a contact.
async function contactInLevelTwo(page) {
  await toLevelSelection(page);
  await openLevel(page, 2);
  const { balls, spots } = await ballsAndSpots(page, 2);
  for (const ball of balls) {
    const colour = ball.name.split(' ').pop();
    const spot = spots.find((s) => s.name.endsWith(colour));
    await waitFor(`the ${colour} ball to take a path`, () => hasTurn(page, ball.path));
    await stroke(page, [ball.position.slice(0, 2), [0, -1], spot.position.slice(0, 2)]);
  }
  await waitFor('the contact', async () => (await vibrations(page)).includes('80'), 15000);
}

// "Move progress": the code shown on one device, pasted on another.
async function openTransfer(page) {
  await waitFor('the main menu', async () => (await scene(page)) === 'MAINMENU', 20000);
  await waitFor('"Move progress"', () => shown(page, 'transfer'), 5000);
  await tapTouch(page, await elementAt(page, 'transfer'));
  return waitFor('the code', () => page.evaluate(() => {
    const out = document.getElementById('transfer-out');
    return out && out.value.startsWith('TINTRAIL1.') ? out.value : null;
  }), 5000);
}

async function paste(page, text) {
  await page.evaluate((t) => { document.getElementById('transfer-in').value = t; }, text);
  await page.click('#transfer-load');
}

async function transfer(browser, page) {
  const before = (await probe(page, { op: 'save' })).record;
  const code = await openTransfer(page);
  console.log(`figure: the progress code is ${code.length} characters`);
  check(code.length < 1200, `the progress code is short text (${code.length} characters)`);
  await page.click('#transfer-close');

  // Another device: a browser profile of its own, a fresh save.
  const other = await browser.createBrowserContext();
  const there = await phonePage(other);
  await there.goto(url);
  await started(there);
  await openTransfer(there);
  const damaged = code.slice(0, 40) + (code[40] === 'A' ? 'B' : 'A') + code.slice(41);
  for (const [what, text] of [['one character changed', damaged], ['cut short', code.slice(0, code.length - 12)]]) {
    await paste(there, text);
    const said = await waitFor('the answer', () => there.evaluate(() =>
      document.getElementById('transfer-message').textContent || null), 5000);
    check(/damaged or incomplete/.test(said), `a code with ${what} is refused ("${said.slice(0, 48)}…")`);
  }
  check((await probe(there, { op: 'save' })).record.coins === 0, 'and the save there is as it was');
  const reloaded = there.waitForNavigation({ timeout: 20000 });
  await paste(there, code);
  await reloaded;
  await started(there);
  const answer = await probe(there, { op: 'save' });
  if (!answer.record) console.log(`the save there: ${JSON.stringify(answer)}; files ${await there.evaluate(() => JSON.stringify(FS.readdir('/save')))}`);
  const after = answer.record || {};
  check(after.coins === before.coins && after.current_level === before.current_level,
        `the code moves the progress to the other device (${after.coins} coins, level ${after.current_level})`);
  await other.close();
}

// A new build over the old one: the page changed, so the worker's version
// changes with it (tools/web/service_worker.py, as the build runs it).
function newBuild(folder) {
  const page = path.join(folder, 'tintrail.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('</body>', '<!-- the next build --></body>'));
  execFileSync('/usr/bin/python3', [path.join(source, 'tools/web/service_worker.py'),
                                    path.join(source, 'web/sw.js'), folder]);
}

const ourCaches = (page) => page.evaluate(async () => (await caches.keys()).sort());

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tintrail-page-'));
for (const f of ['tintrail.html', 'tintrail.js', 'tintrail.wasm', 'tintrail.data', 'manifest.webmanifest', 'sw.js', 'icons'])
  fs.cpSync(path.join(webDir, f), path.join(folder, f), { recursive: true });

runTest('app', async (run) => {
  const { browser } = run;
  const page = await phonePage(browser, recorders);
  await page.goto(url);
  await started(page);
  await manifest(page, folder);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor('the service worker to control the page',
                () => page.evaluate(() => !!navigator.serviceWorker.controller), 20000);
  check(true, 'the service worker controls the page on the first visit');
  const first = await ourCaches(page);
  check(first.length === 1 && first[0].startsWith('tintrail '), `one cache, the game's (${first})`);
  await installButton(browser);
  await waitFor('the main menu', async () => (await scene(page)) === 'MAINMENU', 20000);
  await noBars(page);

  // Offline: the server stopped, a reload still starts and plays level 1.
  run.server.kill();
  run.server = null;
  await sleep(300);
  await page.reload();
  await started(page);
  check(true, 'with the server stopped a reload still starts the game');
  await toLevelSelection(page);
  await winLevelOne(page, async () => {
    const rows = await blackEdgeRows(page);
    check(rows.top === 0 && rows.bottom === 0,
          `no black rows at 390 x 844 in a level (${rows.top} at the top, ${rows.bottom} at the bottom)`);
  });
  check(true, 'and level 1 is won by touch');
  await waitFor('the win', async () => (await vibrations(page)).includes('30,60,30,60,120'), 10000);
  const felt = await vibrations(page);
  check(felt[0] === '15' && felt.includes('30,60,30,60,120'),
        `a short vibration when the path is accepted, a pattern on the win (${felt.join(' | ')})`);
  await waitFor('the page to ask to keep its storage', () => page.evaluate(() => window.persistAsked > 0), 10000);
  check(true, 'after the first win the page asks the browser to keep its storage');

  // A new build served over the old one.
  await page.evaluate(() => caches.open('someone else'));
  newBuild(folder);
  run.server = await serve(folder);
  await page.reload();
  await started(page);
  await waitFor('the main menu', async () => (await scene(page)) === 'MAINMENU', 20000);
  await waitFor('"Update ready"', () => shown(page, 'update'), 30000);
  const at = await elementAt(page, 'update');
  check(at.text === 'Update ready', 'a new build on the server shows "Update ready" in the menu');
  const reloaded = page.waitForNavigation({ timeout: 20000 });
  await tapTouch(page, at);
  await reloaded;
  await started(page);
  const html = await page.evaluate(() => document.documentElement.outerHTML);
  check(html.includes('the next build'), 'a tap on it reloads the page into the new build');
  const after = await ourCaches(page);
  check(after.length === 2 && after.includes('someone else') && !first.some((c) => after.includes(c)),
        `the old build's cache is gone, another's kept (${after})`);
  check((await probe(page, { op: 'save' })).record.coins >= 1, 'the save is still there');

  await transfer(browser, page);
  await contactInLevelTwo(page);
  check(true, 'a stronger vibration on a contact');
}, { folder, cleanup: () => fs.rmSync(folder, { recursive: true, force: true }) });
