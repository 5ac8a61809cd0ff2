// Serves the built page on 127.0.0.1 only. As a program: node web/check/serve.mjs [FOLDER] [PORT]
// (default build/web/waystrike-web, port 8080); the page tests import `serve`.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const kTypes = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream"};

/// Resolves to the running server and its address; files outside `folder` are never served.
export function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const wanted = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = path.join(root, wanted.endsWith("/") ? wanted + "index.html" : wanted);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {"content-type": kTypes[path.extname(file)] ?? "application/octet-stream",
                               "cache-control": "no-store"});
      response.end(body);
    });
  });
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
