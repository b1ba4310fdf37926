// Plays the web build in the machine's headless Chromium, as on a phone: a portrait touch screen,
// level 1 won by touches at the moments the autoplayer found, the game's own state checked, the
// page reloaded and the win found again in the save read back from IndexedDB.
//
//   node web/test/browser-test.mjs --build DIR --shots T1,T2,... [--out DIR]
//
// --out receives screenshots (level.png, victory.png, level-select.png, no-webgl2.png) and the save the page wrote
// (player.dat). Chromium is found on PATH (chromium, chromium-browser) or in $CHROMIUM.
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "../serve.mjs";

const phone = { width: 390, height: 844, deviceScaleFactor: 3 };
const stepTimeout = 60_000;

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  if (i >= 0 && i + 1 < process.argv.length) return process.argv[i + 1];
  if (fallback !== undefined) return fallback;
  throw new Error(`missing ${name}`);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no Chromium on PATH (install Debian's chromium, or set CHROMIUM)");
}

const checks = [];
function check(condition, what) {
  checks.push({ ok: !!condition, what });
  console.log(`${condition ? "ok  " : "FAIL"} ${what}`);
  if (!condition) throw new Error(`check failed: ${what}`);
}

// The save folder's store in IndexedDB, opened in `page` (any page of the game's origin): `work`
// runs there with the store of a read-write transaction and resolves to what it returns.
const saveFolder = "/libsdl/Kestrava";
const withSaveStore = (page, work, arg) =>
  page.evaluate(([folder, body, value]) => new Promise((resolve, reject) => {
    const open = indexedDB.open(folder, 21);
    open.onupgradeneeded = () => open.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp");
    open.onerror = () => reject(new Error(`IndexedDB did not open: ${open.error}`));
    open.onsuccess = () => {
      const transaction = open.result.transaction(["FILE_DATA"], "readwrite");
      const result = new Function("store", "value", body)(transaction.objectStore("FILE_DATA"), value);
      transaction.oncomplete = () => {
        open.result.close();
        Promise.resolve(result).then(resolve, reject);
      };
      transaction.onabort = () => reject(new Error(`the transaction failed: ${transaction.error}`));
    };
  }), [saveFolder, work, arg]);
// The bytes IndexedDB holds for the file at `path`, or null.
const storedSave = (page, path) =>
  withSaveStore(page, `const get = store.get(value);
    return new Promise((done) => (get.onsuccess = () => {
      const c = get.result && get.result.contents;
      done(c ? Array.from(new Uint8Array(c.buffer, c.byteOffset, c.byteLength)) : null);
    }));`, path);

const build = option("--build");
const shots = option("--shots").split(",").map(Number);
const out = option("--out", "");
if (out) mkdirSync(out, { recursive: true });

let server = await serve(build, "127.0.0.1", 0);
const address = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), "kestrava-chromium-"));
const asRoot = process.getuid?.() === 0;
// One browser with its own fresh profile, so IndexedDB starts empty and lasts over reloads.
const browser = await chromium.launchPersistentContext(profile, {
  executablePath: findChromium(),
  headless: true,
  // Chromium's sandbox cannot start as root; everyone else keeps it.
  chromiumSandbox: !asRoot,
  args: [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync",
    // Software WebGL 2 in place of the missing GPU.
    "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
  ],
  viewport: { width: phone.width, height: phone.height },
  deviceScaleFactor: phone.deviceScaleFactor,
  isMobile: true,
  hasTouch: true,
});

// A loaded machine draws slowly in software: every wait gets the same generous bound.
browser.setDefaultTimeout(stepTimeout);
browser.setDefaultNavigationTimeout(stepTimeout);

let failed = false;
try {
  const problems = [];
  // Every page's errors are failures, and the game's own complaints about sound (a missing clip,
  // no device) too; `expected` lists the lines a step provokes on purpose.
  const expected = [];
  const watch = (watched) => {
    watched.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
    watched.on("console", (message) => {
      if (expected.some((pattern) => pattern.test(message.text()))) return;
      if (message.type() === "error") problems.push(`console error: ${message.text()}`);
      else if (/^audio: /.test(message.text())) problems.push(`game log: ${message.text()}`);
    });
    return watched;
  };
  let page = watch(browser.pages()[0] || (await browser.newPage()));
  const touch = await page.context().newCDPSession(page);
  const state = () => page.evaluate(() => Module.kestravaState());
  const untilState = (predicate, arg) =>
    page.waitForFunction(predicate, arg, { polling: "raf", timeout: stepTimeout });
  // Fingers at CSS pixel positions; an empty list lifts them all.
  const fingers = (type, points) =>
    touch.send("Input.dispatchTouchEvent", {
      type,
      touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
    });


  // The centre of a control of the game's interface in CSS pixels, found by its path in the
  // interface tree; it must take a tap there now.
  const controlAt = async (path) => {
    const { tree, canvas } = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      const r = c.getBoundingClientRect();
      return { tree: Module.kestravaUiTree(), canvas: [r.left, r.top, r.width / c.width, r.height / c.height] };
    });
    const element = tree.elements.find((e) => e.path === path);
    check(element && element.interactable, `${path} is on screen and takes a tap (${JSON.stringify(element && element.rect)})`);
    const [x, y, w, h] = element.rect;
    return [canvas[0] + (x + w / 2) * canvas[2], canvas[1] + (y + h / 2) * canvas[3]];
  };

  // A screenshot of the page, saved in --out, that must show a picture: a canvas left blank (a
  // frame that failed to reach the window) compresses to a few kilobytes at this size.
  const picture = async (name) => {
    const png = await page.screenshot(out ? { path: join(out, name) } : {});
    check(png.length > 50_000, `${name} shows the game (${png.length} bytes of PNG)`);
  };

  // 1. The page starts the game full screen, at a drawing resolution of CSS pixels. This first
  //    visit goes over an emulated phone link (9 Mbit/s, 150 ms each way): the time until level 1
  //    is playable and the bytes fetched until then are printed.
  const network = await page.context().newCDPSession(page);
  await network.send("Network.enable");
  await network.send("Network.emulateNetworkConditions",
    { offline: false, latency: 150, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 });
  let wire = 0;
  const counted = (event) => (wire += event.encodedDataLength);
  network.on("Network.loadingFinished", counted);
  await page.goto(address);
  await untilState(() => window.Module && Module.kestravaState && Module.kestravaState() !== null);
  await untilState(() => Module.kestravaState().level && Module.kestravaState().level.gameReady);
  const playable = await page.evaluate(() => performance.now());
  network.off("Network.loadingFinished", counted);
  console.log(`level 1 playable ${playable.toFixed(0)} ms after the first visit began, over 9 Mbit/s with 150 ms latency,` +
              ` after ${wire} bytes on the wire`);
  await network.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await untilState(() => Module.kestravaRest.arrived);
  check(true, "the rest of the content (music, the other levels) follows once the level runs");
  const layout = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { css: [r.width, r.height], buffer: [c.width, c.height], cover: getComputedStyle(document.getElementById("cover")).display,
             touchAction: getComputedStyle(document.body).touchAction };
  });
  let s = await state();
  check(s.scene === "Scenes/Levels/L_1", `the first run opens level 1 (${s.scene})`);
  check(layout.css[0] === phone.width && layout.css[1] === phone.height, `the canvas fills the screen (${layout.css})`);
  check(layout.buffer[0] === phone.width && layout.buffer[1] === phone.height,
        `the drawing buffer is ${phone.width}x${phone.height}, not the device's ${phone.width * 3}x${phone.height * 3} (${layout.buffer})`);
  check(s.screen[0] === phone.width && s.screen[1] === phone.height, `the game sees the screen size (${s.screen})`);
  check(layout.cover === "none" && layout.touchAction === "none", "the loading cover is gone and gestures are the game's");
  check(!s.progress.some((p) => p.completed), "the save starts with no level won");

  // Frame rate over two seconds of the level, before any shot.
  const before = await page.evaluate(() => [performance.now(), Module.kestravaState().frames]);
  await page.waitForTimeout(2000);
  const after = await page.evaluate(() => [performance.now(), Module.kestravaState().frames]);
  const fps = ((after[1] - before[1]) * 1000) / (after[0] - before[0]);
  console.log(`frames per second: ${fps.toFixed(1)} at ${layout.buffer[0]}x${layout.buffer[1]}`);
  await picture("level.png");

  // 2. The game is kept for offline play once it runs: the win below is played with the network
  //    off, from the page's cache.
  const offlineReady = await page.evaluate(() => navigator.serviceWorker.ready.then((registration) =>
    registration.active.state === "activated" ? true : new Promise((done) =>
      registration.active.addEventListener("statechange", () => registration.active.state === "activated" && done(true)))));
  check(offlineReady, "the service worker keeps the game for offline play");
  await page.context().setOffline(true);

  // 3. Offline, the level from its start, each frame a 60th of a second of game time as in the
  //    autoplayer's runs, so the shots meet the traffic as they did there whatever the frame rate.
  const step = 1 / 60;
  await page.goto(`${address}?scene=Scenes/Levels/L_1&frame-step=${step}`);
  await untilState(() => window.Module && Module.kestravaState && Module.kestravaState() !== null);
  s = await state();
  check(s.audio && s.audio.manager, `the level has its audio manager (${JSON.stringify(s.audio)})`);

  // 4. Taps at the autoplayer's moments, each a touch that begins in the frame at or after its
  //    game time and ends in the next frame, at the screen centre (clear of the level's controls).
  //    The game's loop is held in the frame before, so the touch lands in that frame however long
  //    the round trip to the browser takes.
  const centre = [phone.width / 2, phone.height / 2];
  const tapped = [];
  const holdBefore = (at) =>
    untilState(([t, dt]) => {
      if (Module.kestravaState().time + dt < t - 1e-4) return false;
      Module.pauseMainLoop();
      return true;
    }, [at, step]);
  const frameThen = async (action) => {
    const frame = (await state()).frames;
    await action();
    await page.evaluate(() => Module.resumeMainLoop());
    await untilState((f) => Module.kestravaState().frames > f, frame);
    await page.evaluate(() => Module.pauseMainLoop());
  };
  for (const t of shots) {
    await holdBefore(t);
    await frameThen(() => fingers("touchStart", [centre]));
    tapped.push((await state()).time.toFixed(3));
    await frameThen(() => fingers("touchEnd", []));
    await page.evaluate(() => Module.resumeMainLoop());
  }
  await untilState(() => {
    const st = Module.kestravaState();
    return st.level && st.level.isGameOver;
  });
  console.log(`shots planned at ${shots.join(", ")} s, touched at ${tapped.join(", ")} s of game time`);
  s = await state();
  const won = s.progress.find((p) => p.levelID === "A1");
  check(won && won.completed && won.numStars >= 1, `level 1 is won by touch, offline (${JSON.stringify(won)})`);
  await page.context().setOffline(false);
  const contexts = await page.evaluate(() => kestravaAudioContexts.map((c) => c.state));
  check(s.audio.device && s.audio.playing > 0 && contexts.length > 0 && contexts.every((c) => c === "running"),
        `the sound plays on the browser's audio device (${JSON.stringify(s.audio)}, audio contexts ${contexts})`);

  // 5. Two fingers at once are two of the game's touches.
  await fingers("touchStart", [[100, 600], [290, 600]]);
  await untilState(() => Module.kestravaState().touches === 2);
  await fingers("touchEnd", []);
  await untilState(() => Module.kestravaState().touches === 0);
  check(true, "two fingers down are two touches, lifted they are none");

  // 6. The win is copied to IndexedDB (each save starts a copy; wait for the last to end).
  await untilState(() => {
    const sync = Module.kestravaSync;
    return sync.started > 0 && !sync.running && sync.finished === sync.started;
  });
  check((await page.evaluate(() => Module.kestravaSync.failed)) === 0, "every copy to IndexedDB succeeded");
  // The victory screen fades in over its first game seconds.
  await untilState((t) => Module.kestravaState().time >= t, s.time + 1.5);
  await picture("victory.png");
  // The victory screen may save again (its coins): the copy of the last save must have landed.
  await untilState(() => !Module.kestravaSync.running && Module.kestravaSync.finished === Module.kestravaSync.started);
  const saved = await page.evaluate(() => Array.from(FS.readFile(Module.kestravaState().savePath)));
  // What IndexedDB itself holds for the save file (one record per path).
  const stored = await storedSave(page, (await state()).savePath);
  const same = (a, b) => a.length === b.length && a.every((x, i) => x === b[i]);
  check(stored && same(stored, saved),
        `IndexedDB holds the save file's ${saved.length} bytes (${stored ? stored.length + " stored" : "no record"})`);
  if (out) writeFileSync(join(out, "player.dat"), Buffer.from(saved));

  // The victory screen's level-select button leads to the level select, drawn with the win on it.
  // The tap goes where the game draws the button (its interface tree, in canvas pixels).
  const levelSelect = await controlAt("GameUI/VictoryScreen/Panel/levelSelectBtn");
  await fingers("touchStart", [levelSelect]);
  await untilState((f) => Module.kestravaState().frames > f, (await state()).frames + 2);
  await fingers("touchEnd", []);
  await untilState(() => Module.kestravaState().scene === "Scenes/LevelSelect");
  await untilState((f) => Module.kestravaState().frames > f, (await state()).frames + 30);
  check(true, "the victory screen's level-select button opens the level select");
  await picture("level-select.png");

  // 7. After a reload the game reads the same save back from IndexedDB.
  await page.reload();
  await untilState(() => window.Module && Module.kestravaState && Module.kestravaState() !== null);
  s = await state();
  const kept = s.progress.find((p) => p.levelID === "A1");
  check(kept && kept.completed && kept.numStars === won.numStars && kept.result === won.result,
        `the win is in the save after a reload (${JSON.stringify(kept)})`);

  // 8. One game per browser: a second tab says the game is open elsewhere, never starts nor
  //    writes, and closing it leaves the save as it was; once the first tab closes, the waiting
  //    one plays with the save that tab left. Then the same with pages that lack Web Locks, where
  //    the pages settle it on a BroadcastChannel.
  const savePath = s.savePath;
  const hideLocks = () => Object.defineProperty(Navigator.prototype, "locks", { configurable: true, get: () => undefined });
  const oneGame = async (withoutLocks) => {
    const how = withoutLocks ? "without Web Locks" : "with Web Locks";
    const openElsewhere = async () => {
      const other = watch(await browser.newPage());
      if (withoutLocks) await other.addInitScript(hideLocks);
      await other.goto(address);
      await other.waitForFunction(() => /open in another tab/.test(document.getElementById("message").textContent) &&
        !document.getElementById("cover").classList.contains("hidden"));
      return other;
    };
    if (withoutLocks) {
      await page.addInitScript(hideLocks);
      await page.reload();
      await untilState(() => window.Module && Module.kestravaState && Module.kestravaState() !== null);
    }
    const by = await page.evaluate(() => Module.kestravaTurn.by);
    check(by === (withoutLocks ? "channel" : "locks"), `${how}, the page takes its turn by ${by}`);
    const before7 = await storedSave(page, savePath);
    let second = await openElsewhere();
    await second.waitForTimeout(1500);
    const waiting = await second.evaluate(() => ({ state: Module.kestravaState(), copies: Module.kestravaSync.started || 0 }));
    check(waiting.state === null && waiting.copies === 0,
          `${how}, a second tab says the game is open in another tab, and neither plays nor copies`);
    await second.close({ runBeforeUnload: true });
    const same7 = (a, b) => a && b && a.length === b.length && a.every((x, i) => x === b[i]);
    check(same7(before7, await storedSave(page, savePath)), `${how}, closing the second tab leaves the save as it was`);
    second = await openElsewhere();
    await page.close({ runBeforeUnload: true });
    page = second;
    await untilState(() => window.Module && Module.kestravaState && Module.kestravaState() !== null);
    s = await state();
    const carried = s.progress.find((p) => p.levelID === "A1");
    check(carried && carried.completed && carried.result === won.result,
          `${how}, the waiting tab plays once the first closes, with its win (${JSON.stringify(carried)})`);
  };
  await oneGame(false);
  await oneGame(true);
  // The rest in a page with Web Locks again.
  await page.close({ runBeforeUnload: true });
  page = watch(await browser.newPage());
  await page.goto(address);
  await untilState(() => window.Module && Module.kestravaState && Module.kestravaState() !== null);

  // 9. Records in IndexedDB that the game never writes (from browsers, extensions, earlier builds)
  //    lose nothing: a save record without time or mode is still read; a record with no bytes is
  //    kept aside as a file and the game says the save could not be read.
  const planted = async (change) => {
    await page.goto(`${address}no-such-page`);
    await withSaveStore(page, `const get = store.get(value.path);
      get.onsuccess = () => store.put((${change})(get.result), value.path);`, { path: savePath });
    await page.goto(address);
    await untilState(() => window.Module && Module.kestravaState && Module.kestravaState() !== null);
  };
  expected.push(/IndexedDB records not in good form/, /SAVE FILE UNREADABLE/);
  await planted("(record) => ({ contents: record.contents })");
  s = await state();
  const bare = s.progress.find((p) => p.levelID === "A1");
  check(bare && bare.completed && bare.result === won.result, `a save record without time or mode keeps the win (${JSON.stringify(bare)})`);
  await planted("(record) => ({ timestamp: 'yesterday', mode: 1, contents: 'not bytes' })");
  await untilState(() => Module.kestravaUiTree().elements.some((e) => e.text === "SAVED GAME UNREADABLE"));
  const aside = await page.evaluate((folder) => FS.readdir(folder).filter((n) => /^player\.dat\.corrupt-/.test(n)), saveFolder);
  check(aside.length === 1, `the unreadable record is kept aside as ${aside} and the game says so`);
  await untilState(() => !Module.kestravaSync.running && Module.kestravaSync.finished === Module.kestravaSync.started);
  const keptAside = await storedSave(page, `${saveFolder}/${aside[0]}`);
  check(keptAside && /not bytes/.test(Buffer.from(keptAside).toString()), "IndexedDB keeps the copy aside, with what the record held");
  // A new build on the server: the next visit still plays the cached one while the new one installs
  //    beside it; the visit after lets the new one take over before loading any game file, and
  //    only the new version's cache remains.
  const next = mkdtempSync(join(tmpdir(), "kestrava-next-build-"));
  cpSync(build, next, { recursive: true, filter: (path) => !path.includes("test-output") });
  writeFileSync(join(next, "kestrava.html"),
                readFileSync(join(next, "kestrava.html"), "utf8").replace("</body>", "<!-- the next build -->\n</body>"));
  execFileSync(process.execPath, [new URL("../stamp-offline.mjs", import.meta.url).pathname, next], { stdio: "ignore" });
  const port = server.address().port;
  await new Promise((done) => server.close(done));
  server = await serve(next, "127.0.0.1", port);
  const nextBuild = () => page.evaluate(() => document.documentElement.outerHTML.includes("<!-- the next build -->"));
  await page.reload();
  check(!(await nextBuild()), "the visit after a new build still plays the build it has");
  // Browsers look for a new worker on visits, at their own pace: the test asks at once.
  const update = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    for (let i = 0; i < 300 && !registration.waiting; i++) await new Promise((r) => setTimeout(r, 100));
    return { waiting: !!registration.waiting, installing: !!registration.installing };
  });
  check(update.waiting, `the new build is fetched and waits beside the one playing (${JSON.stringify(update)})`);
  // The waiting version takes over at the start of the next visit and reloads the page (the page
  // asks again while the browser holds the new version's turn, and loads itself anew once if it
  // must), so a phone never sits on the cover after an update.
  // The page reloads itself on the way, which ends a wait in the old page's context: the wait goes
  // on in the new one until the time is up.
  const newBuildShown = async (timeout) => {
    const deadline = Date.now() + timeout;
    while (Date.now() < deadline) {
      try {
        await page.waitForFunction(() => document.documentElement.outerHTML.includes("<!-- the next build -->"), null,
                                   { polling: 200, timeout: Math.max(1, deadline - Date.now()) });
        return true;
      } catch (error) {
        if (/Timeout/.test(String(error))) return false;
        await new Promise((r) => setTimeout(r, 200));
      }
    }
    return false;
  };
  // The new version's own reload of the page cuts a visit of ours short (net::ERR_ABORTED): the
  // page's reload is then the visit.
  await page.reload().catch((e) => {
    if (!/ERR_ABORTED|frame was detached/.test(String(e))) throw e;
  });
  const takeOverStarted = Date.now();
  check(await newBuildShown(60000), "the new build takes over on the first visit after it waited" +
        ` (${((Date.now() - takeOverStarted) / 1000).toFixed(1)} s)`);
  await untilState(() => window.Module && Module.kestravaState && Module.kestravaState() !== null);
  const caches = await page.evaluate(() => caches.keys());
  const version = /const VERSION = "([0-9a-f]+)"/.exec(readFileSync(join(next, "service-worker.js"), "utf8"))[1];
  check(caches.length === 1 && caches[0] === `kestrava-${version}`,
        `the next visit plays the new build, from its own cache alone (${caches})`);
  rmSync(next, { recursive: true, force: true });

  // A scene of the second content package asked for at the start opens once that package has come.
  await page.goto(`${address}?scene=Scenes/LevelSelect`);
  await untilState(() => window.Module && Module.kestravaState && (Module.kestravaState() || {}).scene === "Scenes/LevelSelect");
  check(true, "a scene that comes with the rest of the content opens once it has come");
  await page.close({ runBeforeUnload: true });

  check(problems.length === 0, `no page errors${problems.length ? ": " + problems.join("; ") : ""}`);

  // 10. Without WebGL 2 the page says so and downloads nothing more; where the browser offers it
  //    but refuses the game's canvas one (a blocked GPU), the game's own reason shows.
  const withoutWebGL2 = async (onlyTheGame) => {
    const bare = await browser.newPage();
    await bare.addInitScript((gameOnly) => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        const refused = kind === "webgl2" && (!gameOnly || this.id === "canvas");
        return refused ? null : getContext.call(this, kind, ...rest);
      };
    }, onlyTheGame);
    const fetched = [];
    bare.on("request", (request) => fetched.push(request.url()));
    await bare.goto(address);
    const shown = await bare.waitForFunction(() => {
      const m = document.getElementById("message").textContent;
      return m !== "LOADING..." && !document.getElementById("cover").classList.contains("hidden") && m;
    });
    return { bare, text: await shown.jsonValue(), fetched };
  };
  let blocked = await withoutWebGL2(false);
  check(/needs WebGL 2/.test(blocked.text), `without WebGL 2 the page says so ("${blocked.text.slice(0, 40)}...")`);
  check(!blocked.fetched.some((url) => /\.(wasm|data)$/.test(url)), "without WebGL 2 the game is not downloaded");
  if (out) await blocked.bare.screenshot({ path: join(out, "no-webgl2.png") });
  await blocked.bare.close();
  blocked = await withoutWebGL2(true);
  check(/could not start: cannot create a WebGL 2 .* context/.test(blocked.text), `a refused context is reported ("${blocked.text}")`);
  await blocked.bare.close();
} catch (error) {
  failed = true;
  console.error(`browser test: ${error.message}`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
const passed = checks.filter((c) => c.ok).length;
// A failed check stops the run, so at most one has failed (or the run broke off with an error).
console.log(`browser: ${passed} passed, ${failed ? 1 : 0} failed`);
process.exit(failed ? 1 : 0);
