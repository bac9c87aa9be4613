// Generated levels on the page, in headless chromium at 390 x 844 with
// touch: a link with a level code after '#' opens that level (at the start,
// and when the address changes on an open page), a bad code there says why
// and leaves the game as it was; the level that follows is made during the
// level, before Skip asks for it; the share button hands "Try Tintrail
// level CODE" with the page's link to the browser's share sheet, or, without
// one and without the clipboard, shows the text on the page.
//
// Environment: as tests/web/page_kit.cjs.
'use strict';
const path = require('path');
const { shots, url, sleep, check, runTest, phonePage, probe, waitFor, started, scene, buttonAt, tapTouch,
        worldToPage, dragTouch, hasTurn, panelUp, closeAd } = require('./page_kit.cjs');

const ALPHABET = '2346789ACDEFHJKMNPRTWXY';
// The level code, written out from its definition (base 23 and a weighted check character).
function code(band, seed, version = 1) {
  let value = (BigInt((version - 1) * 8 + band - 1) << 32n) + BigInt(seed);
  const digits = [];
  for (let i = 0; i < 9; i++) {
    digits.unshift(Number(value % 23n));
    value /= 23n;
  }
  const total = digits.reduce((s, d, i) => s + (i + 1) * d, 0);
  digits.push((((-7 * total) % 23) + 23) % 23);
  return digits.map((d) => ALPHABET[d]).join('');
}

const generated = (page) => probe(page, { op: 'generated' });
const label = async (page) => (await generated(page)).label;

// Every ball straight to its spot, by touch: a band-2 level loses that way.
async function loseByStraightLines(page) {
  const cars = (await probe(page, { op: 'field', path: '/LineControlManager', component: 'LineControlManager',
                                     field: 'cars' })).value;
  const spots = {};
  for (const s of (await probe(page, { op: 'find', tag: 'park' })).objects)
    spots[(await probe(page, { op: 'field', path: s.path, component: 'ParkSpot', field: 'car_color' })).value] = s;
  const field = async (path, component, name) => (await probe(page, { op: 'field', path, component, field: name })).value;
  for (let k = 0; k < cars.length; k++) {
    const car = cars[k];
    await waitFor('the ball\'s turn', () => hasTurn(page, car));
    const ball = (await probe(page, { op: 'find', path: car })).objects[0];
    const colour = await field(car, 'LineDrawerRay', 'car');
    // A stroke whose lift the page lost under load is drawn again, as a player would.
    for (let tries = 0; tries < 3; tries++) {
      await dragTouch(page, await worldToPage(page, ball.position.slice(0, 2)),
                      await worldToPage(page, spots[colour].position.slice(0, 2)));
      const accepted = async () => (await field('/LineControlManager', 'LineControlManager', 'current_car')) > k ||
        (await field(car, 'LineDrawerRay', 'moving'));
      try {
        await waitFor('the path accepted', accepted, 2000);
        break;
      } catch (e) {
        if (tries === 2) throw e;
      }
    }
  }
  await waitFor('the fail panel', () => panelUp(page, 'FailPanel'), 20000);
}

// Pause and Resume: the tutorial's hints of a new player go, and with them
// what they covered (the share button).
async function endTutorial(page) {
  await tapTouch(page, await buttonAt(page, { component: 'LevelUiManager', operation: 'Pause' }));
  await tapTouch(page, await buttonAt(page, { component: 'LevelUiManager', operation: 'Resume' }));
  await sleep(600);
}

async function linkedLevel(browser) {
  const first = code(2, 41), second = code(3, 7);
  const page = await phonePage(browser, () => {
    // The browser's share sheet, recorded.
    window.sharedWith = [];
    navigator.share = (data) => { window.sharedWith.push(data); return Promise.resolve(); };
  });
  await page.goto(`${url}#${first.toLowerCase()}`);
  await started(page);
  await waitFor('the linked level', async () => (await label(page)) === `Level ${first}`, 20000);
  check((await scene(page)) === 'LEVEL_PLAY', `a link ending in #${first.toLowerCase()} opens that level`);

  const made = await waitFor('the next level made ahead', async () => {
    const g = await generated(page);
    return g.aheadReady ? g : null;
  }, 10000);
  check(true, 'the level that follows is made during the level');
  console.log(`figure: the frame that made the next level (band 2) spent ${made.lastMakeMs.toFixed(1)} ms on it`);
  await endTutorial(page);

  await tapTouch(page, await buttonAt(page, { component: 'LevelUiManager', operation: 'Share' }));
  const shared = await waitFor('the share sheet', () => page.evaluate(() => window.sharedWith[0]), 5000);
  check(shared.text === `Try Tintrail level ${first}` && shared.url.endsWith(`/tintrail.html#${first}`),
        `the share button offers "${shared.text}" and the link ${shared.url}`);

  await loseByStraightLines(page);
  await closeAd(page);
  check((await generated(page)).aheadReady, 'the next level is ready before Skip is pressed');
  await page.evaluate(() => Module.TintrailPage.resetStats());
  await tapTouch(page, await buttonAt(page, { component: 'LevelUiManager', operation: 'SkipLevel' }));
  await waitFor('the next level', async () => (await label(page)) === `Level ${code(2, 42)}`, 10000);
  const skip = await page.evaluate(() => Module.TintrailPage.stats);
  check(true, 'Skip goes on to the next seed\'s level');
  console.log(`figure: longest frame from Skip to the next level ${skip.max.toFixed(1)} ms (${skip.count} frames)`);
  const after = await waitFor('the level after it made ahead', async () => {
    const g = await generated(page);
    return g.aheadReady ? g : null;
  }, 10000);
  console.log(`figure: and the frame that made the one after it spent ${after.lastMakeMs.toFixed(1)} ms on it`);

  // The address changes on the open page: a bad code says why, a good one opens.
  await page.evaluate((c) => { location.hash = c; }, first.slice(0, 9) + (first[9] === '2' ? '3' : '2'));
  const notices = await waitFor('the notice', async () => {
    const n = (await probe(page, { op: 'opened' })).notices;
    return n.length ? n : null;
  }, 5000);
  check(notices[0] === 'That level code is mistyped: check each character.' &&
        (await label(page)) === `Level ${code(2, 42)}`, `a mistyped code in the address says so ("${notices[0]}") and the level stays`);
  await page.evaluate((c) => { location.hash = c; }, second);
  await waitFor('the second link\'s level', async () => (await label(page)) === `Level ${second}`, 20000);
  check(true, 'a new code in the address of the open page opens its level');
  await page.close();
}

async function shareWithoutSheetOrClipboard(browser) {
  const c = code(3, 27);
  const page = await phonePage(browser, () => {
    delete Navigator.prototype.share;
    Object.defineProperty(navigator, 'clipboard', { get() { return undefined; } });
  });
  await page.goto(`${url}#${c}`);
  await started(page);
  await waitFor('the linked level', async () => (await label(page)) === `Level ${c}`, 20000);
  await endTutorial(page);
  await tapTouch(page, await buttonAt(page, { component: 'LevelUiManager', operation: 'Share' }));
  const text = await waitFor('the text on the page', () => page.evaluate(() => {
    const b = document.getElementById('share-box');
    return b && getComputedStyle(b).display !== 'none' ? b.textContent : null;
  }), 5000);
  check(text.startsWith(`Try Tintrail level ${c}\nhttp`), `without a share sheet or clipboard the page shows "${text}"`);
  await page.screenshot({ path: path.join(shots, 'web-share.png') });
  await page.close();
}

runTest('generated', async ({ browser }) => {
  await linkedLevel(browser);
  await shareWithoutSheetOrClipboard(browser);
});
