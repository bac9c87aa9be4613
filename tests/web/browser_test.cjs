// The page in a real browser: Debian's chromium, headless, at a phone's
// viewport (390 x 844 CSS pixels, touch, device pixel ratio 2), driven by
// puppeteer-core. A first visit goes splash -> main menu -> level selection
// -> level 1, won by a touch drag from the ball to its spot -> the win
// panel; after a reload the coin is still there, and Escape is the back key.
// Then levels 2 to 5 by touch up to the gift pop-up, and a reload on it
// keeps the win and offers the gift again. Then the page's messages: no
// WebAssembly, no storage. Then two tabs on one save: one owns it, the
// other waits and may take it over.
//
// What the game shows is read through the page's probe (web/page_probe.cpp:
// the automation driver's look-only requests); every input is the
// browser's own touch, mouse or key event.
//
// Environment: as tests/web/page_kit.cjs.
'use strict';
const path = require('path');
const { shots, url, sleep, check, runTest, phonePage, probe, waitFor, started, scene, buttonAt, tapTouch,
        openLevel, parkTheOneBall, winLevelOne, winLevelTwo, toLevelSelection, playPlan, panelUp, winPanel, closeAd,
        elementAt } = require('./page_kit.cjs');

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
  await openLevel(page, 1, (p, at) => p.mouse.click(at.x, at.y));
  check(true, 'a click on level 1 starts it');
  await parkTheOneBall(page, path.join(shots, 'web-level.png'));
  check(true, 'a touch drag from the ball to its spot wins level 1');
  await winPanel(page);
  check(true, 'the win panel pops in');
  if (await closeAd(page)) check(true, 'a tap on its close button closes the interstitial');
  // The music, the taps, the coin, the parking and the win have played by
  // now: the page's mixer opened and decoded every one (a clip it cannot
  // load, or no sound output, is an "audio:" line in the game's log).
  const audioLines = ((await probe(page, { op: 'log', since: 0 })).lines || []).filter((l) => l.startsWith('audio:'));
  check(audioLines.length === 0, `the page's mixer loaded every sound (${audioLines.join('; ') || 'no audio lines'})`);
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

// A tap on a result panel's button, then the panel gone: the level it
// started has replaced the one before.
async function tapAndLeave(page, operation, name) {
  await tapTouch(page, await buttonAt(page, { component: 'LevelUiManager', operation }));
  await waitFor(`${name} to close`, async () => !((await probe(page, { op: 'ui' })).panels || [])
    .some((p) => p.path.endsWith('/' + name) && p.active), 5000);
}
const counters = (r) => r && `level ${r.temp_level} (highest ${r.current_level}), ${r.levelspassed} towards the gift`;

// Level 2 failed (both balls through one point) and played again, levels
// 2 to 4 won by touch: four levels begun in place, so the gift comes at the
// next win. Level 5 won onto the gift pop-up, and the page reloaded at once
// with the gift up, uncollected: level 5 stays won, and the gift is offered
// again at the next win.
async function giftSurvivesAReload(browser) {
  const page = await phonePage(browser);
  await page.goto(url);
  await started(page);
  await toLevelSelection(page);
  await openLevel(page, 2);
  await playPlan(page, 2, [0, -0.5]);
  await waitFor('the fail panel', () => panelUp(page, 'FailPanel'), 15000);
  await closeAd(page);
  await tapAndLeave(page, 'SkipLevel', 'FailPanel');
  for (let level = 2; level <= 4; level++) {
    await playPlan(page, level);
    await winPanel(page);
    await closeAd(page);
    await tapAndLeave(page, 'NextLevel', 'CompletePanel');
  }
  await playPlan(page, 5);
  // The player reloads in the frame after the gift opened, waiting for
  // nothing: the page itself watches for it and reloads (what it saw is
  // kept in the tab's session storage across the reload).
  await page.evaluate(() => {
    const look = () => {
      const ui = JSON.parse(Module.ccall('tintrail_probe', 'string', ['string'], ['{"op":"ui"}']));
      if (!(ui.panels || []).some((p) => p.path.endsWith('/GiftPanel') && p.active)) {
        requestAnimationFrame(look);
        return;
      }
      const save = JSON.parse(Module.ccall('tintrail_probe', 'string', ['string'], ['{"op":"save"}']));
      sessionStorage.setItem('gift', JSON.stringify({ record: save.record, pending: Module.TintrailStorage.pending() }));
      location.reload();
    };
    look();
  });
  await page.waitForNavigation({ timeout: 30000 });
  const before = JSON.parse(await page.evaluate(() => sessionStorage.getItem('gift')));
  let record = before.record;
  check(record && record.temp_level === 6 && record.current_level === 6 && record.levelspassed === 4,
        `level 5 is won as the gift pops up (${counters(record)}; reloaded with the save ${before.pending ? 'still on its way to' : 'already in'} IndexedDB)`);
  await started(page);
  record = (await probe(page, { op: 'save' })).record;
  check(record && record.temp_level === 6 && record.current_level === 6 && record.levelspassed === 4,
        `after a reload on the gift, level 5 is still won and the gift uncollected (${counters(record)})`);
  await toLevelSelection(page);
  await openLevel(page, 6);
  await playPlan(page, 6);
  await waitFor('the gift pop-up at the next win', () => panelUp(page, 'GiftPanel'), 15000);
  record = (await probe(page, { op: 'save' })).record;
  check(record && record.temp_level === 7 && record.levelspassed === 4,
        `the next win, level 6's, offers the gift again (${counters(record)})`);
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

// Two tabs of one browser on one save. The second tab waits with a notice
// and "Play here"; after that tap the first stops saving and says so, and
// nothing it does afterwards (a win, closing the tab) reaches the save.
// Without Web Locks (plain HTTP) the tabs settle it by messages alone.
const visible = (page, id) => page.evaluate((i) => {
  const e = document.getElementById(i);
  return e && getComputedStyle(e).display !== 'none' ? e.innerText.replace(/\s+/g, ' ') : null;
}, id);
const owner = (page) => page.evaluate(() => [Module.TintrailOwner.how, Module.TintrailOwner.state].join(' '));
const saved = async (page) => {
  await waitFor('the save to reach IndexedDB', () => page.evaluate(() => !Module.TintrailStorage.pending()));
  return (await probe(page, { op: 'save' })).record;
};
const brief = (r) => r && `coins ${r.coins}, level ${r.current_level}`;

const playHere = async (page, id) => tapTouch(page, await elementAt(page, id));

// The second tab sees the notice and takes over; returns it once it plays.
async function secondTab(context, first, how, hide) {
  const second = await phonePage(context, hide);
  await second.goto(url);
  const notice = await waitFor('the notice in the second tab', () => visible(second, 'elsewhere'), 20000);
  check(/already open in another tab/.test(notice) && /Play here/.test(notice) &&
        (await second.evaluate(() => Module.TintrailPage.frames)) === 0,
        `${how}: a second tab does not start the game; it says "${notice.replace('Play here', ' [Play here]')}"`);
  if (how === 'Web Locks') await second.screenshot({ path: path.join(shots, 'web-tab-waiting.png') });
  await playHere(second, 'play-here');
  await started(second);
  const bar = await waitFor('the first tab to say it stopped saving', () => visible(first, 'stopped'), 5000);
  check(/no longer saves/.test(bar) && (await owner(first)) === `${how.startsWith('Web Locks') ? 'lock' : 'channel'} lost` &&
        !(await first.evaluate(() => Module.TintrailStorage.saving)),
        `${how}: after "Play here" the second tab starts and the first stops saving and says "${bar.replace('Play here', ' [Play here]')}"`);
  return second;
}

async function twoTabs(browser) {
  const context = await browser.createBrowserContext();
  const a = await phonePage(context);
  await a.goto(url);
  await started(a);
  await toLevelSelection(a);
  await winLevelOne(a);
  const won = await saved(a);
  check(won.current_level === 2 && (await owner(a)) === 'lock owner', `tab A owns the save and wins level 1 (${brief(won)})`);

  const b = await secondTab(context, a, 'Web Locks');
  // (A tab in the background gets no animation frames: each is brought to
  // the front to be played, as a player would.)
  check(brief(await saved(b)) === brief(won), `tab B plays on A's save (${brief(await saved(b))})`);
  await toLevelSelection(b);
  await winLevelTwo(b);
  const bWon = await saved(b);
  check(bWon.current_level === 3, `tab B wins level 2 (${brief(bWon)})`);

  // A goes on playing: it wins level 1 again, then the tab is closed.
  await a.bringToFront();
  await winPanel(a);
  await closeAd(a);
  await sleep(300);
  await a.screenshot({ path: path.join(shots, 'web-tab-stopped.png') });
  await tapTouch(a, await buttonAt(a, { component: 'LevelUiManager', operation: 'MainMenu' }));
  await waitFor('the main menu in tab A', async () => (await scene(a)) === 'MAINMENU', 20000);
  await sleep(600);
  check(!(await visible(a, 'transfer')), 'tab A\'s main menu offers no "Move progress" (its progress is out of date)');
  await toLevelSelection(a);
  await winLevelOne(a);
  const aLater = await saved(a);
  check(aLater.current_level === 2 && aLater.coins > won.coins,
        `tab A's later win counts in its own memory only (${brief(aLater)})`);
  const pasted = await a.evaluate(async () => {
    try {
      await Module.TintrailTransfer.importText(await Module.TintrailTransfer.exportText());
      return 'loaded';
    } catch (e) {
      return e.message;
    }
  });
  check(/another tab/.test(pasted), `a progress code pasted in tab A is refused ("${pasted}")`);
  await a.close({ runBeforeUnload: true });

  await b.bringToFront();
  await b.reload();
  await started(b);
  const kept = await saved(b);
  check(brief(kept) === brief(bWon) && (await owner(b)) === 'lock owner',
        `after A's later win and its close, B's win is kept across a reload (${brief(kept)})`);

  // A tab that waits starts by itself once the owner closes.
  const c = await phonePage(context);
  await c.goto(url);
  await waitFor('the notice in tab C', () => visible(c, 'elsewhere'), 20000);
  await b.close();
  await started(c);
  check(brief(await saved(c)) === brief(bWon) && !(await visible(c, 'elsewhere')),
        `a waiting tab starts by itself on the save once the owner's tab closes (${brief(await saved(c))})`);
  // A tab that lost the save takes it back with its own "Play here" (it
  // reloads onto the save as the other tab left it).
  const d = await secondTab(context, c, 'Web Locks again');
  await c.bringToFront();
  const back = c.waitForNavigation({ timeout: 20000 });
  await playHere(c, 'play-here-again');
  await back;
  await started(c);
  await waitFor('tab D to stop saving', () => visible(d, 'stopped'), 5000);
  check((await owner(c)) === 'lock owner' && (await owner(d)) === 'lock lost' && brief(await saved(c)) === brief(bWon),
        `"Play here" in the tab that stopped saving takes the save back (${brief(await saved(c))})`);
  await context.close();

  // An owner that does not answer (a frozen tab, here one whose messages go
  // unheard) has the lock taken after the time limit, and says so.
  const still = await browser.createBrowserContext();
  const mute = await phonePage(still);
  await mute.goto(url);
  await started(mute);
  await mute.evaluate(() => { Module.TintrailOwner.channel.onmessage = null; });
  const t0 = Date.now();
  await secondTab(still, mute, 'Web Locks, no answer');
  console.log(`figure: take-over from an owner that does not answer ${Date.now() - t0} ms (tab opened to bar shown)`);
  await still.close();

  // Without Web Locks.
  const noLocks = () => {
    Object.defineProperty(Navigator.prototype, 'locks', { configurable: true, get: () => undefined });
  };
  const plain = await browser.createBrowserContext();
  const first = await phonePage(plain, noLocks);
  await first.goto(url);
  await started(first);
  check((await owner(first)) === 'channel owner', 'without Web Locks the first tab owns the save by messages');
  await secondTab(plain, first, 'without Web Locks', noLocks);
  await plain.close();
}

runTest('browser', async ({ browser }) => {
  console.log(`chromium ${await browser.version()}`);
  const page = await firstVisit(browser);
  await reloadKeepsTheCoin(page);
  await giftSurvivesAReload(browser);
  await messages(browser);
  await twoTabs(browser);
});
