// The web build in a phone-sized page of the machine's Chromium: the splash,
// the menu, a tap on Play, three taps through the story, then a reload and a
// page closed without warning, each of which must come back at the same
// line. Screenshots go to the folder given; the figures (time to the menu,
// heap, frame times) are printed as one JSON line at the end.
//
//   node smoke.mjs URL SCREENSHOT_DIR [CHROMIUM]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [url, shots, chromium = '/usr/bin/chromium'] = process.argv.slice(2);
if (!url || !shots) {
  console.error('usage: node smoke.mjs URL SCREENSHOT_DIR [CHROMIUM]');
  process.exit(2);
}
fs.mkdirSync(shots, { recursive: true });
const viewport = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'storygame-chromium-'));
const figures = {};
let failed = false;

function check(condition, what) {
  if (!condition) throw new Error(what);
}

async function until(what, probe, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function snapshot(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module.calledRun || !Module.ccall) return null;
    return JSON.parse(Module.ccall('storygame_snapshot', 'string', [], []));
  });
}

// A finger's tap on an object path or a label's text, through the page's
// touch events, at its place in the letterboxed picture.
async function tap(page, what) {
  const where = await page.evaluate((w) => {
    const at = Module.ccall('storygame_locate', 'string', ['string'], [w]);
    if (!at) return null;
    const [fx, fy] = at.split(' ').map(Number);
    const r = Module.canvas.getBoundingClientRect();
    const scale = Math.min(r.width / 1080, r.height / 1920);
    const width = 1080 * scale, height = 1920 * scale;
    return { x: r.left + (r.width - width) / 2 + fx * width, y: r.top + (r.height - height) / 2 + fy * height };
  }, what);
  check(where, `nothing to tap for ${what}`);
  await page.touchscreen.tap(where.x, where.y);
}

function line(s) {
  return s && s.dialog && s.dialog.text ? s.dialog.text : null;
}

async function shot(page, name) {
  const file = path.join(shots, name);
  await page.screenshot({ path: file });
  console.log(`web-test: screenshot ${file}`);
}

// Opens the page and waits for the first frame of the game.
async function open(browser) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warn') console.log(`page: ${m.text()}`);
  });
  page.on('pageerror', (e) => {
    console.log(`page error: ${e.message}`);
    failed = true;
  });
  await page.goto(url, { waitUntil: 'load' });
  await until('the game to start', async () => (await snapshot(page))?.frame > 0, 60);
  return page;
}

// Back in the story after a restart of the page: the menu's Play (or
// Continue) leads to the line that was shown.
async function backToStory(page) {
  await until('the menu', async () => (await snapshot(page))?.activeScene === 'MainMenu', 60);
  await page.waitForFunction(() => Module.ccall('storygame_locate', 'string', ['string'], ['Play']) !== '', { timeout: 30000 });
  await tap(page, 'Play');
  return until('a story line', async () => line(await snapshot(page)), 60);
}

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
});
try {
  let page = await open(browser);
  await shot(page, '1-splash.png');
  const menu = await until('the menu', async () => (await snapshot(page))?.activeScene === 'MainMenu' && await page.evaluate(() => performance.now()), 60);
  await page.waitForFunction(() => Module.ccall('storygame_locate', 'string', ['string'], ['Play']) !== '', { timeout: 30000 });
  figures.menuMs = Math.round(await page.evaluate(() => performance.now()));
  figures.menuSceneMs = Math.round(menu);
  figures.canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height, devicePixelRatio]);
  check(figures.canvas[0] === 780 && figures.canvas[1] === 1688, `canvas is ${figures.canvas} for 390x844 at ratio 2`);
  await shot(page, '2-menu.png');

  await tap(page, 'Play');
  let shown = await until('the first story line', async () => line(await snapshot(page)), 60);
  console.log(`web-test: story line: ${shown}`);
  figures.heapAfterStory = await page.evaluate(() => ({
    used: Module.ccall('storygame_heap_used', 'number', [], []),
    memory: Module.HEAP8.length,
  }));
  await shot(page, '3-story.png');

  for (let i = 1; i <= 3; ++i) {
    const before = await snapshot(page);
    const choices = before.choices || [];
    if (choices.length) await tap(page, choices[0].path || choices[0].text);
    else await tap(page, before.dialog.path || before.dialog.text);
    shown = await until(`line ${i + 1}`, async () => {
      const s = await snapshot(page);
      const l = line(s);
      return l && (l !== line(before) || s.dialog.shown !== before.dialog.shown) ? l : null;
    });
    console.log(`web-test: after tap ${i}: ${shown}`);
  }
  await shot(page, '4-after-three-taps.png');

  // Frame time over 300 frames, from the browser's own frame clock.
  figures.frames = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    function frame(t) {
      times.push(t);
      if (times.length <= 300) requestAnimationFrame(frame);
      else {
        const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
        resolve({ meanMs: (times[300] - times[0]) / 300, medianMs: gaps[150], p95Ms: gaps[285], maxMs: gaps[299] });
      }
    }
    requestAnimationFrame(frame);
  }));

  // The line on screen must be stored: give the save and its write-out a moment.
  const last = line(await snapshot(page));
  await page.waitForFunction(() => (Module.storygameSyncs || 0) > 0, { timeout: 10000 });
  await new Promise((r) => setTimeout(r, 1500));
  await page.reload({ waitUntil: 'load' });
  await until('the game to start again', async () => (await snapshot(page))?.frame > 0, 60);
  const afterReload = await backToStory(page);
  console.log(`web-test: after the reload: ${afterReload}`);
  await shot(page, '5-after-reload.png');
  check(afterReload === last, `the reload came back at "${afterReload}", not "${last}"`);

  // One more line, then the page goes away without any warning.
  const before = await snapshot(page);
  await tap(page, before.dialog.path || before.dialog.text);
  const next = await until('a new line', async () => {
    const s = await snapshot(page);
    return line(s) && s.dialog.shown !== before.dialog.shown ? line(s) : null;
  });
  const syncs = await page.evaluate(() => Module.storygameSyncs || 0);
  await page.waitForFunction((n) => (Module.storygameSyncs || 0) > n, { timeout: 10000 }, syncs);
  await page.close({ runBeforeUnload: false });
  page = await open(browser);
  const reopened = await backToStory(page);
  console.log(`web-test: after closing the page: ${reopened}`);
  await shot(page, '6-after-close.png');
  check(reopened === next, `the reopened page came back at "${reopened}", not "${next}"`);
} catch (error) {
  console.error(`web-test: FAILED: ${error.message}`);
  failed = true;
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`web-test: figures ${JSON.stringify(figures)}`);
process.exit(failed ? 1 : 0);
