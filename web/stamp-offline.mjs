// After the page's build: writes the sizes of the game's files into the page, compresses the files of
// the first visit, puts the manifest and the icons beside the page and writes the service worker
// with the build's version, a hash of every file the page can load.
//
//   node web/stamp-offline.mjs BUILD_DIR
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, brotliDecompressSync, constants } from "node:zlib";

const source = dirname(fileURLToPath(import.meta.url));
const build = process.argv[2];
mkdirSync(join(build, "icons"), { recursive: true });
copyFileSync(join(source, "manifest.webmanifest"), join(build, "manifest.webmanifest"));
const icons = readdirSync(join(source, "icons")).filter((name) => name.endsWith(".png")).sort();
for (const name of icons) copyFileSync(join(source, "icons", name), join(build, "icons", name));

// The files of the first visit, compressed once here with Brotli at its best (a fifth smaller than
// gzip, but seconds of work for the code: too slow to do per request), as X.br beside each file X;
// web/serve.mjs sends them to browsers that take Brotli. A file kept from an earlier run is written
// again only when it no longer holds X.
const brotli = (name) => {
  const bytes = readFileSync(join(build, name));
  const packed = join(build, `${name}.br`);
  try {
    const kept = readFileSync(packed);
    if (brotliDecompressSync(kept).equals(bytes)) return kept.length;
  } catch {
    // none yet, or not this file's
  }
  const body = brotliCompressSync(bytes, { params: {
    [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
    [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_MAX_WINDOW_BITS,
    [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
  } });
  writeFileSync(packed, body);
  return body.length;
};
for (const name of ["kestrava.js", "kestrava-content-rest.js"]) brotli(name);

// The page's loading bar weighs the code's and the data's downloads by their sizes on the wire.
const page = join(build, "kestrava.html");
const size = (name) => ({ bytes: readFileSync(join(build, name)).length, wire: brotli(name) });
const sizes = { "kestrava.wasm": size("kestrava.wasm"), "kestrava.data": size("kestrava.data") };
writeFileSync(page, readFileSync(page, "utf8").replace(/\/\*KESTRAVA-SIZES\*\/.*?\/\*\*\//, `/*KESTRAVA-SIZES*/${JSON.stringify(sizes)}/**/`));
brotli("kestrava.html");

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
