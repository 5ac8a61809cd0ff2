// Makes the served page out of emscripten's output: each large file under a name with its
// content's hash (served as immutable), brotli and gzip copies of every file beside it, the
// manifest with its icons, and the service worker that caches the whole build for offline play.
// Usage: node web/pack/pack.mjs BUILT-FOLDER PAGE-SOURCE-FOLDER OUT-FOLDER
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import { iconPng } from "./icon.mjs";

const [built, source, out] = process.argv.slice(2);
if (!out) {
  console.error("usage: node web/pack/pack.mjs BUILT-FOLDER PAGE-SOURCE-FOLDER OUT-FOLDER");
  process.exit(2);
}
const hash = (bytes) => crypto.createHash("sha256").update(bytes).digest("hex").slice(0, 12);
const read = (name) => fs.readFileSync(path.join(built, name));
const files = new Map();  // served name → bytes

/// `name` as `stem.HASH.ext`, its bytes kept for writing.
function hashed(name, bytes) {
  const ext = path.extname(name);
  const served = `${path.basename(name, ext)}.${hash(bytes)}${ext}`;
  files.set(served, bytes);
  return served;
}

const wasm = hashed("index.wasm", read("index.wasm"));
const data = hashed("index.data", read("index.data"));
let script = read("index.js").toString();
const swap = (from, to) => {
  if (!script.includes(from)) throw new Error(`pack: index.js names no ${from}`);
  script = script.split(from).join(to);
};
swap('"index.wasm"', JSON.stringify(wasm));
swap('REMOTE_PACKAGE_BASE="index.data"', `REMOTE_PACKAGE_BASE=${JSON.stringify(data)}`);
const js = hashed("index.js", Buffer.from(script));
const html = read("index.html").toString().replace('src="index.js"', `src="${js}"`);
if (!html.includes(js)) throw new Error("pack: index.html loads no index.js");
files.set("index.html", Buffer.from(html));

files.set("icon.svg", fs.readFileSync(path.join(source, "icon.svg")));
for (const size of [192, 512]) files.set(`icon-${size}.png`, iconPng(size));
files.set("manifest.webmanifest", Buffer.from(JSON.stringify({
  name: "Waystrike", short_name: "Waystrike", start_url: "./", scope: "./", display: "fullscreen",
  orientation: "landscape", background_color: "#000000", theme_color: "#000000",
  icons: [{src: "icon-192.png", sizes: "192x192", type: "image/png"},
          {src: "icon-512.png", sizes: "512x512", type: "image/png", purpose: "any maskable"},
          {src: "icon.svg", sizes: "any", type: "image/svg+xml"}],
}, null, 1)));
// The worker's list and cache name follow the files, so a new build is a new cache.
const cached = ["./", ...[...files.keys()].filter((name) => name !== "index.html")];
const build = hash(Buffer.concat([...files.values()]));
files.set("sw.js", Buffer.from(fs.readFileSync(path.join(source, "sw.js"), "utf8")
  .replace("{{BUILD}}", build).replace("{{FILES}}", JSON.stringify(cached))));

fs.rmSync(out, {recursive: true, force: true});
fs.mkdirSync(out, {recursive: true});
const rows = [];
for (const [name, bytes] of files) {
  const brotli = zlib.brotliCompressSync(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                                                           [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}});
  const gzip = zlib.gzipSync(bytes, {level: 9});
  fs.writeFileSync(path.join(out, name), bytes);
  fs.writeFileSync(path.join(out, name + ".br"), brotli);
  fs.writeFileSync(path.join(out, name + ".gz"), gzip);
  rows.push({name, raw: bytes.length, brotli: brotli.length, gzip: gzip.length});
}
// Beside the folder, not in it: the page check reads it, no browser does.
fs.writeFileSync(`${out}.sizes.json`, JSON.stringify(rows, null, 1));
