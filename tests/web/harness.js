// What the browser tests share: the content server with the web build at
// /play/, Debian's Chromium driven by playwright-core, and the game's own
// hooks (widgets found by name, the writable folder read back).
import { before, after } from "node:test";
import { spawn, execFileSync } from "node:child_process";
import { once } from "node:events";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

export const nativeOut = process.env.TINTABEL_NATIVE_OUT;
export const play = process.env.TINTABEL_PLAY;
export const shots = process.env.TINTABEL_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), "tintabel-shots-"));
if (!nativeOut || !play) throw new Error("TINTABEL_NATIVE_OUT and TINTABEL_PLAY must name the two builds' folders");
fs.mkdirSync(shots, { recursive: true });

// nginx with the shipped configuration over the same two folders, on a free
// loopback port: the page must behave the same behind it.
async function startNginx(root) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tintabel-nginx-"));
  fs.mkdirSync(path.join(dir, "tmp"));
  const template = fs.readFileSync(new URL("../../docs/nginx-web.conf", import.meta.url), "utf8");
  for (let attempt = 0; attempt < 20; attempt++) {
    const port = 20000 + Math.floor(Math.random() * 20000);
    const conf = template.replace("root CONTENT;", "root " + root + ";").replace("alias PLAY/;", "alias " + play + "/;")
      .replace("127.0.0.1:8080", "127.0.0.1:" + port);
    fs.writeFileSync(path.join(dir, "nginx.conf"), conf);
    try {
      execFileSync("nginx", ["-p", dir, "-c", path.join(dir, "nginx.conf"), "-g", "daemon on;"], { stdio: "ignore" });
    } catch (e) {
      continue; // the port was taken
    }
    return {
      port,
      url: `http://127.0.0.1:${port}/play/`,
      log: [],
      async stop() {
        try {
          process.kill(parseInt(fs.readFileSync(path.join(dir, "nginx.pid"), "utf8"), 10), "SIGTERM");
        } catch (e) { /* already stopped */ }
        await new Promise((r) => setTimeout(r, 300));
      },
    };
  }
  throw new Error("nginx did not start");
}

// The content server over the content tree (or ROOT) with the page at /play/;
// with TINTABEL_SERVER=nginx, nginx with docs/nginx-web.conf instead.
export async function startServer(root = path.join(nativeOut, "content-server"), port = 0) {
  if (process.env.TINTABEL_SERVER === "nginx") return startNginx(root);
  const child = spawn(path.join(nativeOut, "tintabel-content-server"),
    ["--root", root, "--play", play, "--port", String(port)], { stdio: ["ignore", "pipe", "pipe"] });
  const log = [];
  child.stderr.on("data", (d) => log.push(String(d)));
  const [first] = await once(child.stdout, "data");
  const served = parseInt(String(first), 10);
  if (!(served > 0)) throw new Error("the content server did not start: " + log.join(""));
  return {
    port: served,
    url: `http://127.0.0.1:${served}/play/`,
    log,
    async stop() {
      if (child.exitCode !== null) return;
      child.kill("SIGTERM");
      await once(child, "exit");
    },
  };
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch (e) { /* next */ }
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

// Headless, software GL for the canvas, nothing fetched beyond loopback.
// EXTRA: further switches (a fake camera, say).
const switches = ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
  "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];

export async function launch(extra = []) {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: [...switches, ...extra] });
}

// A browser whose profile lies on a disk of MEGABYTES of its own (a tmpfs
// mounted over the profile's folder in a user and mount namespace, so no root
// is needed), which the test can fill for real: Chromium no longer applies the
// protocol's quota override (Storage.overrideQuotaForOrigin is accepted and
// ignored), so a full disk is how a browser that cannot store is had. The
// profile goes with the browser. Resolves with its one context, made as
// newContext makes one with OPTIONS, the disk's fill and lift, and close.
export async function launchOnSmallDisk(megabytes, options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tintabel-small-disk-"));
  const wrapper = profile + ".sh";
  const pidFile = profile + ".pid";
  // The pid stays the browser's through each exec.
  fs.writeFileSync(wrapper, "#!/bin/sh\n" + `echo $$ > "${pidFile}"\n` +
    "exec unshare --user --map-root-user --mount sh -c " +
    `'mount -t tmpfs -o size=${megabytes}m tmpfs "$0" || { echo "tintabel: no disk of its own (user namespaces?)" >&2; exit 1; }; ` +
    `exec "${chromiumPath()}" "$@"' "${profile}" "$@"\n`);
  fs.chmodSync(wrapper, 0o755);
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: wrapper, headless: true, args: switches, ...options,
  });
  // The browser's disk as the browser sees it.
  const filler = path.join("/proc", fs.readFileSync(pidFile, "utf8").trim(), "root", profile, "filler");
  let keeper = 0;
  const block = Buffer.alloc(1 << 16, 0x5a);
  // Takes the disk to its last block; the bytes it took.
  const topUp = () => {
    const fd = fs.openSync(filler, "a");
    let taken = 0;
    try {
      for (;;) taken += fs.writeSync(fd, block);
    } catch (e) {
      if (e.code !== "ENOSPC") throw e;
    } finally {
      fs.closeSync(fd);
    }
    return taken;
  };
  return {
    context,
    // Fills the disk and keeps it full: whatever the browser frees (its
    // caches trimmed, its logs compacted) is taken again at once. The bytes
    // the first fill took.
    fill() {
      const taken = topUp();
      if (!keeper) keeper = setInterval(topUp, 20);
      return taken;
    },
    lift() {
      clearInterval(keeper);
      keeper = 0;
      fs.rmSync(filler, { force: true });
    },
    // The browser, then its profile's folder and the wrapper.
    async close() {
      clearInterval(keeper);
      await context.close();
      for (const f of [wrapper, pidFile, profile]) fs.rmSync(f, { recursive: true, force: true });
    },
  };
}

// The content server and the browser that every test of a file shares:
// started before its first test, stopped after its last. The object fills in
// once they run (its server and browser).
export function serveAndLaunch() {
  const shared = { server: null, browser: null };
  before(async () => {
    shared.server = await startServer();
    shared.browser = await launch();
  });
  after(async () => {
    if (shared.browser) await shared.browser.close();
    if (shared.server) await shared.server.stop();
  });
  return shared;
}

export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const tablet = { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
export const desktop = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 };

// Opens the page and waits until the game has drawn its first scene.
export async function openGame(page, url, timeout = 60000) {
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push("page error: " + e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.tintabelStarted, null, { timeout });
  return lines;
}

// The centre of the widget PATH names, in CSS pixels; waits for it to show.
// When it never shows, the page as it was is left in the screenshots.
export async function find(page, name, timeout = 20000) {
  try {
    const handle = await page.waitForFunction((p) => {
      const at = Module.ccall("tintabel_find", "string", ["string"], [p]);
      return at ? at.split(" ").map(Number) : null;
    }, name, { timeout, polling: 100 });
    return await handle.jsonValue();
  } catch (e) {
    await page.screenshot({ path: path.join(shots, "missing-" + name.replace(/\//g, "-") + ".png") }).catch(() => {});
    throw new Error("no " + name + " on the page: " + e.message);
  }
}

// A finger's tap: down, a tenth of a second, up, through the protocol's touch events.
export async function touchTap(page, x, y) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
  await page.waitForTimeout(100);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
  await page.waitForTimeout(150);
}

export async function tapByName(page, name) {
  const [x, y] = await find(page, name);
  await touchTap(page, x, y);
}

// One finger along a line, as a player drags: touch events through the protocol.
export async function touchDrag(page, from, to, steps = 12) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p[0], y: p[1], id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
  for (let i = 1; i <= steps; i++) {
    const p = [from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(p) });
    await page.waitForTimeout(16);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

export async function shot(page, name) {
  const file = path.join(shots, name);
  await page.screenshot({ path: file });
  return file;
}

// A file of the writable folder as the game sees it (IndexedDB's copy once loaded).
export async function readData(page, relative) {
  return page.evaluate((p) => {
    try {
      return Array.from(FS.readFile("/tintabel/data/" + p));
    } catch (e) {
      return null;
    }
  }, relative);
}

// Waits until every write the game asked for has reached IndexedDB.
export async function persisted(page, timeout = 10000) {
  await page.waitForFunction(() => !Module.tintabelStore.busy && !Module.tintabelStore.again, null, { timeout });
}

// The names of the visible widgets that start with PREFIX, in drawing order.
export async function names(page, prefix) {
  const all = await page.evaluate((p) => Module.ccall("tintabel_names", "string", ["string"], [p]), prefix);
  return all ? all.split(" ") : [];
}

// Every file of the writable folder with its bytes (hex), but the host-call
// log, which the page writes back with the next save only.
export async function folder(page) {
  return page.evaluate(() => {
    const out = {};
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === "." || name === "..") continue;
        const p = dir + "/" + name;
        const st = FS.stat(p);
        if (FS.isDir(st.mode)) walk(p);
        else if (name !== "host_calls.jsonl" && name !== ".lock")
          out[p] = Array.from(FS.readFile(p), (b) => b.toString(16).padStart(2, "0")).join("");
      }
    };
    walk("/tintabel/data");
    return out;
  });
}

// The tutorial's button shows on its last page: leaf through with a finger first.
export async function closeTutorial(page) {
  for (let i = 0; i < 3; i++) {
    const [x, y] = await find(page, "tutorial/pages");
    await touchDrag(page, [x + 130, y], [x - 130, y]);
    await page.waitForTimeout(700);
  }
  await tapByName(page, "tutorial/btn_ok");
  await page.waitForTimeout(800);
}

// Waits for the game of a page (re)loaded in place.
export async function started(page, timeout = 60000) {
  await page.waitForFunction(() => window.Module && Module.tintabelStarted, null, { timeout });
}

// Where the widget PATH names is now, or null when it is not on screen.
export async function where(page, name) {
  const at = await page.evaluate((p) => Module.ccall("tintabel_find", "string", ["string"], [p]), name);
  return at ? at.split(" ").map(Number) : null;
}

// The actions running on the widget (a loading mark pulses, a retry mark stands
// still), or -1 when it is not on screen.
export async function actions(page, name) {
  return page.evaluate((p) => Module.ccall("tintabel_actions", "number", ["string"], [p]), name);
}

// The pictures of the catalogue that only the content server has.
export function serverOnlyPictures() {
  const csv = fs.readFileSync(new URL("../../assets/catalogue/pictures.csv", import.meta.url), "utf8");
  return new Set(csv.split("\n").filter((l) => l && !l.startsWith("#")).map((l) => l.split(","))
    .filter((f) => f[5] === "server").map((f) => Number(f[0])));
}

// Drags the home gallery's strip that holds tile ANCHOR to the left until
// a tile of it satisfies WANTED (given the tile's id), at most TRIES times.
export async function scrollStripUntil(page, anchor, wanted, tries = 12) {
  const [, y] = await find(page, anchor);
  const width = page.viewportSize().width;
  for (let i = 0; i <= tries; i++) {
    for (const name of await names(page, "tile_")) {
      const id = Number(name.substring("tile_".length));
      const at = await where(page, name);
      if (at && Math.abs(at[1] - y) < 5 && (await wanted(id, name))) return id;
    }
    await touchDrag(page, [width * 0.8, y], [width * 0.2, y]);
    await page.waitForTimeout(600);
  }
  throw new Error("no wanted tile in the strip of " + anchor);
}

// The texts of the text table for one id, by the column's language.
export function texts(id) {
  const csv = fs.readFileSync(new URL("../../assets/ui/texts/text_cnf.csv", import.meta.url), "utf8");
  const line = csv.split("\n").find((l) => l.startsWith(id + "|"));
  if (!line) throw new Error("no text " + id);
  const f = line.split("|");
  const langs = ["zh", "zh_TW", "en", "fr", "de", "es", "pt", "ru", "ja", "ko"];
  return Object.fromEntries(langs.map((lang, i) => [lang, f[i + 1]]));
}

// A headless script (docs/headless-script.md) played in the page with the
// protocol's touch events: taps and drags by name or at window points (the
// page's CSS pixels), fingers down, moved and up, waits on the wall clock.
export async function playScript(page, file) {
  const cdp = await page.context().newCDPSession(page);
  const fingers = new Map();
  const points = () => [...fingers].map(([id, [x, y]]) => ({ x, y, id }));
  const point = async (words) => (words[0].startsWith("@") ? find(page, words[0].substring(1))
    : [Number(words[0]), Number(words[1])]);
  for (const raw of fs.readFileSync(file, "utf8").split("\n")) {
    const line = raw.trim();
    if (!line || line.startsWith("#")) continue;
    const [command, ...a] = line.split(/\s+/);
    if (command === "wait") {
      await page.waitForTimeout(Number(a[0]) * 1000);
    } else if (command === "tap") {
      const [x, y] = await point(a);
      await touchTap(page, x, y);
    } else if (command === "drag") {
      const named = a[0].startsWith("@");
      const from = await point(a);
      const to = named ? [from[0] + Number(a[1]), from[1] + Number(a[2])] : [Number(a[2]), Number(a[3])];
      const seconds = Number(named ? a[3] : a[4]);
      await touchDrag(page, from, to, Math.max(1, Math.round(seconds * 60)));
    } else if (command === "down" || command === "move") {
      fingers.set(Number(a[0]), [Number(a[1]), Number(a[2])]);
      await cdp.send("Input.dispatchTouchEvent", { type: command === "down" ? "touchStart" : "touchMove", touchPoints: points() });
      await page.waitForTimeout(16);
    } else if (command === "up") {
      fingers.delete(Number(a[0]));
      await cdp.send("Input.dispatchTouchEvent", { type: fingers.size ? "touchMove" : "touchEnd", touchPoints: points() });
      await page.waitForTimeout(16);
    } else if (command === "shot") {
      await shot(page, "script-" + a[0]);
    } else if (command === "key" && a[0] === "back") {
      await page.keyboard.press("Escape");
    } else {
      throw new Error(file + ": the browser does not play " + line);
    }
  }
  await cdp.detach();
}

// The same script in a headless run of the desktop game on FOLDER, with the
// arguments its "#! game" line names; resolves with the run's output.
export function playHeadless(file, folder, contentUrl) {
  const game = fs.readFileSync(file, "utf8").split("\n").find((l) => l.startsWith("#! game "));
  const args = ["--headless", "--writable", folder, "--script", file, "--content-url", contentUrl,
    "--screenshots", path.join(shots, "headless"), ...(game ? game.substring(8).trim().split(/\s+/) : [])];
  return new Promise((resolve, reject) => {
    const child = spawn(path.join(nativeOut, "tintabel"), args, { stdio: ["ignore", "pipe", "pipe"] });
    let out = "";
    child.stdout.on("data", (d) => { out += d; });
    child.stderr.on("data", (d) => { out += d; });
    child.on("exit", (code) => (code === 0 ? resolve(out) : reject(new Error("headless run failed: " + out))));
  });
}

// The text of the game's notice once it shows.
export async function notice(page, timeout = 20000) {
  const handle = await page.waitForFunction(() => Module.ccall("tintabel_text", "string", ["string"], ["notice_ui/text"]),
    null, { timeout, polling: 100 });
  return handle.jsonValue();
}

// Closes the game's notice with its OK.
export async function closeNotice(page) {
  await tapByName(page, "notice_ui/btn_ok");
  await page.waitForFunction(() => !Module.ccall("tintabel_find", "string", ["string"], ["notice_ui"]), null,
    { timeout: 5000 });
}
