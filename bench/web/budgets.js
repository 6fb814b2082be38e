// The web build's budgets, measured in headless Chromium on loopback behind
// the content server: what a first visit transfers (compressed, the CJK face
// apart), the time from navigation to the first frame and to the home
// gallery's first frame (new player, and a return visit with the service
// worker warm), and the time from leaving the board to the save reaching
// IndexedDB. Prints one JSON object; REPEAT (default 5) runs of each timing
// give min, median and max.
//   TINTABEL_NATIVE_OUT=build/run/out TINTABEL_PLAY=build/web/out/play node bench/web/budgets.js
import {
  startServer, launch, phone, openGame, find, tapByName, touchTap, closeTutorial, names, persisted, where,
} from "../../tests/web/harness.js";

const repeat = Number(process.env.REPEAT || 5);
const spread = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return { min: s[0], median: s[Math.floor(s.length / 2)], max: s[s.length - 1] };
};

// Bytes on the wire by kind, from navigation until the home gallery has shown for 3 s.
async function firstVisit(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  const urls = new Map();
  const bytes = { page: 0, cjk: 0, content: 0 };
  cdp.on("Network.requestWillBeSent", (e) => urls.set(e.requestId, e.request.url));
  cdp.on("Network.loadingFinished", (e) => {
    const u = urls.get(e.requestId) || "";
    const kind = /\/fonts\/cjk-/.test(u) ? "cjk" : /\/play\//.test(u) ? "page" : "content";
    bytes[kind] += e.encodedDataLength;
  });
  await openGame(page, url);
  await find(page, "tutorial/pages");
  await page.waitForTimeout(3000);
  await context.close();
  return bytes;
}

// Milliseconds from navigation to the game's first frame and to the first
// frame with the home gallery (its page, found by name in the scene), on a new
// page of CONTEXT.
async function startTimes(context, url) {
  const page = await context.newPage();
  await page.addInitScript(() => {
    const look = () => {
      if (window.Module && Module.calledRun && !window.tintabelHomeAt) {
        if (!window.tintabelFirstFrameAt) window.tintabelFirstFrameAt = performance.now();
        if (Module.ccall("tintabel_find", "string", ["string"], ["home"])) window.tintabelHomeAt = performance.now();
      }
      if (!window.tintabelHomeAt) requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
  await page.goto(url);
  await page.waitForFunction(() => window.tintabelHomeAt, null, { timeout: 60000, polling: 50 });
  const t = await page.evaluate(() => ({ first: window.tintabelFirstFrameAt, home: window.tintabelHomeAt }));
  await page.close();
  return t;
}

// Milliseconds from the back key on a painted board to the folder's write
// into IndexedDB completing.
async function saveTimes(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await openGame(page, url);
  await closeTutorial(page);
  const out = [];
  const tiles = [];
  for (const t of await names(page, "tile_")) if (await where(page, t)) tiles.push(t);
  for (let i = 0; i < repeat; i++) {
    await tapByName(page, tiles[i % tiles.length]);
    await find(page, "board/palette/color1");
    await page.waitForTimeout(1500);
    await tapByName(page, "board/palette/color1");
    const [x, y] = await find(page, "board");
    await touchTap(page, x, y);
    await page.waitForTimeout(800);
    await tapByName(page, "board/tools/zoom");
    await page.waitForTimeout(1000);
    await persisted(page);
    await page.evaluate(() => { window.tintabelBackAt = performance.now(); });
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => Module.tintabelStore.lastWrite > window.tintabelBackAt && !Module.tintabelStore.busy,
      null, { timeout: 10000, polling: 5 });
    out.push(await page.evaluate(() => Module.tintabelStore.lastWrite - window.tintabelBackAt));
    await find(page, "menu/myworks");
    // A work the board opened before asks what to do with it; the next tile is a new one.
    await page.waitForTimeout(800);
  }
  await context.close();
  return out;
}

const server = await startServer();
const browser = await launch();
try {
  const transfer = await firstVisit(browser, server.url + "?lang=en");
  const cjk = await firstVisit(browser, server.url + "?lang=ja");
  const fresh = [], back = [];
  for (let i = 0; i < repeat; i++) {
    const context = await browser.newContext(phone);
    fresh.push(await startTimes(context, server.url));
    // The worker holds the page's files once the first visit's page is controlled.
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    await page.close();
    back.push(await startTimes(context, server.url));
    await context.close();
  }
  const saves = await saveTimes(browser, server.url);
  console.log(JSON.stringify({
    firstVisitBytes: transfer,
    cjkFaceBytes: cjk.cjk,
    newPlayerMs: { firstFrame: spread(fresh.map((t) => t.first)), homeGallery: spread(fresh.map((t) => t.home)) },
    returnVisitMs: { firstFrame: spread(back.map((t) => t.first)), homeGallery: spread(back.map((t) => t.home)) },
    saveToIndexedDbMs: spread(saves),
  }, null, 2));
} finally {
  await browser.close();
  await server.stop();
}
