// A small static file server for the web build: the page at "/", the game's files beside it,
// Brotli where the build compressed a file (X.br beside X, web/stamp-offline.mjs) and the browser
// takes it, else gzip where it takes that. Only files inside the served folder are ever read.
//
//   node web/serve.mjs FOLDER [HOST] [PORT]     (defaults: 127.0.0.1, 8080; port 0 picks a free one)
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { networkInterfaces } from "node:os";
import { extname, join, resolve, sep } from "node:path";
import { brotliDecompressSync, gzipSync } from "node:zlib";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};

// Starts serving `folder`; resolves to the listening server once it listens.
export function serve(folder, host = "127.0.0.1", port = 8080) {
  const root = resolve(folder);
  const gzipped = new Map();  // path -> { size, source, body }, so each file is compressed once
  // The build's Brotli file for `file`, used only while it still holds the file's bytes (a file
  // rebuilt since has a stale one beside it): path -> { source, body }.
  const brotli = new Map();
  const brotliOf = async (file, source) => {
    const known = brotli.get(file);
    if (known && known.source.equals(source)) return known.body;
    let body;
    try {
      body = await readFile(`${file}.br`);
      if (!brotliDecompressSync(body).equals(source)) return null;
    } catch {
      return null;
    }
    brotli.set(file, { source, body });
    return body;
  };
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (path === "/") path = "/kestrava.html";
    const file = resolve(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    let body;
    try {
      body = await readFile(file);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    // Every answer is checked again before use, and a file that has not changed costs no download.
    const etag = `"${createHash("sha1").update(body).digest("base64url")}"`;
    const headers = {
      "Content-Type": types[extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      ETag: etag,
      Vary: "Accept-Encoding",
    };
    if (request.headers["if-none-match"] === etag) {
      response.writeHead(304, headers).end();
      return;
    }
    const accepted = request.headers["accept-encoding"] || "";
    const packed = /\bbr\b/.test(accepted) ? await brotliOf(file, body) : null;
    if (packed) {
      body = packed;
      headers["Content-Encoding"] = "br";
    } else if (/\bgzip\b/.test(accepted) && body.length > 1024) {
      const known = gzipped.get(file);
      if (!known || known.size !== body.length || !known.source.equals(body)) {
        gzipped.set(file, { size: body.length, source: body, body: gzipSync(body, { level: 9 }) });
      }
      body = gzipped.get(file).body;
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, host = "127.0.0.1", port = "8080"] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node web/serve.mjs FOLDER [HOST] [PORT]");
    process.exit(2);
  }
  const server = await serve(folder, host, Number(port));
  const { port: bound } = server.address();
  console.log(`Kestrava is served at http://${host === "0.0.0.0" ? "127.0.0.1" : host}:${bound}/`);
  if (host === "0.0.0.0") {
    for (const list of Object.values(networkInterfaces()))
      for (const a of list || []) if (a.family === "IPv4" && !a.internal) console.log(`  on this network: http://${a.address}:${bound}/`);
  }
  console.log("Ctrl-C stops it.");
}
