// What the page does as the game's host: one tab at a time, the fit on a
// tablet and a desktop window, the album's picker, sharing and the backup as
// downloads, and a browser whose disk is full.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  serveAndLaunch, launch, phone, tablet, desktop, openGame, find, tapByName, touchTap, shot, persisted, names, folder,
  closeTutorial, started, texts, play, notice, closeNotice, where, launchOnSmallDisk,
} from "./harness.js";
import os from "node:os";
import path from "node:path";
import fs from "node:fs";

const run = serveAndLaunch();

// Opens the home gallery's Nth tile on the board; its id.
async function openPicture(page, n = 0) {
  await page.waitForFunction((k) => Module.ccall("tintabel_names", "string", ["string"], ["tile_"]).split(" ").length > k,
    n, { timeout: 20000 });
  const tiles = await names(page, "tile_");
  await tapByName(page, tiles[n]);
  await find(page, "board/palette/color1");
  await page.waitForTimeout(1500);
  return Number(tiles[n].substring("tile_".length));
}

// Paints cells of the Nth tile's picture, zooms out and leaves the board
// with the browser's back; once the save has reached IndexedDB, the
// picture's id. Zoomed in, the board's middle may be blank: the finger
// tries a few places around it.
async function paintAndLeave(page, n = 0) {
  const id = await openPicture(page, n);
  await tapByName(page, "board/palette/color1");
  const [x, y] = await find(page, "board");
  for (const dy of [-80, 0, 80]) for (const dx of [-80, 0, 80]) await touchTap(page, x + dx, y + dy);
  await page.waitForTimeout(800);
  await tapByName(page, "board/tools/zoom");
  await page.waitForTimeout(1200);
  await page.goBack();
  // The board slides away over the menu before the menu takes taps.
  await page.waitForFunction(() => !Module.ccall("tintabel_names", "string", ["string"], ["board"]), null, { timeout: 5000 });
  await find(page, "menu/myworks");
  await persisted(page);
  return id;
}

const worksFile = (id) => "/tintabel/data/myworks/mydata/" + id + ".zb";

test("a second tab of the game says in the player's language that the folder is in use, and leaves it alone", async () => {
  const said = texts(1062);
  for (const lang of ["de", "ja"]) {
    const context = await run.browser.newContext(desktop);
    const first = await context.newPage();
    await openGame(first, run.server.url + "?lang=" + lang);
    const second = await context.newPage();
    await second.goto(run.server.url + "?lang=" + lang);
    await second.waitForFunction(() => window.Module && Module.tintabelInUseShown, null, { timeout: 60000 });
    assert.equal(await notice(second), said[lang], "in " + lang);
    assert.ok(!(await second.evaluate(() => Module.tintabelStarted)), "the game did not start");
    if (lang === "de") await shot(second, "desktop-second-tab.png");
    // Closing the notice leaves the tab as it is; nothing of the folder is written from it.
    await closeNotice(second);
    await second.evaluate(() => Module.tintabelPage.call("persist"));
    assert.equal(await second.evaluate(() => Module.tintabelStore.writes), 0);
    await context.close();
  }
});

test("the page fits a tablet and a desktop window, letterboxed as the desktop game is", async () => {
  for (const [name, device] of [["tablet", tablet], ["desktop", desktop]]) {
    const context = await run.browser.newContext(device);
    const page = await context.newPage();
    await openGame(page, run.server.url);
    await closeTutorial(page);
    await shot(page, name + "-home.png");
    await context.close();
  }
});

// The make tab's camera dialog.
async function openCameraDialog(page) {
  await tapByName(page, "menu/camera");
  await page.waitForTimeout(500);
  await tapByName(page, "make_photo");
  await page.waitForTimeout(800);
}

test("with no camera the dialog says so, and the album takes a picked PNG that becomes a photo picture", async () => {
  const context = await run.browser.newContext(phone);
  const page = await context.newPage();
  await openGame(page, run.server.url + "?lang=en");
  await closeTutorial(page);
  await openCameraDialog(page);
  assert.equal(await notice(page), texts(130).en);
  await closeNotice(page);
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), tapByName(page, "btn_album")]);
  await chooser.setFiles(path.join(play, "icon-512.png"));
  await find(page, "confirm_photo/btn_ok");
  await shot(page, "phone-photo-confirm.png");
  await tapByName(page, "confirm_photo/btn_ok");
  await find(page, "board/palette/color1");
  await persisted(page);
  assert.ok(await page.evaluate(() => FS.analyzePath("/tintabel/data/photo/images/2000.zb").exists));
  await context.close();
});

test("the share screen's picture is downloaded under a stamped name, and the menu answers the next tap", async () => {
  const context = await run.browser.newContext({ ...phone, acceptDownloads: true });
  const page = await context.newPage();
  await openGame(page, run.server.url);
  await closeTutorial(page);
  await openPicture(page);
  await tapByName(page, "board/top/share");
  await find(page, "share_ui/share");
  await page.waitForTimeout(800);
  await shot(page, "phone-share.png");
  const [shared] = await Promise.all([page.waitForEvent("download"), tapByName(page, "share_ui/share")]);
  assert.match(shared.suggestedFilename(), /^tintabel-\d{8}-\d{6}\.png$/);
  const png = fs.readFileSync(await shared.path());
  assert.equal(png.subarray(1, 4).toString(), "PNG");

  // Whatever tells of the download while it shows, a tap on Settings at
  // once must still reach the game.
  await page.keyboard.press("Escape");
  await page.waitForTimeout(600);
  await page.keyboard.press("Escape");
  await find(page, "menu/setting");
  await page.waitForTimeout(800);
  await tapByName(page, "menu/setting");
  await find(page, "setting_panel/backup", 3000);
  await shot(page, "phone-settings-after-share.png");
  await context.close();
});

// Answers the restore question with yes and finds WORKS as the work ID, in
// the folder, after a reload, and in the works tab.
async function restoredAfterAsking(page, id, works, shotName) {
  await find(page, "dialog1/btn_yes");
  await shot(page, shotName);
  await tapByName(page, "dialog1/btn_yes");
  await find(page, "menu/myworks");
  await persisted(page);
  assert.equal((await folder(page))[worksFile(id)], works);
  await page.reload();
  await started(page);
  assert.equal((await folder(page))[worksFile(id)], works);
  await tapByName(page, "menu/myworks");
  await find(page, "work_" + id);
}

test("the settings row's backup is downloaded as a ZIP under a stamped name; dropped on another page, or picked through its settings row, it is restored after asking", async () => {
  const context = await run.browser.newContext({ ...phone, acceptDownloads: true });
  const page = await context.newPage();
  await openGame(page, run.server.url);
  await closeTutorial(page);
  const id = await paintAndLeave(page);
  const works = (await folder(page))[worksFile(id)];
  assert.ok(works);
  await tapByName(page, "menu/setting");
  await find(page, "setting_panel/backup");
  const [backup] = await Promise.all([page.waitForEvent("download"), tapByName(page, "setting_panel/backup")]);
  assert.match(backup.suggestedFilename(), /^tintabel-backup-\d{8}-\d{6}\.zip$/);
  // Kept past the context, which takes its downloads with it.
  const zipPath = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "tintabel-backup-")), backup.suggestedFilename());
  await backup.saveAs(zipPath);
  const zip = fs.readFileSync(zipPath);
  assert.equal(zip.subarray(0, 2).toString(), "PK");
  await context.close();

  // Another player's page: the backup dropped on it asks first; yes puts the
  // work in place, the game starts again on it, and a reload still has it.
  const other = await run.browser.newContext(phone);
  const second = await other.newPage();
  await openGame(second, run.server.url);
  await closeTutorial(second);
  await second.evaluate(([bytes, name]) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], name, { type: "application/zip" }));
    document.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, [Array.from(zip), backup.suggestedFilename()]);
  await restoredAfterAsking(second, id, works, "phone-restore-question.png");
  await other.close();

  // A third: the settings' restore row opens the page's picker for ZIPs.
  const third = await run.browser.newContext(phone);
  const picking = await third.newPage();
  await openGame(picking, run.server.url + "?lang=fr");
  await closeTutorial(picking);
  await tapByName(picking, "menu/setting");
  await find(picking, "setting_panel/restore");
  await shot(picking, "phone-settings.png");
  const [chooser] = await Promise.all([picking.waitForEvent("filechooser"), tapByName(picking, "setting_panel/restore/btn")]);
  assert.match(await chooser.element().getAttribute("accept"), /\.zip/);
  await chooser.setFiles(zipPath);
  await restoredAfterAsking(picking, id, works, "phone-restore-picked-question.png");
  await third.close();
});

// A save the browser refuses: told once, in the player's language, and the
// game plays on from memory.
async function refusedOnce(page, said, id) {
  await page.waitForFunction(() => Module.tintabelStore.failed && !Module.tintabelStore.busy, null, { timeout: 15000 });
  assert.equal(await page.evaluate(() => Module.tintabelStore.message), said);
  assert.equal(await notice(page), said);
  await closeNotice(page);
  await tapByName(page, "menu/myworks");
  await find(page, "work_" + id);
  // Once: a later refused write says nothing more.
  await page.evaluate(() => Module.tintabelPage.call("persist"));
  await persisted(page, 15000);
  await page.waitForTimeout(500);
  assert.equal(await where(page, "notice_ui"), null);
}

test("a browser whose disk is full: the player is told once in their language and plays on", async () => {
  const said = texts(1020);
  // The browser's own disk, filled from outside as a player's fills.
  const disk = await launchOnSmallDisk(48, phone);
  try {
    const page = disk.context.pages()[0] || (await disk.context.newPage());
    await openGame(page, run.server.url + "?lang=de");
    await closeTutorial(page);
    await paintAndLeave(page);
    assert.ok(disk.fill() > 0);
    const second = await paintAndLeave(page, 1);
    await shot(page, "phone-storage-full.png");
    await refusedOnce(page, said.de, second);

    // Every language: the first refused write says it in that language.
    for (const lang of Object.keys(said)) {
      disk.lift();
      await page.goto(run.server.url + "?lang=" + lang);
      await started(page);
      disk.fill();
      await page.evaluate(() => {
        FS.writeFile("/tintabel/data/probe", new Uint8Array(4096));
        Module.tintabelPage.call("persist");
      });
      await page.waitForFunction(() => Module.tintabelStore.failed && !Module.tintabelStore.busy, null, { timeout: 15000 });
      assert.equal(await page.evaluate(() => Module.tintabelStore.message), said[lang], "in " + lang);
    }
  } finally {
    await disk.close();
  }
});

// A quota the browser enforces refuses a write as it commits, before the disk
// is touched. Chromium ignores the protocol's quota override, and a disk
// filled for real makes it discard the origin's whole store on the next
// visit, so the refusal is made where the browser makes it: every
// read-write transaction aborts with QuotaExceededError.
test("a browser over its storage quota: what was saved before is all there on the next visit", async () => {
  const said = texts(1020);
  const context = await run.browser.newContext(phone);
  const page = await context.newPage();
  await openGame(page, run.server.url + "?lang=fr");
  await closeTutorial(page);
  const id = await paintAndLeave(page);
  const kept = await folder(page);
  assert.ok(kept[worksFile(id)]);
  await page.evaluate(() => {
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
      const t = transaction.call(this, stores, mode, ...rest);
      if (mode === "readwrite") {
        Object.defineProperty(t, "error", { value: new DOMException("over quota", "QuotaExceededError") });
        setTimeout(() => { try { t.abort(); } catch (e) { /* done */ } }, 0);
      }
      return t;
    };
  });
  const second = await paintAndLeave(page, 1);
  await refusedOnce(page, said.fr, second);
  // The quota lifted with the page: the next visit has what was saved before, whole.
  await page.reload();
  await started(page);
  assert.deepEqual(await folder(page), kept);
  await context.close();
});

test("the browser's camera: its frames make a photo picture; a refused camera is the game's word on allowing it", async () => {
  // Chromium's own test camera, a real capture device to the page.
  const cameraBrowser = await launch(["--use-fake-device-for-media-stream"]);
  try {
    const allowed = await cameraBrowser.newContext(phone);
    await allowed.grantPermissions(["camera"]);
    const page = await allowed.newPage();
    await openGame(page, run.server.url + "?lang=en");
    await closeTutorial(page);
    await openCameraDialog(page);
    await page.waitForFunction(() => Module.tintabelCamera.frames > 10, null, { timeout: 20000 });
    await page.waitForTimeout(500);
    await shot(page, "phone-camera.png");
    await tapByName(page, "take_photo/btn_shutter");
    await find(page, "confirm_photo/btn_ok");
    await tapByName(page, "confirm_photo/btn_ok");
    await find(page, "board/palette/color1");
    await persisted(page);
    assert.ok(await page.evaluate(() => FS.analyzePath("/tintabel/data/photo/images/2000.zb").exists));
    // Leaving the dialog stops the camera.
    assert.equal(await page.evaluate(() => Module.tintabelCamera.stream), null);
    await allowed.close();

    const refused = await cameraBrowser.newContext(phone);
    const other = await refused.newPage();
    await openGame(other, run.server.url + "?lang=fr");
    await closeTutorial(other);
    await openCameraDialog(other);
    assert.equal(await notice(other), texts(131).fr);
    await closeNotice(other);
    assert.equal(await other.evaluate(() => Module.tintabelCamera.frames), 0);
    await refused.close();
  } finally {
    await cameraBrowser.close();
  }
});
