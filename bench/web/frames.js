// The frame's CPU up to its draw calls (see Renderer::setSubmitEnabled), the
// same benchmark code natively and as WebAssembly in headless Chromium, in
// one run on one machine: the board at the fit and while panning at 0.5, and
// the home gallery mid-scroll. Each of REPEAT rounds (default 5) runs the
// native program, then the same one in a new browser page; the browser's time
// over the native one is each round's ratio. Prints one JSON object with
// min, median and max of both times (µs a frame, wall clock) and of the ratio.
//   TINTABEL_NATIVE_OUT=build/run/out TINTABEL_NATIVE_BENCH=build/run/bench \
//   TINTABEL_WEB_BENCH=build/web-bench/bench node bench/web/frames.js
// (bench/web/frames builds both and runs this.)
import { execFileSync } from "node:child_process";
import path from "node:path";

const nativeBench = process.env.TINTABEL_NATIVE_BENCH;
const webBench = process.env.TINTABEL_WEB_BENCH;
if (!process.env.TINTABEL_NATIVE_OUT || !nativeBench || !webBench)
  throw new Error("TINTABEL_NATIVE_OUT, TINTABEL_NATIVE_BENCH and TINTABEL_WEB_BENCH must name the builds' folders");
// The content server serves the WebAssembly programs where it serves the page.
process.env.TINTABEL_PLAY = path.resolve(webBench);
const { startServer, launch } = await import("../../tests/web/harness.js");

const repeat = Number(process.env.REPEAT || 5);
const minTime = process.env.MIN_TIME || "0.5";
const programs = [
  { program: "board_bench", cases: { boardFit: "BM_FrameCpu/0", boardPan: "BM_FramePanCpu" } },
  { program: "bench_galleries_home", cases: { homeScroll: "HomeScrollFrame/600" } },
];

const spread = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return { min: s[0], median: s[Math.floor(s.length / 2)], max: s[s.length - 1] };
};
const args = (cases) => [
  "--benchmark_filter=^(" + Object.values(cases).join("|") + ")$",
  "--benchmark_format=json", "--benchmark_min_time=" + minTime,
];

// Microseconds a frame of each case, from Google Benchmark's JSON report.
function times(report, cases) {
  const byName = new Map(JSON.parse(report).benchmarks.map((b) => [b.name, b]));
  const scale = { ns: 1e-3, us: 1, ms: 1e3, s: 1e6 };
  const out = {};
  for (const [key, name] of Object.entries(cases)) {
    const b = byName.get(name);
    if (!b) throw new Error("no " + name + " in the report");
    if (b.error_occurred) throw new Error(name + ": " + b.error_message);
    out[key] = b.real_time * scale[b.time_unit];
  }
  return out;
}

function runNative({ program, cases }) {
  const report = execFileSync(path.join(nativeBench, program), args(cases),
    { cwd: nativeBench, maxBuffer: 1 << 24, stdio: ["ignore", "pipe", "ignore"] });
  return times(String(report), cases);
}

async function runBrowser(browser, url, { program, cases }) {
  const context = await browser.newContext({ viewport: { width: 720, height: 1280 } });
  const page = await context.newPage();
  const query = new URLSearchParams({ program });
  for (const a of args(cases)) query.append("arg", a);
  await page.goto(url + "run.html?" + query);
  await page.waitForFunction(() => window.benchExit !== undefined, null, { timeout: 600000, polling: 200 });
  const [status, lines] = await page.evaluate(() => [window.benchExit, window.benchOut]);
  await context.close();
  if (status !== 0) throw new Error(program + " in the browser ended with " + status);
  return times(lines.join("\n"), cases);
}

const server = await startServer();
const browser = await launch();
try {
  const rounds = [];
  for (let i = 0; i < repeat; i++) {
    const round = {};
    for (const p of programs) {
      const native = runNative(p);
      const web = await runBrowser(browser, server.url, p);
      for (const key of Object.keys(p.cases)) round[key] = { native: native[key], browser: web[key] };
    }
    rounds.push(round);
    process.stderr.write("frames: round " + (i + 1) + " of " + repeat + " " + JSON.stringify(round) + "\n");
  }
  const result = { browser: browser.version(), rounds: repeat, cases: {} };
  for (const key of Object.keys(rounds[0])) {
    result.cases[key] = {
      nativeUs: spread(rounds.map((r) => r[key].native)),
      browserUs: spread(rounds.map((r) => r[key].browser)),
      ratio: spread(rounds.map((r) => r[key].browser / r[key].native)),
    };
  }
  console.log(JSON.stringify(result, null, 2));
} finally {
  await browser.close();
  await server.stop();
}
