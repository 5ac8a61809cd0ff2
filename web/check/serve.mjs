// Serves the built page on 127.0.0.1 only. As a program: node web/check/serve.mjs [FOLDER] [PORT]
// (default build/web/waystrike-web, port 8080); the page tests import `serve`.
// Only the page's own files are served: plain files straight inside the folder, of the kinds the
// page has, by GET or HEAD. Anything else is answered (400, 404, 405), never thrown.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const kTypes = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".json": "application/manifest+json",
                ".webmanifest": "application/manifest+json", ".png": "image/png", ".svg": "image/svg+xml"};

/// The file a request path names inside `root`, or a status to answer with.
export function resolveRequest(root, url) {
  let wanted;
  try {
    wanted = decodeURIComponent(new URL(url, "http://127.0.0.1").pathname);
  } catch {
    return {status: 400};
  }
  if (wanted.includes("\0") || wanted.includes("\\")) return {status: 400};
  const name = wanted === "/" ? "index.html" : wanted.slice(1);
  // One plain name: no folders, no dot files, a kind the page has.
  if (name.includes("/") || name.startsWith(".") || !(path.extname(name) in kTypes)) return {status: 404};
  return {file: path.join(root, name)};
}

function answer(response, status) {
  response.writeHead(status, {"content-length": 0}).end();
}

/// Resolves to the running server and its address; files outside `folder` are never served.
export function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.setHeader("allow", "GET, HEAD");
      answer(response, 405);
      return;
    }
    const {file, status} = resolveRequest(root, request.url);
    if (!file) {
      answer(response, status);
      return;
    }
    fs.stat(file, (error, stats) => {
      if (error || !stats.isFile()) {
        answer(response, 404);
        return;
      }
      response.writeHead(200, {"content-type": kTypes[path.extname(file)], "content-length": stats.size,
                               "cache-control": "no-store"});
      if (request.method === "HEAD") response.end();
      else fs.createReadStream(file).on("error", () => response.destroy()).pipe(response);
    });
  });
  server.on("clientError", (error, socket) => socket.destroy());
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve({server, url: `http://127.0.0.1:${server.address().port}/`}));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] ?? "build/web/waystrike-web";
  if (!fs.existsSync(path.join(folder, "index.html"))) {
    console.error(`serve: no page in ${folder}: build it with cmake --preset web && cmake --build --preset web`);
    process.exit(1);
  }
  const {url} = await serve(folder, Number(process.argv[3] ?? 8080));
  console.log(`Waystrike is served at ${url} (Ctrl+C stops it)`);
}
