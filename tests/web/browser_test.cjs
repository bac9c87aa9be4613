// The page in a real browser: Debian's chromium, headless, at a phone's
// viewport (390 x 844 CSS pixels, touch, device pixel ratio 2), driven by
// puppeteer-core. A first visit goes splash -> main menu -> level selection
// -> level 1, won by a touch drag from the ball to its spot -> the win
// panel; after a reload the coin is still there, and Escape is the back key.
// Then the page's messages: no WebAssembly, no storage.
//
// What the game shows is read through the page's probe (web/page_probe.cpp:
// the automation driver's look-only requests); every input is the
// browser's own touch, mouse or key event.
//
// Environment: as tests/web/page_kit.cjs.
'use strict';
const fs = require('fs');
const path = require('path');
const { shots, url, sleep, check, results, serve, launch, phonePage, probe, waitFor, started, scene,
        buttonAt, tapTouch, worldToPage, dragTouch } = require('./page_kit.cjs');

async function firstVisit(browser) {
  const page = await phonePage(browser);
  await page.goto(url);
  await started(page);
  const firstFrame = await page.evaluate(() => Module.TintrailPage.firstFrameAt);
  console.log(`figure: page load to first frame ${Math.round(firstFrame)} ms`);
  check((await scene(page)) === 'SPLASH', 'the page starts at the splash');
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(canvas[0] === 780 && canvas[1] === 1688, `the canvas draws at device pixels (${canvas})`);
  await page.screenshot({ path: path.join(shots, 'web-splash.png') });

  await waitFor('the main menu', async () => (await scene(page)) === 'MAINMENU', 15000);
  check(true, 'the splash leads to the main menu');
  const play = await buttonAt(page, { component: 'UiMenu', operation: 'Play' });
  await page.screenshot({ path: path.join(shots, 'web-menu.png') });
  await tapTouch(page, play);
  await waitFor('the pack list', async () => (await scene(page)) === 'PACKS', 10000);
  await tapTouch(page, await buttonAt(page, { component: 'PackList', operation: 'Open', arg: 0 }));
  await waitFor('level selection', async () => (await scene(page)) === 'LEVEL_SELECTION', 10000);
  check(true, 'a tap on Play and on the first pack opens level selection');

  // Level 1 with the mouse: the page takes both.
  const one = await buttonAt(page, { component: 'LevelSelection', operation: 'Play', arg: 1 });
  await page.mouse.click(one.x, one.y);
  await waitFor('the level', async () => (await scene(page)) === 'LEVEL_PLAY', 10000);
  check(true, 'a click on level 1 starts it');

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
  await dragTouch(page, from, to, path.join(shots, 'web-level.png'));
  await waitFor('the ball to park', async () =>
    (await probe(page, { op: 'field', path: spot.path, component: 'ParkSpot', field: 'isParked' })).value === true,
  15000);
  check(true, 'a touch drag from the ball to its spot wins level 1');
  await waitFor('the win panel', async () => {
    const panels = (await probe(page, { op: 'ui' })).panels || [];
    return panels.some((p) => p.path.endsWith('/CompletePanel') && p.active && p.alpha >= 1);
  }, 15000);
  check(true, 'the win panel pops in');
  // The interstitial after a win: closed as a player does, by its close
  // button once it shows.
  if ((await probe(page, { op: 'ads' })).showing) {
    const ad = await waitFor('the ad\'s close button', async () => {
      const s = (await probe(page, { op: 'ads' })).showing;
      return s && s.closeVisible ? s : null;
    }, 15000);
    const r = ad.closeButton, v = await probe(page, { op: 'viewport' });
    const scale = await page.evaluate(() => Module.canvas.width / Module.canvas.getBoundingClientRect().width);
    await tapTouch(page, { x: (v.x + r[0] + r[2] / 2) / scale, y: (v.y + r[1] + r[3] / 2) / scale });
    await waitFor('the ad to close', async () => !(await probe(page, { op: 'ads' })).showing, 5000);
    check(true, 'a tap on its close button closes the interstitial');
  }
  await sleep(300);
  await page.screenshot({ path: path.join(shots, 'web-win.png') });
  const record = (await probe(page, { op: 'save' })).record;
  check(record && record.coins === 1, `the level's coin is credited (${JSON.stringify(record)})`);
  await waitFor('the save to reach IndexedDB', () => page.evaluate(() => !Module.TintrailStorage.pending()));
  return page;
}

async function reloadKeepsTheCoin(page) {
  await page.reload();
  await started(page);
  const record = (await probe(page, { op: 'save' })).record;
  check(record && record.coins === 1 && record.current_level === 2,
        `after a reload the save still has the coin and level 2 (${JSON.stringify(record)})`);
  await waitFor('the main menu', async () => (await scene(page)) === 'MAINMENU', 15000);
  await buttonAt(page, { component: 'UiMenu', operation: 'Play' });
  const texts = (await probe(page, { op: 'ui' })).texts || [];
  const coins = texts.find((t) => t.path.endsWith('/CoinBox/Coins'));
  check(coins && coins.text === '1', `the menu shows the coin (${coins && coins.text})`);

  // Escape is the back key: the quit confirmation pops in, and out again.
  const shown = async () => ((await probe(page, { op: 'ui' })).panels || [])
    .filter((p) => p.active && p.alpha > 0.5).map((p) => p.path).sort().join();
  const before = await shown();
  await page.keyboard.press('Escape');
  const after = await waitFor('a panel after Escape', async () => {
    const now = await shown();
    return now !== before ? now : null;
  }, 5000);
  check(/exit|quit/i.test(after), `Escape opens the quit confirmation (${after})`);
  await page.keyboard.press('Escape');
  await waitFor('the panel to close', async () => (await shown()) === before, 5000);
  check(true, 'Escape again closes it');
  await page.close();
}

async function messages(browser) {
  const noWasm = await phonePage(browser, () => { delete window.WebAssembly; });
  await noWasm.goto(url);
  const text = await waitFor('the message', () => noWasm.evaluate(() => {
    const m = document.getElementById('message');
    return getComputedStyle(m).display !== 'none' ? m.textContent : null;
  }), 10000);
  check(/WebAssembly/.test(text), `without WebAssembly the page says so ("${text.slice(0, 60)}…")`);
  await noWasm.close();

  const noStorage = await phonePage(browser, () => {
    Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('denied', 'SecurityError'); } });
  });
  await noStorage.goto(url);
  await started(noStorage);
  const notice = await noStorage.evaluate(() => document.getElementById('notice').textContent);
  check(/not be saved/.test(notice), `without storage the page says progress is not kept, and plays ("${notice.slice(0, 50)}…")`);
  await noStorage.close();
}

(async () => {
  let server, browser, profile;
  try {
    server = await serve();
    ({ browser, profile } = await launch());
    console.log(`chromium ${await browser.version()}`);
    const page = await firstVisit(browser);
    await reloadKeepsTheCoin(page);
    await messages(browser);
  } catch (e) {
    check(false, e.stack || String(e));
  } finally {
    if (browser) await browser.close();
    if (server) server.kill();
    if (profile) fs.rmSync(profile, { recursive: true, force: true });
  }
  const { passed, failed } = results();
  console.log(`browser: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
