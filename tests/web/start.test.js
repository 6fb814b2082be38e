// The page's loading view stands for the game's start screen: from the first
// paint, white with the logo where the game draws it, on a phone and on a
// computer; the game's own start screen then lines up with it and gives way
// to the home gallery.
import { test } from "node:test";
import assert from "node:assert/strict";
import { serveAndLaunch, phone, desktop, find, shot } from "./harness.js";

const shared = serveAndLaunch();

const white = "rgb(255, 255, 255)";

for (const [name, device] of [["phone", phone], ["desktop", desktop]]) {
  test(`the loading view is the start screen (${name})`, async () => {
    const context = await shared.browser.newContext(device);
    const page = await context.newPage();
    // The code held back a moment, so the loading view is seen on its own.
    await page.route(/\/tintabel\.[0-9a-f]+\.wasm$/, async (route) => {
      await new Promise((r) => setTimeout(r, 800));
      await route.continue();
    });
    // The game's logo and the loading view's at the first frame the game draws.
    await page.addInitScript(() => {
      const look = () => {
        if (window.Module && Module.tintabelStarted && !window.tintabelFirst) {
          const r = document.getElementById("logo").getBoundingClientRect();
          window.tintabelFirst = {
            page: [r.x, r.y, r.width, r.height],
            game: Module.ccall("tintabel_box", "string", ["string"], ["start/logo"]),
          };
        }
        if (!window.tintabelFirst) requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    await page.goto(shared.server.url, { waitUntil: "commit" });
    await page.waitForSelector("#logo");
    const view = await page.evaluate(() => ({
      loading: getComputedStyle(document.getElementById("loading")).backgroundColor,
      body: getComputedStyle(document.body).backgroundColor,
      logo: document.getElementById("logo").complete,
      started: !!(window.Module && Module.tintabelStarted),
    }));
    assert.deepEqual(view, { loading: white, body: white, logo: true, started: false });
    await shot(page, `start-${name}-loading.png`);

    await page.waitForFunction(() => window.tintabelFirst, null, { timeout: 60000 });
    const first = await page.evaluate(() => window.tintabelFirst);
    assert.ok(first.game, "the game's start screen shows its logo");
    const game = first.game.split(" ").map(Number);
    first.page.forEach((v, i) => assert.ok(Math.abs(v - game[i]) <= 1, `logo ${first.page} against the game's ${game}`));

    await find(page, "home");
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("loading")).display), "none");
    await shot(page, `start-${name}-home.png`);
    await context.close();
  });
}
