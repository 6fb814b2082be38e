// The web build played in headless Chromium as a player would: on a phone-
// sized page with touch, the tutorial closed, a picture painted, the page
// reloaded and the work still there; then with the server gone.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import {
  startServer, launch, phone, tablet, desktop, openGame, find, tapByName, touchTap, touchDrag, shot, persisted, names, folder,
  play,
} from "./harness.js";
import path from "node:path";
import fs from "node:fs";

let server;
let browser;

// The tutorial's button shows on its last page: leaf through with a finger first.
async function closeTutorial(page) {
  for (let i = 0; i < 3; i++) {
    const [x, y] = await find(page, "tutorial/pages");
    await touchDrag(page, [x + 130, y], [x - 130, y]);
    await page.waitForTimeout(700);
  }
  await tapByName(page, "tutorial/btn_ok");
  await page.waitForTimeout(800);
}

before(async () => {
  server = await startServer();
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

test("a first visit shows the tutorial over the home gallery, and a painted work survives a reload", async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const lines = await openGame(page, server.url);
  await find(page, "tutorial/pages");
  await shot(page, "phone-tutorial.png");
  // Its button shows on the last page: leaf through first, with a finger.
  for (let i = 0; i < 3; i++) {
    const [x, y] = await find(page, "tutorial/pages");
    await touchDrag(page, [x + 130, y], [x - 130, y]);
    await page.waitForTimeout(700);
  }
  await tapByName(page, "tutorial/btn_ok");
  await page.waitForTimeout(800);
  await shot(page, "phone-home.png");
  // The page's audio runs once touched, and the button's tap was mixed into it.
  const mixed = () => page.evaluate(() => Module.ccall("tintabel_sounds_mixed", "number", [], []));
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), "running");
  const tapsHeard = await mixed();
  assert.ok(tapsHeard >= 1, "no sound was mixed: " + tapsHeard);

  // A packaged picture of the first strip opens on the board; a finger paints.
  const tiles = await names(page, "tile_");
  assert.ok(tiles.length > 0, "no tiles on the home gallery");
  const id = tiles[0].substring("tile_".length);
  await tapByName(page, tiles[0]);
  await find(page, "board/palette/color1");
  await page.waitForTimeout(1500);
  await tapByName(page, "board/palette/color1");
  const [bx, by] = await find(page, "board");
  for (let dx = -60; dx <= 60; dx += 20) await touchTap(page, bx + dx, by);
  await page.waitForTimeout(500);
  await shot(page, "phone-board.png");
  assert.ok(await mixed() > tapsHeard, "the board was not heard");

  // Zoomed in, the board hides its top bar and keeps the back key; the zoom
  // tool brings the whole picture back, then the browser's back leaves the
  // board (which saves) and never the page.
  await tapByName(page, "board/tools/zoom");
  await page.waitForTimeout(1200);
  const address = page.url();
  await page.goBack();
  await page.waitForTimeout(1500);
  assert.equal(page.url(), address);
  await find(page, "menu/myworks");
  await persisted(page);
  const before = await folder(page);
  const works = Object.keys(before).filter((p) => p.includes(id));
  assert.ok(works.length > 0, "nothing of picture " + id + " was saved: " + Object.keys(before).join(" "));

  // A reload reads the folder back from IndexedDB: the same files, and the works tab shows the work.
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.tintabelStarted, null, { timeout: 60000 });
  assert.deepEqual(await folder(page), before);
  await tapByName(page, "menu/myworks");
  await find(page, "work_" + id);
  await page.waitForTimeout(500);
  await shot(page, "phone-works.png");
  assert.ok(lines.every((l) => !l.startsWith("page error")), lines.join("\n"));
  await context.close();
});

test("a second tab of the game says the folder is in use and does not start", async () => {
  const context = await browser.newContext(desktop);
  const first = await context.newPage();
  await openGame(first, server.url);
  const second = await context.newPage();
  await second.goto(server.url);
  await second.waitForFunction(() => window.Module && Module.tintabelInUse, null, { timeout: 20000 });
  const said = await second.textContent("#notice");
  assert.match(said, /already open/);
  assert.ok(!(await second.evaluate(() => Module.tintabelStarted)));
  await shot(second, "desktop-second-tab.png");
  await context.close();
});

test("the page fits a tablet and a desktop window, letterboxed as the desktop game is", async () => {
  for (const [name, device] of [["tablet", tablet], ["desktop", desktop]]) {
    const context = await browser.newContext(device);
    const page = await context.newPage();
    await openGame(page, server.url);
    await find(page, "tutorial/pages");
    await page.waitForTimeout(1000);
    await shot(page, name + "-tutorial.png");
    await context.close();
  }
});

test("after one visit the game starts and a packed picture opens and saves with the server gone", async () => {
  const own = await startServer();
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await openGame(page, own.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  await own.stop();

  await page.reload();
  await page.waitForFunction(() => window.Module && Module.tintabelStarted, null, { timeout: 60000 });
  for (let i = 0; i < 3; i++) {
    const [x, y] = await find(page, "tutorial/pages");
    await touchDrag(page, [x + 130, y], [x - 130, y]);
    await page.waitForTimeout(700);
  }
  await tapByName(page, "tutorial/btn_ok");
  await page.waitForTimeout(800);
  const tiles = await names(page, "tile_");
  const id = tiles[0].substring("tile_".length);
  await tapByName(page, tiles[0]);
  await find(page, "board/palette/color1");
  await page.waitForTimeout(1500);
  await tapByName(page, "board/palette/color1");
  const [bx, by] = await find(page, "board");
  await touchTap(page, bx, by);
  await tapByName(page, "board/tools/zoom");
  await page.waitForTimeout(1200);
  await page.goBack();
  await find(page, "menu/myworks");
  await persisted(page);
  const saved = Object.keys(await folder(page)).filter((p) => p.includes(id));
  assert.ok(saved.length > 0, "nothing of picture " + id + " was saved offline");
  await shot(page, "phone-offline-home.png");
  await context.close();
});

test("the album takes a picked PNG and makes a photo picture that opens on the board", async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await openGame(page, server.url);
  await closeTutorial(page);
  await tapByName(page, "menu/camera");
  await page.waitForTimeout(500);
  await tapByName(page, "make_photo");
  await page.waitForTimeout(800);
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), tapByName(page, "btn_album")]);
  await chooser.setFiles(path.join(play, "icon-512.png"));
  await find(page, "confirm_photo/btn_ok");
  await shot(page, "phone-photo-confirm.png");
  await tapByName(page, "confirm_photo/btn_ok");
  await find(page, "board/palette/color1");
  await persisted(page);
  assert.ok(await page.evaluate(() => FS.analyzePath("/data/photo/images/2000.zb").exists));
  await context.close();
});

test("the share screen's picture is downloaded under a stamped name where the browser cannot share files", async () => {
  const context = await browser.newContext({ ...phone, acceptDownloads: true });
  const page = await context.newPage();
  await openGame(page, server.url);
  await closeTutorial(page);
  const tiles = await names(page, "tile_");
  await tapByName(page, tiles[0]);
  await find(page, "board/palette/color1");
  await page.waitForTimeout(1500);
  await tapByName(page, "board/top/share");
  await find(page, "share_ui/share");
  await page.waitForTimeout(800);
  await shot(page, "phone-share.png");
  const [shared] = await Promise.all([page.waitForEvent("download"), tapByName(page, "share_ui/share")]);
  assert.match(shared.suggestedFilename(), /^tintabel-\d{8}-\d{6}\.png$/);
  const png = fs.readFileSync(await shared.path());
  assert.equal(png.subarray(1, 4).toString(), "PNG");
  await context.close();
});

test("the settings row's backup is downloaded as a ZIP under a stamped name", async () => {
  const context = await browser.newContext({ ...phone, acceptDownloads: true });
  const page = await context.newPage();
  await openGame(page, server.url);
  await closeTutorial(page);
  await tapByName(page, "menu/setting");
  await find(page, "setting_panel/backup");
  const [backup] = await Promise.all([page.waitForEvent("download"), tapByName(page, "setting_panel/backup")]);
  assert.match(backup.suggestedFilename(), /^tintabel-backup-\d{8}-\d{6}\.zip$/);
  const zip = fs.readFileSync(await backup.path());
  assert.equal(zip.subarray(0, 2).toString(), "PK");
  await context.close();
});
