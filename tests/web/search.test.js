// Search in the browser: keys typed on a keyboard come through SDL, a word an
// input method composes and commits through the page's text box; both find
// pictures as the player types.
import { test } from "node:test";
import assert from "node:assert/strict";
import { serveAndLaunch, phone, openGame, find, tapByName, closeTutorial, shot } from "./harness.js";

const run = serveAndLaunch();

// A phone in LOCALE with the home gallery's search field focused; its context and page.
async function searchOnAPhone(locale) {
  const context = await run.browser.newContext({ ...phone, locale });
  const page = await context.newPage();
  await openGame(page, run.server.url);
  await closeTutorial(page);
  await tapByName(page, "search_field");
  await page.waitForTimeout(300);
  return { context, page };
}

test("keys typed on a keyboard search the home gallery", async () => {
  const { context, page } = await searchOnAPhone("en-US");
  assert.equal(await page.evaluate(() => document.activeElement === Module.teTextBox), true, "the text box has no focus");
  await page.keyboard.type("hamsx");
  await page.keyboard.press("Backspace");
  // "hams" names the hamster alone.
  await find(page, "search/tile_10004");
  await page.waitForTimeout(1500);
  await shot(page, "search-english.png");
  await context.close();
});

test("an input method's composed word searches once it is committed", async () => {
  const { context, page } = await searchOnAPhone("zh-CN");
  const cdp = await context.newCDPSession(page);
  await cdp.send("Input.imeSetComposition", { text: "mao", selectionStart: 3, selectionEnd: 3 });
  await page.waitForTimeout(300);
  await shot(page, "search-composing.png");
  await cdp.send("Input.insertText", { text: "猫脸" });
  await cdp.detach();
  await find(page, "search/tile_10001");
  await page.waitForTimeout(1500);
  await shot(page, "search-chinese.png");
  await context.close();
});
