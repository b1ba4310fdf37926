// After the page's build: writes the sizes of the game's files into the page, puts the manifest and the icons beside the page and writes the service
// worker with the build's version, a hash of every file the page can load.
//
//   node web/stamp-offline.mjs BUILD_DIR
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const source = dirname(fileURLToPath(import.meta.url));
const build = process.argv[2];
mkdirSync(join(build, "icons"), { recursive: true });
copyFileSync(join(source, "manifest.webmanifest"), join(build, "manifest.webmanifest"));
const icons = readdirSync(join(source, "icons")).filter((name) => name.endsWith(".png")).sort();
for (const name of icons) copyFileSync(join(source, "icons", name), join(build, "icons", name));

// The page's loading bar weighs the code's and the data's downloads by their sizes.
const page = join(build, "kestrava.html");
const size = (name) => {
  const bytes = readFileSync(join(build, name));
  return { bytes: bytes.length, wire: gzipSync(bytes, { level: 9 }).length };
};
const sizes = { "kestrava.wasm": size("kestrava.wasm"), "kestrava.data": size("kestrava.data") };
writeFileSync(page, readFileSync(page, "utf8").replace(/\/\*KESTRAVA-SIZES\*\/.*?\/\*\*\//, `/*KESTRAVA-SIZES*/${JSON.stringify(sizes)}/**/`));

const game = readdirSync(build).filter((name) => /^kestrava(-content-[a-z0-9]+)?\.(js|wasm|data)$/.test(name)).sort();
const digest = (path) => createHash("sha256").update(readFileSync(join(build, path))).digest("base64");
// The page itself is cached as the folder's address ("./"), which the server answers with it.
const files = [["./", `sha256-${digest("kestrava.html")}`]];
for (const path of [...game, "manifest.webmanifest", ...icons.map((name) => `icons/${name}`)]) {
  files.push([path, `sha256-${digest(path)}`]);
}
const version = createHash("sha256").update(JSON.stringify(files)).digest("hex").slice(0, 16);
const worker = readFileSync(join(source, "service-worker.js"), "utf8")
  .replace("@VERSION@", version)
  .replace("@FILES@", JSON.stringify(files, null, 1).replace(/\n\s*/g, " "));
writeFileSync(join(build, "service-worker.js"), worker);
console.log(`service worker: version ${version}, ${files.length} files`);
