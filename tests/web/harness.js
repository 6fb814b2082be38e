// What the browser tests share: the content server with the web build at
// /play/, Debian's Chromium driven by playwright-core, and the game's own
// hooks (widgets found by name, the writable folder read back).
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
    const conf = template.replace("CONTENT", root).replace("PLAY/", play + "/")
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
export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
      "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
  });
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
      return Array.from(FS.readFile("/data/" + p));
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
    walk("/data");
    return out;
  });
}
