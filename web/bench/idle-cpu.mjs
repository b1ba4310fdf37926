// How much the page costs while its screen stands still: opens each scene in the machine's headless
// Chromium at phone size, lets it settle, then prints over some seconds the main thread's busy time
// (Chromium's TaskDuration) and the CPU time of every process of the browser (from /proc), each per
// second. A measurement, not a test.
//
//   node web/bench/idle-cpu.mjs --build DIR [--seconds S] [--scenes Scenes/LevelSelect,Scenes/ArcadeSelect]
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "../serve.mjs";

const option = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
};
const build = option("--build", "build-web");
const seconds = Number(option("--seconds", "6"));
const scenes = option("--scenes", "Scenes/LevelSelect,Scenes/ArcadeSelect").split(",");
const chromiumPath = process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"], { encoding: "utf8" }).trim();

// CPU seconds (user + system) of every process whose command line names the profile folder.
const ticks = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" })) || 100;
function browserCpu(profile) {
  let total = 0;
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, "utf8").includes(profile)) continue;
      const fields = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
      total += (Number(fields[11]) + Number(fields[12])) / ticks;
    } catch {
      // gone meanwhile
    }
  }
  return total;
}

const server = await serve(build, "127.0.0.1", 0);
const address = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), "kestrava-idle-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath,
  headless: true,
  chromiumSandbox: process.getuid?.() !== 0,
  args: ["--headless", "--disable-gpu", "--no-first-run", "--use-gl=swiftshader", "--enable-unsafe-swiftshader",
         "--ignore-gpu-blocklist", "--disable-background-timer-throttling"],
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
});
try {
  const page = context.pages()[0] || (await context.newPage());
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const busy = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  for (const scene of scenes) {
    await page.goto(`${address}?scene=${scene}`);
    await page.waitForFunction(() => window.Module && Module.kestravaState && Module.kestravaState() !== null, null, { timeout: 60000 });
    await page.waitForTimeout(3000);  // its entrance animations end
    const [busy0, cpu0, t0] = [await busy(), browserCpu(profile), Date.now()];
    const frames0 = (await page.evaluate(() => Module.kestravaState().frames));
    await page.waitForTimeout(seconds * 1000);
    const [busy1, cpu1, t1] = [await busy(), browserCpu(profile), Date.now()];
    const frames1 = (await page.evaluate(() => Module.kestravaState().frames));
    const wall = (t1 - t0) / 1000;
    console.log(`${scene}: main thread ${((busy1 - busy0) * 1000 / wall).toFixed(0)} ms/s, browser CPU ` +
                `${((cpu1 - cpu0) * 1000 / wall).toFixed(0)} ms/s, ${((frames1 - frames0) / wall).toFixed(1)} frames/s`);
  }
} finally {
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
