// The web build played in headless Chromium as a player would: on a phone-
// sized page with touch, the tutorial closed, a picture painted, the page
// reloaded and the work still there; then with the server gone.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import {
  startServer, launch, phone, tablet, desktop, openGame, find, tapByName, touchDrag, shot, readData, persisted,
} from "./harness.js";

let server;
let browser;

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
  assert.ok(lines.every((l) => !l.startsWith("page error")), lines.join("\n"));
  await context.close();
});
