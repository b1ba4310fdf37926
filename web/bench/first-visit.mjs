// Where the time of a first visit goes: opens the page in the machine's headless Chromium with an
// empty cache over an emulated phone link (9 Mbit/s, 150 ms latency, as the browser test) and prints,
// from the browser's own clock, when each file was asked for, began to arrive and had come, when the
// code was compiled, when the game's runtime started, its first frame and the moment level 1 is
// playable. Several builds are measured in turn, run by run, so that a machine whose speed swings
// with its load weighs on each alike. A measurement, not a test.
//
//   node web/bench/first-visit.mjs --build DIR[,DIR2...] [--runs N] [--quiet]
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "../serve.mjs";

const option = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
};
const builds = option("--build", "build-web").split(",");
const runs = Number(option("--runs", "5"));
const quiet = process.argv.includes("--quiet");
const chromiumPath = process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"], { encoding: "utf8" }).trim();

// Moments the page itself does not mark, taken in the page: the code's compilation (around the
// browser's WebAssembly calls) and the game's runtime, first frame and playable level (polled
// every animation frame).
const watcher = () => {
  const moments = (window.kestravaMoments = {});
  const mark = (name) => { if (!(name in moments)) moments[name] = performance.now(); };
  for (const call of ["instantiateStreaming", "instantiate", "compileStreaming", "compile"]) {
    const original = WebAssembly[call];
    WebAssembly[call] = function (...args) {
      mark(`wasm ${call} called`);
      return original.apply(this, args).then((result) => (mark(`wasm ${call} done`), result));
    };
  }
  // The page's Module object: its start-up calls are wrapped as the page sets it.
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      const initialized = value.onRuntimeInitialized;
      value.onRuntimeInitialized = function () {
        mark("runtime initialized");
        // main() runs straight after, in the same task: the task after it is main's end.
        setTimeout(() => mark("main returned"), 0);
        return initialized && initialized.apply(this, arguments);
      };
    },
  });
  // The game's frames are animation-frame callbacks: the first few are timed.
  const frame = window.requestAnimationFrame;
  let frames = 0;
  window.requestAnimationFrame = function (callback) {
    return frame.call(window, (time) => {
      const game = module && module.calledRun && frames < 4 && callback !== poll;
      const start = performance.now();
      const result = callback(time);
      if (game) {
        frames++;
        mark(`frame ${frames} from`);
        moments[`frame ${frames} from`] = start;
        mark(`frame ${frames} to`);
      }
      return result;
    });
  };
  const poll = () => {
    const M = window.Module;
    if (M && M.calledRun) {
      mark("runtime started");
      const s = M.kestravaState && M.kestravaState();
      if (s && s.frames > 0) mark("first frame");
      if (s && s.level && s.level.gameReady) return mark("level 1 playable");
    }
    requestAnimationFrame(poll);
  };
  requestAnimationFrame(poll);
};

const servers = await Promise.all(builds.map((build) => serve(build, "127.0.0.1", 0)));
const results = builds.map(() => []);
try {
  for (let run = 0; run < runs; run++) {
    for (let b = 0; b < builds.length; b++) {
      // A browser of its own with a fresh profile for every visit, as the browser test starts.
      const profile = mkdtempSync(join(tmpdir(), "kestrava-first-visit-"));
      const context = await chromium.launchPersistentContext(profile, {
        executablePath: chromiumPath,
        headless: true,
        chromiumSandbox: process.getuid?.() !== 0,
        args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync",
               "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
        viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
      });
      try {
        const page = context.pages()[0] || (await context.newPage());
        await page.addInitScript(watcher);
        const network = await context.newCDPSession(page);
        await network.send("Network.enable");
        await network.send("Network.emulateNetworkConditions",
          { offline: false, latency: 150, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 });
        await page.goto(`http://127.0.0.1:${servers[b].address().port}/`);
        await page.waitForFunction(() => "level 1 playable" in (window.kestravaMoments || {}), null, { timeout: 120_000, polling: 100 });
        const { moments, files } = await page.evaluate(() => ({
          moments: window.kestravaMoments,
          files: performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource")).map((e) => ({
            name: e.name.replace(/^.*\//, "") || "/", start: e.startTime, first: e.responseStart, end: e.responseEnd,
            wire: e.transferSize, by: e.initiatorType,
          })),
        }));
        results[b].push(moments["level 1 playable"]);
        if (!quiet) {
          console.log(`${builds[b]}, run ${run + 1}:`);
          for (const f of files.sort((x, y) => x.start - y.start))
            console.log(`  ${f.name.padEnd(28)} ${f.by.padEnd(10)} asked ${f.start.toFixed(0).padStart(5)}  first byte ${f.first.toFixed(0).padStart(5)}  done ${f.end.toFixed(0).padStart(5)} ms  ${f.wire} bytes`);
          for (const [name, at] of Object.entries(moments).sort((x, y) => x[1] - y[1]))
            console.log(`  ${name.padEnd(28)} ${at.toFixed(0).padStart(5)} ms`);
        }
      } finally {
        await context.close();
        rmSync(profile, { recursive: true, force: true });
      }
    }
  }
} finally {
  for (const server of servers) server.close();
}
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
for (let b = 0; b < builds.length; b++)
  console.log(`${builds[b]}: level 1 playable after ${results[b].map((t) => t.toFixed(0)).join(", ")} ms (median ${median(results[b]).toFixed(0)})`);
