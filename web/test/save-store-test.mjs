// The page's save copy in IndexedDB (web/save-store.js and its glue in web/pre.js), in node over a
// small in-memory IndexedDB: records in every shape browsers, extensions and earlier builds leave
// are read without losing a byte, failed copies end and are made again, and a hidden page copies.
//
//   node web/test/save-store-test.mjs
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import vm from "node:vm";
import { FakeFileSystem, FakeIndexedDB } from "./fake-indexeddb.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const source = (name) => readFileSync(join(here, "..", name), "utf8");
const kestravaSaveStore = vm.runInThisContext(`${source("save-store.js")}\n;kestravaSaveStore`, { filename: "save-store.js" });

const folder = "/libsdl/Kestrava";
const save = `${folder}/player.dat`;
const saveBytes = Uint8Array.from({ length: 3000 }, (_, i) => (i * 7 + 1) & 255);  // a long save: 46 levels
const when = new Date("2026-12-30T10:00:00Z");
const until = async (condition, what) => {
  for (let i = 0; i < 500; i++) {
    if (condition()) return;
    await new Promise((r) => setTimeout(r, 2));
  }
  throw new Error(`timed out waiting for ${what}`);
};

let passed = 0;
async function test(name, body) {
  try {
    await body();
    passed++;
    console.log(`ok   ${name}`);
  } catch (error) {
    console.log(`FAIL ${name}\n${error.stack}`);
    process.exitCode = 1;
  }
}

// A store over planted records, loaded into a fresh file system.
async function loaded(records, setup = () => {}) {
  const idb = new FakeIndexedDB();
  const planted = idb.store(folder);
  planted.set(folder, { timestamp: when, mode: 0o40777 });
  for (const [key, value] of Object.entries(records)) planted.set(key, value);
  setup(idb);
  const fs = new FakeFileSystem();
  fs.mkdirTree(folder);
  const logged = [];
  const store = kestravaSaveStore({ indexedDB: idb, folder, log: (line) => logged.push(line) });
  const result = await new Promise((resolve) => store.load(fs, (error, mended) => resolve({ error, mended })));
  const copied = async () => {
    const started = store.state.started;
    store.persist();
    await until(() => store.state.finished > started && !store.state.running, "the copy to end");
  };
  return { idb, planted, fs, store, logged, copied, ...result };
}

const text = (bytes) => new TextDecoder().decode(bytes);
const bytesOf = (record) => new Uint8Array(record.contents.buffer, record.contents.byteOffset, record.contents.byteLength);

await test("records in any shape keep their bytes, and are written back in good form", async () => {
  const cases = [
    ["a whole record", { timestamp: when, mode: 0o100666, contents: saveBytes }, false],
    ["a timestamp that is a number", { timestamp: when.getTime(), mode: 0o100666, contents: saveBytes }, true],
    ["a timestamp that is text", { timestamp: "not a time", mode: 0o100666, contents: saveBytes }, true],
    ["no timestamp", { mode: 0o100666, contents: saveBytes }, true],
    ["no mode", { timestamp: when, contents: saveBytes }, true],
    ["a FIFO's mode", { timestamp: when, mode: 0o10644, contents: saveBytes }, true],
    ["a directory's mode", { timestamp: when, mode: 0o40777, contents: saveBytes }, true],
    ["bytes as an ArrayBuffer", { timestamp: when, mode: 0o100666, contents: saveBytes.slice().buffer }, true],
    ["bytes as a signed view", { timestamp: when, mode: 0o100666, contents: new Int8Array(saveBytes.slice().buffer) }, false],
    ["bytes as a list of numbers", { timestamp: when, mode: 0o100666, contents: Array.from(saveBytes) }, true],
    ["the bytes alone as the record", saveBytes, true],
  ];
  for (const [what, record, mended] of cases) {
    const run = await loaded({ [save]: record });
    assert.equal(run.error, null, what);
    assert.deepEqual(run.fs.readFile(save), saveBytes, `${what}: the file holds the record's bytes`);
    assert.deepEqual(run.mended, mended ? [save] : [], what);
    if (!mended) assert.equal(run.fs.stat(save).mtime.getTime(), when.getTime(), `${what}: the file keeps the record's time`);
    const writes = run.idb.writes;
    await run.copied();
    assert.equal(run.store.state.failed, 0, what);
    assert.equal(run.idb.writes, writes + (mended ? 1 : 0), `${what}: ${mended ? "written back once" : "not written again"}`);
    const kept = run.planted.get(save);
    assert.ok(kept.timestamp instanceof Date && kept.mode === 0o100666, `${what}: the record is now in good form`);
    assert.deepEqual(bytesOf(kept), saveBytes, `${what}: with the same bytes`);
  }
});

await test("a record with no bytes becomes a readable description the game keeps aside", async () => {
  const cases = [
    ["text for contents", { timestamp: when, mode: 0o100666, contents: "PlayerData..." }, /PlayerData\.\.\./],
    ["no contents", { timestamp: when, mode: 0o100666 }, /"mode":33206/],
    ["an empty record", {}, /\{\}/],
    ["a number for the record", 42, /42/],
    ["nested values", { timestamp: when, contents: { levels: [1, 2], at: when, raw: new Uint8Array([9, 8]) } }, /"raw":\[9,8\]/],
  ];
  for (const [what, record, shown] of cases) {
    const run = await loaded({ [save]: record });
    const held = text(run.fs.readFile(save));
    assert.match(held, /^unreadable IndexedDB record for \/libsdl\/Kestrava\/player\.dat:/, what);
    assert.match(held, shown, `${what}: the description shows what the record held (${held})`);
    // The game cannot decode it: it moves the file aside and writes a fresh save, as on the desktop.
    const aside = `${save}.corrupt-20270102-063000`;
    run.fs.rename(save, aside);
    run.fs.writeFile(save, new Uint8Array([0, 1, 2]));
    await run.copied();
    assert.equal(text(bytesOf(run.planted.get(aside))), held, `${what}: IndexedDB keeps the description aside`);
    assert.deepEqual(bytesOf(run.planted.get(save)), new Uint8Array([0, 1, 2]), `${what}: beside the fresh save`);
  }
});

await test("a copy that fails ends, is counted, and the next copy carries its change", async () => {
  const faults = [
    ["an aborted transaction", (idb) => (idb.abortNext = true), () => {}],
    ["a closed connection", (idb) => (idb.closed = true), (idb) => (idb.closed = false)],
  ];
  for (const [what, plant, heal] of faults) {
    const run = await loaded({ [save]: { timestamp: when, mode: 0o100666, contents: saveBytes } });
    const won = saveBytes.map((b) => b ^ 1);
    run.fs.writeFile(save, won);
    plant(run.idb);
    await run.copied();
    assert.equal(run.store.state.failed, 1, `${what}: counted`);
    assert.equal(run.store.state.running, false, `${what}: the copy ended`);
    assert.deepEqual(bytesOf(run.planted.get(save)), saveBytes, `${what}: IndexedDB still holds the old save whole`);
    assert.match(run.logged.join("\n"), /could not be saved to IndexedDB/, what);
    heal(run.idb);
    await run.copied();
    assert.deepEqual(bytesOf(run.planted.get(save)), won, `${what}: the next copy lands`);
  }
});

await test("copies asked for while one runs end in one more copy of the latest files", async () => {
  const run = await loaded({});
  for (let i = 1; i <= 5; i++) {
    run.fs.writeFile(save, new Uint8Array([i]));
    run.store.persist();
  }
  await until(() => !run.store.state.running, "the copies to end");
  assert.deepEqual(bytesOf(run.planted.get(save)), new Uint8Array([5]));
  assert.equal(run.store.state.started, 2, "the first copy and one more");
  // A file removed from the folder leaves IndexedDB too; records never read are left alone.
  run.planted.set("/elsewhere/file", { timestamp: when, mode: 0o100666, contents: saveBytes });
  run.fs.unlink(save);
  await run.copied();
  assert.ok(!run.planted.has(save) && run.planted.has("/elsewhere/file"));
});

await test("an IndexedDB that cannot be read is never written over", async () => {
  const run = await loaded({ [save]: { timestamp: when, mode: 0o100666, contents: saveBytes } }, (idb) => (idb.failOpen = true));
  assert.ok(run.error, "the load reports the error");
  run.idb.failOpen = false;
  run.fs.writeFile(save, new Uint8Array([1]));
  run.store.persist();
  await new Promise((r) => setTimeout(r, 20));
  assert.equal(run.store.state.started, 0, "no copy starts");
  assert.deepEqual(bytesOf(run.planted.get(save)), saveBytes);
  assert.match(run.logged.join("\n"), /nothing will be saved in this visit/);
});

await test("the page's glue reads the save before the game starts and copies it when the page is hidden", async () => {
  const idb = new FakeIndexedDB();
  idb.store(folder).set(save, { mode: 0o100666, contents: saveBytes });  // no timestamp
  const fs = new FakeFileSystem();
  const listeners = {};
  const dependencies = new Set();
  const page = {
    Module: {},
    indexedDB: idb,
    window: { addEventListener: (type, f) => (listeners[type] = f) },
    document: { visibilityState: "visible", addEventListener: (type, f) => (listeners[type] = f) },
    ENV: {},
    FS: fs,
    addRunDependency: (id) => dependencies.add(id),
    removeRunDependency: (id) => dependencies.delete(id),
    kestravaSaveStore,
  };
  const context = vm.createContext(page);
  vm.runInContext(source("pre.js"), context, { filename: "pre.js" });
  const { Module } = page;
  Module.preRun.forEach((f) => f());
  assert.ok(dependencies.has("kestrava-save"), "the game waits for the save");
  await until(() => dependencies.size === 0, "the save to be read");
  assert.deepEqual(fs.readFile(save), saveBytes, "the save is in the folder before the game starts");
  Module.calledRun = true;
  const won = saveBytes.map((b) => b ^ 2);
  fs.writeFile(save, won);
  page.document.visibilityState = "hidden";
  listeners.visibilitychange();
  await until(() => Module.kestravaSync.finished === 1, "the copy");
  assert.deepEqual(bytesOf(idb.store(folder).get(save)), won, "hiding the page copied the save");
  assert.ok(idb.store(folder).get(save).timestamp instanceof Date);
});

console.log(`save store: ${passed} passed, ${process.exitCode ? 1 : 0} failed`);
