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
  const where = await until(`${what} on screen`, () => page.evaluate((w) => {
    if (typeof w === 'object') return w;
    const at = Module.ccall('storygame_locate', 'string', ['string'], [w]);
    if (!at) return null;
    const [fx, fy] = at.split(' ').map(Number);
    const r = Module.canvas.getBoundingClientRect();
    const scale = Math.min(r.width / 1080, r.height / 1920);
    const width = 1080 * scale, height = 1920 * scale;
    return { x: r.left + (r.width - width) / 2 + fx * width, y: r.top + (r.height - height) / 2 + fy * height };
  }, what), 10);
  await page.touchscreen.tap(where.x, where.y);
}

// The requests to write the profile out so far: a save asks for one in the
// frame it stores the record, so a line that came with a new request is
// the line a restart comes back to (a line that stores nothing, like a
// kill of the desktop game, comes back to the last one that did).
async function requests(page) {
  return page.evaluate(() => Module.storygameSyncRequests || 0);
}

// Every requested write has reached the database.
async function written(page) {
  await page.waitForFunction(() => (Module.storygameSynced || 0) >= (Module.storygameSyncRequests || 0), { timeout: 10000 });
}

// Taps until the story shows another line (a tap may first finish the
// line's typing, or pick an option); returns the new line.
async function advance(page) {
  const start = await snapshot(page);
  for (let attempt = 0; attempt < 4; ++attempt) {
    const before = await snapshot(page);
    const choices = before.choices || [];
    // The label may still be typing its text: its first words are enough.
    if (choices.length) await tap(page, choices[0].path || choices[0].text.slice(0, 12));
    else await tap(page, before.dialog.path || before.dialog.text.slice(0, 12)).catch(() => null);
    try {
      return await until('another line', async () => {
        const l = line(await snapshot(page));
        return l && l !== line(start) ? l : null;
      }, 4);
    } catch (error) {
      // not yet: tap again
    }
  }
  const s = await snapshot(page);
  throw new Error(`the story stays at "${line(start)}" after four taps: ${JSON.stringify({ dialog: s.dialog, texts: s.texts, windows: s.windows, inputBlocked: s.inputBlocked })}`);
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
  figures.firstFrameMs = Math.round(await page.evaluate(() => performance.now()));
  figures.runtimeReadyMs = Math.round(await page.evaluate(() => Module.storygameTimes.started));
  await until('the splash', async () => (await snapshot(page))?.activeScene === 'Start', 30);
  await page.waitForFunction(() => Module.ccall('storygame_locate', 'string', ['string'], ['Tap to continue']) !== '', { timeout: 30000 });
  await shot(page, '1-splash.png');
  // A player taps the splash as soon as it asks.
  await tap(page, 'Tap to continue').catch(() => null);
  const menu = await until('the menu', async () => (await snapshot(page))?.activeScene === 'MainMenu' && await page.evaluate(() => performance.now()), 60);
  await page.waitForFunction(() => Module.ccall('storygame_locate', 'string', ['string'], ['Play']) !== '', { timeout: 30000 });
  figures.menuMs = Math.round(await page.evaluate(() => performance.now()));
  figures.menuSceneMs = Math.round(menu);
  figures.canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height, devicePixelRatio]);
  check(figures.canvas[0] === 780 && figures.canvas[1] === 1688, `canvas is ${figures.canvas} for 390x844 at ratio 2`);
  await shot(page, '2-menu.png');

  await tap(page, 'Play');
  let shown = await until('the first story line', async () => line(await snapshot(page)), 60);
  let asked = await requests(page);
  let saved = asked > 0 ? shown : null;
  console.log(`web-test: story line: ${shown} (profile writes asked: ${asked})`);
  figures.heapAfterStory = await page.evaluate(() => ({
    used: Module.ccall('storygame_heap_used', 'number', [], []),
    memory: Module.HEAP8.length,
  }));
  await shot(page, '3-story.png');

  for (let i = 1; i <= 3; ++i) {
    shown = await advance(page);
    const now = await requests(page);
    if (now > asked) saved = shown;
    asked = now;
    console.log(`web-test: after tap ${i}: ${shown} (profile writes asked: ${now})`);
  }
  console.log(`web-test: the line a restart must come back to: ${saved}`);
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

  check(saved, 'no line was saved');
  await written(page);
  await page.reload({ waitUntil: 'load' });
  await until('the game to start again', async () => (await snapshot(page))?.frame > 0, 60);
  const afterReload = await backToStory(page);
  console.log(`web-test: after the reload: ${afterReload}`);
  await shot(page, '5-after-reload.png');
  check(afterReload === saved, `the reload came back at "${afterReload}", not "${saved}"`);

  // Three more lines, then the page goes away without any warning as soon
  // as the last write is through.
  asked = await requests(page);
  let next = saved;
  for (let i = 0; i < 3; ++i) {
    const l = await advance(page);
    const now = await requests(page);
    if (now > asked) next = l;
    asked = now;
    console.log(`web-test: after the reload, tap ${i + 1}: ${l} (profile writes asked: ${now})`);
  }
  console.log(`web-test: the line the reopened page must come back to: ${next}`);
  await written(page);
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
