// The page around the game: the writable folder in IndexedDB, one tab at a
// time, the service worker, and what the game asks of the browser (downloads,
// sharing, the camera, an image or a backup dropped, vibration, addresses,
// the page's parameters).
"use strict";

(function () {
  // IndexedDB holds STORE; the game's folder is DATA inside it, so that a
  // restore can put a new folder in its place (a mount point cannot move).
  const STORE = "/tintabel";
  const DATA = STORE + "/data";
  const params = new URLSearchParams(location.search);
  const notice = document.getElementById("notice");
  let noticeTimer = 0;

  function say(text, seconds) {
    notice.textContent = text;
    notice.style.display = "block";
    clearTimeout(noticeTimer);
    if (seconds) noticeTimer = setTimeout(() => { notice.style.display = "none"; }, seconds * 1000);
  }

  // ---- The writable folder: loaded before the game starts, written back after
  // every completed save and when the page is hidden. A write asked for while
  // one runs makes one more afterwards, so the last save always reaches the store.
  const STORE_PATIENCE_MS = 5000;
  const store = { busy: false, again: false, failed: false, unread: false, message: "", writes: 0, lastWrite: 0 };

  function persist() {
    // A tab that does not hold the folder never writes it, nor one that could
    // not read it: its folder would replace, and so delete, what was saved.
    if (Module.tintabelInUse || store.unread) return;
    if (store.busy) { store.again = true; return; }
    store.busy = true;
    store.again = false;
    let answered = false;
    const done = (err) => {
      if (answered) return;
      answered = true;
      clearTimeout(watchdog);
      store.busy = false;
      if (err) {
        if (!store.failed) {
          store.failed = true;
          // Said by the game, in the player's language; what IndexedDB held stays as it was.
          store.message = Module.ccall("tintabel_storage_failed", "string", [], []);
        }
        console.warn("tintabel: storage write failed:", err);
      } else {
        store.writes++;
        store.lastWrite = performance.now();
      }
      if (store.again) persist();
    };
    // A store whose disk filled can leave a write unanswered: that is a
    // failed write too, or no later save would be tried.
    const watchdog = setTimeout(() => done(new Error("the store did not answer")), STORE_PATIENCE_MS);
    FS.syncfs(false, done);
  }

  // IDBFS answers a failed request, but not a transaction the browser aborts
  // as it commits (a full quota does that): its write would never finish and
  // no later save would reach the store. The abort is its answer too, once.
  function answerAborts() {
    const reconcile = IDBFS.reconcile;
    IDBFS.reconcile = (src, dst, callback) => {
      let answered = false;
      const once = (err) => {
        if (answered) return;
        answered = true;
        callback(err);
      };
      const db = src.type === "remote" ? src.db : dst.db;
      if (db) {
        db.transaction = function (...args) {
          const transaction = IDBDatabase.prototype.transaction.apply(this, args);
          transaction.addEventListener("abort", () => once(transaction.error || new Error("the write was aborted")));
          return transaction;
        };
      }
      try {
        reconcile(src, dst, once);
      } finally {
        if (db) delete db.transaction;
      }
    };
  }

  function mountData() {
    answerAborts();
    FS.mkdir(STORE);
    FS.mount(IDBFS, {}, STORE);
    Module.addRunDependency("tintabel-data");
    FS.syncfs(true, (err) => {
      if (err) {
        store.unread = true;
        console.warn("tintabel: storage could not be read:", err);
        say("Your saved progress could not be read in this browser. You can keep playing.", 8);
      }
      if (!FS.analyzePath(DATA).exists) FS.mkdir(DATA);
      Module.removeRunDependency("tintabel-data");
    });
  }

  // A file of the page under the name it is served by.
  function locate(name) {
    return (window.tintabelFiles && window.tintabelFiles[name]) || name;
  }

  // The CJK face the language needs, fetched before the game starts and put
  // beside the shipped fonts; without it the game starts anyway.
  function cjkTag() {
    const lang = (params.get("lang") || navigator.language || "").toLowerCase().replace("_", "-");
    if (lang.startsWith("ja")) return "jp";
    if (lang.startsWith("ko")) return "kr";
    if (/^zh-(tw|hk|mo|hant)/.test(lang)) return "tc";
    if (lang.startsWith("zh")) return "sc";
    return "";
  }

  function loadCjkFont() {
    const tag = cjkTag();
    if (!tag) return;
    Module.addRunDependency("tintabel-cjk");
    fetch(locate("fonts/cjk-" + tag + ".otf"))
      .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error("status " + r.status))))
      .then((bytes) => FS.writeFile("/fonts/90-NotoSansCJK-" + tag + ".otf", new Uint8Array(bytes)))
      .catch((e) => console.warn("tintabel: no CJK font:", e))
      .finally(() => Module.removeRunDependency("tintabel-cjk"));
  }

  // One tab at a time writes the folder: a second one does not start the
  // game; it shows the game's notice of it, in the player's language.
  function holdFolder() {
    if (!navigator.locks) return;
    Module.addRunDependency("tintabel-lock");
    navigator.locks.request("tintabel-data", { ifAvailable: true }, (lock) => {
      if (!lock) Module.tintabelInUse = true;
      Module.removeRunDependency("tintabel-lock");
      return lock ? new Promise(() => {}) : undefined; // held for the page's life
    });
  }

  function two(n) { return (n < 10 ? "0" : "") + n; }
  function stamp() {
    const d = new Date();
    return "" + d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + "-" +
      two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds());
  }
  function extensionOf(path) {
    const dot = path.lastIndexOf(".");
    return dot > path.lastIndexOf("/") ? path.substring(dot) : "";
  }
  function typeOf(ext) {
    return { ".png": "image/png", ".gif": "image/gif", ".zip": "application/zip" }[ext.toLowerCase()] ||
      "application/octet-stream";
  }

  function readFile(path) {
    try {
      return FS.readFile(path);
    } catch (e) {
      return null;
    }
  }

  function download(path, prefix, ext, remove) {
    const bytes = readFile(path);
    if (!bytes) return false;
    const name = prefix + "-" + stamp() + ext;
    const url = URL.createObjectURL(new Blob([bytes], { type: typeOf(ext) }));
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
    if (remove) { try { FS.unlink(path); } catch (e) { /* already gone */ } }
    return true;
  }

  // What became of it, for the game to tell the player: "sheet", "download" or "" (unreadable).
  function share(path) {
    const ext = extensionOf(path);
    const bytes = readFile(path);
    if (!bytes) return "";
    const file = new File([bytes], "tintabel-" + stamp() + ext, { type: typeOf(ext) });
    if (navigator.canShare && navigator.canShare({ files: [file] })) {
      navigator.share({ files: [file], title: "Tintabel" })
        .catch((e) => { if (e && e.name !== "AbortError") download(path, "tintabel", ext, false); });
      return "sheet";
    }
    return download(path, "tintabel", ext, false) ? "download" : "";
  }

  // An image from the browser's picker or dropped on the page becomes the album's photo.
  function takeImage(file) {
    if (!file || !Module.calledRun) return;
    file.arrayBuffer().then((bytes) => {
      const path = "/tmp/album-pick" + extensionOf(file.name);
      FS.writeFile(path, new Uint8Array(bytes));
      Module.ccall("tintabel_album_picked", null, ["string"], [path]);
    });
  }

  // The browser's file picker; the picked file goes to TAKE.
  function pickFile(accept, take) {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = accept;
    input.addEventListener("change", () => take(input.files[0]));
    input.click();
  }

  document.addEventListener("dragover", (e) => e.preventDefault());
  // A backup dropped on the page: the game asks first, then restores it.
  function takeBackup(file) {
    if (!file || !Module.calledRun) return;
    file.arrayBuffer().then((bytes) => {
      const path = "/tmp/dropped-backup.zip";
      FS.writeFile(path, new Uint8Array(bytes));
      Module.ccall("tintabel_backup_dropped", null, ["string"], [path]);
    });
  }

  document.addEventListener("drop", (e) => {
    e.preventDefault();
    const file = e.dataTransfer && e.dataTransfer.files[0];
    if (!file) return;
    if (file.type.startsWith("image/")) takeImage(file);
    else if (/\.zip$/i.test(file.name) || file.type === "application/zip") takeBackup(file);
  });

  // ---- The camera: the browser's (the rear one preferred), drawn into a
  // canvas and handed to the game at up to 30 frames a second. A front camera
  // (or one that does not say where it faces, as a computer's) is mirrored.
  // A browser without one takes the game's "no camera" path; a refusal is
  // the game's to tell.
  const camera = {
    available: !!(navigator.mediaDevices && navigator.mediaDevices.getUserMedia),
    facing: "environment", stream: null, video: null, canvas: null, timer: 0, buffer: 0, bytes: 0, frames: 0, turn: 0,
  };
  if (camera.available && navigator.mediaDevices.enumerateDevices) {
    navigator.mediaDevices.enumerateDevices()
      .then((devices) => { camera.available = devices.some((d) => d.kind === "videoinput"); })
      .catch(() => {});
  }

  function stopCamera() {
    camera.turn++;
    clearInterval(camera.timer);
    camera.timer = 0;
    if (camera.stream) camera.stream.getTracks().forEach((t) => t.stop());
    camera.stream = null;
    if (camera.video) camera.video.srcObject = null;
  }

  function sendFrame(mirrored) {
    const video = camera.video;
    if (!video || video.readyState < 2 || !video.videoWidth) return;
    // Even sides (NV21 pairs its rows and columns), at most 640 on the long side.
    const scale = Math.min(1, 640 / Math.max(video.videoWidth, video.videoHeight));
    const w = Math.max(2, Math.round(video.videoWidth * scale) & ~1);
    const h = Math.max(2, Math.round(video.videoHeight * scale) & ~1);
    const canvas = camera.canvas || (camera.canvas = document.createElement("canvas"));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    const context = canvas.getContext("2d", { willReadFrequently: true });
    context.drawImage(video, 0, 0, w, h);
    const rgba = context.getImageData(0, 0, w, h).data;
    if (camera.bytes < rgba.length) {
      if (camera.buffer) Module._free(camera.buffer);
      camera.buffer = Module._malloc(rgba.length);
      camera.bytes = rgba.length;
    }
    HEAPU8.set(rgba, camera.buffer);
    Module.ccall("tintabel_camera_frame", null, ["number", "number", "number", "number"],
      [camera.buffer, w, h, mirrored ? 1 : 0]);
    camera.frames++;
  }

  function startCamera() {
    stopCamera();
    const turn = camera.turn;
    const refused = () => {
      if (turn === camera.turn) Module.ccall("tintabel_camera_refused", null, [], []);
    };
    if (!camera.available) { refused(); return; }
    navigator.mediaDevices.getUserMedia({
      audio: false,
      video: { facingMode: { ideal: camera.facing }, width: { ideal: 640 }, height: { ideal: 480 }, frameRate: { ideal: 30 } },
    }).then((stream) => {
      if (turn !== camera.turn) { stream.getTracks().forEach((t) => t.stop()); return; }
      camera.stream = stream;
      const track = stream.getVideoTracks()[0];
      const facing = (track && track.getSettings && track.getSettings().facingMode) || "";
      const mirrored = facing !== "environment";
      const video = camera.video || (camera.video = document.createElement("video"));
      video.muted = true;
      video.playsInline = true;
      video.srcObject = stream;
      video.play().catch(() => {});
      camera.timer = setInterval(() => sendFrame(mirrored), 1000 / 30);
    }).catch((e) => {
      console.warn("tintabel: no camera:", e && e.name);
      refused();
    });
  }

  const page = {
    string(what, arg) {
      if (what === "parameter") return params.get(arg) || "";
      if (what === "origin") return location.origin + "/";
      if (what === "language") return navigator.language || "";
      if (what === "camera") return camera.available ? "1" : "";
      if (what === "in-use") return Module.tintabelInUse ? "1" : "";
      if (what === "share") return share(arg);
      return "";
    },
    answer(what, a, b, c, n) {
      if (what === "download") return download(a, b, c, n === 1) ? 1 : 0;
      return 0;
    },
    call(what, a, b, c, n) {
      if (what === "persist") persist();
      else if (what === "pick-image") pickFile("image/*", takeImage);
      else if (what === "pick-backup") pickFile(".zip,application/zip", takeBackup);
      else if (what === "camera-start") startCamera();
      else if (what === "camera-stop") stopCamera();
      else if (what === "camera-switch") {
        camera.facing = camera.facing === "environment" ? "user" : "environment";
        if (camera.stream) startCamera();
      }
      else if (what === "vibrate") { if (navigator.vibrate) navigator.vibrate(n); }
      else if (what === "open") window.open(a, "_blank", "noopener");
      else if (what === "started") {
        // Gone with the game's first frame, drawn in this animation frame too.
        requestAnimationFrame(() => { document.getElementById("loading").style.display = "none"; });
        if (Module.tintabelInUse) Module.tintabelInUseShown = performance.now();
        else Module.tintabelStarted = performance.now();
      }
    },
  };

  window.Module = {
    canvas: document.getElementById("canvas"),
    // The code and the pack are served under names carrying their hash (index.html lists them).
    locateFile: (name) => locate(name),
    tintabelPage: page,
    tintabelStore: store,
    tintabelCamera: camera,
    preRun: [holdFolder, mountData, loadCjkFont],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden" && Module.calledRun) persist();
  });
  window.addEventListener("pagehide", () => { if (Module.calledRun) persist(); });

  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("tintabel: no service worker:", e));
})();
