// The web build played in headless Chromium as a player would: on a phone-
// sized page with touch, the tutorial closed, a picture only the server has
// downloaded, opened and painted, the page reloaded and the work still there;
// the same input script in the page and in a headless run; then with the
// server gone.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  serveAndLaunch, startServer, phone, openGame, find, tapByName, touchTap, shot, persisted, names, folder, closeTutorial,
  started, actions, serverOnlyPictures, scrollStripUntil, playScript, playHeadless, nativeOut,
} from "./harness.js";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import { fileURLToPath } from "node:url";
import os from "node:os";
import path from "node:path";

const run = serveAndLaunch();
const serverOnly = serverOnlyPictures();

const downloaded = (page, id) => page.evaluate((i) => FS.analyzePath("/tintabel/data/download/data/" + i + ".zb").exists, id);

// Writes the page's folder to a directory, as the backup would carry it.
function writeFolder(files) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tintabel-folder-"));
  for (const [p, hex] of Object.entries(files)) {
    const to = path.join(dir, p.substring("/tintabel/data/".length));
    fs.mkdirSync(path.dirname(to), { recursive: true });
    fs.writeFileSync(to, Buffer.from(hex, "hex"));
  }
  return dir;
}

// Paints a few cells with colour 1 where the board stands, then brings the
// whole picture back and leaves with the browser's back.
async function paintAndLeave(page) {
  await find(page, "board/palette/color1");
  await page.waitForTimeout(1500);
  await tapByName(page, "board/palette/color1");
  const [bx, by] = await find(page, "board");
  for (let dx = -60; dx <= 60; dx += 20) await touchTap(page, bx + dx, by);
  await page.waitForTimeout(500);
  await tapByName(page, "board/tools/zoom");
  await page.waitForTimeout(1200);
  const address = page.url();
  await page.goBack();
  await page.waitForTimeout(1500);
  assert.equal(page.url(), address, "the back button left the page");
  await find(page, "menu/myworks");
  await persisted(page);
}

test("a first visit: the tutorial, a picture only the server has downloaded and painted, and the work survives a reload", async () => {
  const context = await run.browser.newContext(phone);
  const page = await context.newPage();
  const caching = {};
  page.on("response", (r) => { caching[new URL(r.url()).pathname] = r.headers()["cache-control"] || ""; });
  const lines = await openGame(page, run.server.url);
  // The code and the pack come under hashed names a browser may keep; the page is asked for every visit.
  const kept = Object.keys(caching).filter((p) => /\/play\/tintabel\.[0-9a-f]{16}\.(js|wasm|data)$/.test(p));
  assert.equal(kept.length, 3, Object.keys(caching).join(" "));
  for (const p of kept) assert.match(caching[p], /max-age=31536000/, p);
  assert.match(caching["/play/"], /no-cache/);
  await find(page, "tutorial/pages");
  await shot(page, "phone-tutorial.png");
  await closeTutorial(page);
  await shot(page, "phone-home.png");
  // The page's audio runs once touched, and the button's tap was mixed into it.
  const mixed = () => page.evaluate(() => Module.ccall("tintabel_sounds_mixed", "number", [], []));
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), "running");
  const tapsHeard = await mixed();
  assert.ok(tapsHeard >= 1, "no sound was mixed: " + tapsHeard);

  // Along the animals' strip to a picture the pack does not carry: it comes
  // from the server while its tile shows, and opens on the board.
  const id = await scrollStripUntil(page, "tile_10001", async (i) => serverOnly.has(i) && i > 10003);
  await page.waitForFunction((i) => FS.analyzePath("/tintabel/data/download/data/" + i + ".zb").exists, id, { timeout: 20000 });
  await page.waitForFunction((i) => Module.ccall("tintabel_find", "string", ["string"], ["tile_" + i + "/mark"]) === "",
    id, { timeout: 20000 });
  await shot(page, "phone-home-scrolled.png");
  await tapByName(page, "tile_" + id);
  await paintAndLeave(page);
  assert.ok(await mixed() > tapsHeard, "the board was not heard");
  await shot(page, "phone-board-left.png");
  const before = await folder(page);
  const works = "/tintabel/data/myworks/mydata/" + id + ".zb";
  assert.ok(before[works], "the work of picture " + id + " was not saved: " + Object.keys(before).join(" "));

  // A reload reads the folder back from IndexedDB: the same files, the works
  // tab shows the work, and the player database lists it.
  await page.reload();
  await started(page);
  assert.deepEqual(await folder(page), before);
  await tapByName(page, "menu/myworks");
  await find(page, "work_" + id);
  await page.waitForTimeout(500);
  await shot(page, "phone-works.png");
  const dir = writeFolder(before);
  const dump = JSON.parse(execFileSync(path.join(nativeOut, "tintabel-cli"), ["db", "dump", dir]).toString());
  assert.ok(JSON.stringify(dump).includes(String(id)), "db dump does not list picture " + id);
  fs.rmSync(dir, { recursive: true });
  assert.ok(lines.every((l) => !l.startsWith("page error")), lines.join("\n"));
  await context.close();
});

test("the same input script leaves the same works file in the page and in a headless run", async () => {
  const script = fileURLToPath(new URL("../../scenarios/paint_on_a_phone.txt", import.meta.url));
  const folderDir = fs.mkdtempSync(path.join(os.tmpdir(), "tintabel-headless-"));
  const root = run.server.url.replace(/play\/$/, "");
  const headless = playHeadless(script, folderDir, root);

  const context = await run.browser.newContext(phone);
  const page = await context.newPage();
  await openGame(page, run.server.url + "?lang=en");
  await playScript(page, script);
  await persisted(page);
  await headless;
  const works = "myworks/mydata/10001.zb";
  const inPage = (await folder(page))["/tintabel/data/" + works];
  assert.ok(inPage, "the page saved no work of picture 10001");
  const inHeadless = fs.readFileSync(path.join(folderDir, works)).toString("hex");
  assert.equal(inPage, inHeadless);
  assert.ok(Buffer.from(inPage, "hex").filter((b) => b === 1).length >= 5, "the script painted too little to compare");
  fs.rmSync(folderDir, { recursive: true });
  await context.close();
});

test("after one visit the game starts with the server gone: a packed picture opens and saves, a server-only one shows its retry mark", async () => {
  const own = await startServer();
  const context = await run.browser.newContext(phone);
  const page = await context.newPage();
  await openGame(page, own.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  await own.stop();

  await page.reload();
  await started(page);
  await closeTutorial(page);
  const tiles = await names(page, "tile_");
  const packed = tiles.map((t) => Number(t.substring(5))).find((i) => !serverOnly.has(i));
  await tapByName(page, "tile_" + packed);
  await paintAndLeave(page);
  const saved = await folder(page);
  assert.ok(saved["/tintabel/data/myworks/mydata/" + packed + ".zb"], "nothing of picture " + packed + " was saved offline");

  // A picture neither packed nor fetched on the first visit: its tile asks,
  // fails, and marks it for a retry (a mark that stands still).
  const id = await scrollStripUntil(page, "tile_10001", async (i) => serverOnly.has(i) && !(await downloaded(page, i)));
  await page.waitForFunction((i) => Module.ccall("tintabel_actions", "number", ["string"], ["tile_" + i + "/mark"]) === 0,
    id, { timeout: 20000 });
  assert.equal(await actions(page, "tile_" + id + "/mark"), 0);
  await shot(page, "phone-offline-home.png");
  await context.close();
});
