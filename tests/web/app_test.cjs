// The page as an installed app, in headless chromium at 390 x 844 with
// touch: its manifest and icons, the "Install" button only where the
// browser offers installation, the service worker that controls the page
// and keeps it playable with the server stopped, and a new build served
// over the old one, offered as "Update ready" and reloaded into.
//
// The page is served from a copy of the build, so a new build can be put
// over it. Environment: as tests/web/page_kit.cjs.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { webDir, source, shots, url, sleep, check, results, serve, launch, phonePage, probe, waitFor, started, scene,
        buttonAt, tapTouch, winLevelOne, blackEdgeRows } = require('./page_kit.cjs');

// Width and height of a PNG file, from its header.
function pngSize(bytes) {
  return bytes.length > 24 ? [bytes.readUInt32BE(16), bytes.readUInt32BE(20)] : [0, 0];
}

async function toLevelSelection(page) {
  await waitFor('the main menu', async () => (await scene(page)) === 'MAINMENU', 20000);
  await tapTouch(page, await buttonAt(page, { component: 'UiMenu', operation: 'Play' }));
  await waitFor('level selection', async () => (await scene(page)) === 'LEVEL_SELECTION', 10000);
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

async function installButton(browser) {
  const page = await phonePage(browser, noOffer);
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
  const at = await page.evaluate(() => {
    const r = document.getElementById('install').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, text: document.getElementById('install').textContent };
  });
  check(at.text === 'Install', 'the main menu shows "Install" once the browser offers it');
  await page.screenshot({ path: path.join(shots, 'web-install.png') });
  await tapTouch(page, at);
  check(await page.evaluate(() => window.promptedToInstall === true), 'a tap on it opens the browser\'s install prompt');
  check(!(await shown(page, 'install')), 'and the button goes');
  await page.close();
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

// A new build over the old one: the page changed, so the worker's version
// changes with it (tools/web/service_worker.py, as the build runs it).
function newBuild(folder) {
  const page = path.join(folder, 'tintrail.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('</body>', '<!-- the next build --></body>'));
  execFileSync('/usr/bin/python3', [path.join(source, 'tools/web/service_worker.py'),
                                    path.join(source, 'web/sw.js'), folder]);
}

const ourCaches = (page) => page.evaluate(async () => (await caches.keys()).sort());

(async () => {
  let server, browser, profile;
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tintrail-page-'));
  try {
    for (const f of ['tintrail.html', 'tintrail.js', 'tintrail.wasm', 'tintrail.data', 'manifest.webmanifest', 'sw.js', 'icons'])
      fs.cpSync(path.join(webDir, f), path.join(folder, f), { recursive: true });
    server = await serve(folder);
    ({ browser, profile } = await launch());
    const page = await phonePage(browser);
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
    server.kill();
    server = null;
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

    // A new build served over the old one.
    await page.evaluate(() => caches.open('someone else'));
    newBuild(folder);
    server = await serve(folder);
    await page.reload();
    await started(page);
    await waitFor('the main menu', async () => (await scene(page)) === 'MAINMENU', 20000);
    await waitFor('"Update ready"', () => shown(page, 'update'), 30000);
    const at = await page.evaluate(() => {
      const b = document.getElementById('update');
      const r = b.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2, text: b.textContent };
    });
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
  } catch (e) {
    check(false, e.stack || String(e));
  } finally {
    if (browser) await browser.close();
    if (server) server.kill();
    if (profile) fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(folder, { recursive: true, force: true });
  }
  const { passed, failed } = results();
  console.log(`app: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
