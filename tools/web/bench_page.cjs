// Figures for the page in headless chromium at phone size (390 x 844, DPR 2),
// served from localhost: page load to first frame (three fresh loads), and
// the frame time at a given level (the game's work per frame, drawing
// included, measured inside the page over 5 s).
//
//   node bench_page.cjs URL SAVE_FILE   (SAVE_FILE: a player.dat whose level to play)
// Needs TINTRAIL_NODE_MODULES (puppeteer-core).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { createRequire } = require('module');
const puppeteer = createRequire(path.join(process.env.TINTRAIL_NODE_MODULES, 'x'))('puppeteer-core');
const [url, saveFile] = process.argv.slice(2);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tintrail-bench-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--mute-audio'];
  if (process.geteuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args });
  const newPage = async () => {
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    return page;
  };
  const loads = [];
  for (let i = 0; i < 3; i++) {
    const page = await newPage();
    await page.setCacheEnabled(false);
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.TintrailPage && Module.TintrailPage.frames > 0, { timeout: 60000 });
    loads.push(await page.evaluate(() => Module.TintrailPage.firstFrameAt));
    await page.close();
  }
  console.log(`page load to first frame: ${loads.map((ms) => Math.round(ms)).join(', ')} ms`);

  const save = [...fs.readFileSync(saveFile)];
  const page = await newPage();
  await page.evaluateOnNewDocument((bytes) => {
    window.TintrailBeforeStart = (FS, args) => {
      FS.writeFile('/save/player.dat', new Uint8Array(bytes));
      args.push('--scene', 'LEVEL_PLAY');
    };
  }, save);
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.TintrailPage && Module.TintrailPage.frames > 60, { timeout: 60000 });
  await sleep(1000);
  await page.evaluate(() => Module.TintrailPage.resetStats());
  await sleep(5000);
  const s = await page.evaluate(() => Module.TintrailPage.stats);
  const level = JSON.parse(await page.evaluate(() => Module.ccall('tintrail_probe', 'string', ['string'], ['{"op":"save"}']))).record.temp_level;
  console.log(`browser frame at level ${level}: ${(s.total / s.count).toFixed(2)} ms mean, ${s.max.toFixed(2)} ms max over ${s.count} frames`);
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
})();
