// Serves the built page on 127.0.0.1 only. As a program: node web/check/serve.mjs [FOLDER] [PORT]
// (default build/web-page/waystrike-web, port 8080); the page tests import `serve`.
// Only the page's own files are served: plain files straight inside the folder, of the kinds the
// page has, by GET or HEAD. Anything else is answered (400, 404, 405), never thrown.
// A file's brotli or gzip copy beside it (NAME.br, NAME.gz) is sent instead where the browser
// takes that encoding. Names with a content hash (index.0123456789ab.wasm) are cached for a
// year as immutable; the others (the page, its worker and manifest) are revalidated by ETag.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const kTypes = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
                ".png": "image/png", ".svg": "image/svg+xml"};
const kEncodings = [["br", ".br"], ["gzip", ".gz"]];
const kHashedName = /\.[0-9a-f]{12}\.[a-z]+$/;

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

function answer(response, status, headers = {}) {
  response.writeHead(status, {"content-length": 0, ...headers}).end();
}

/// The copy of `file` to send for the request's accepted encodings: [path, encoding or null].
function pickEncoding(file, accepted) {
  const wanted = new Set(String(accepted ?? "").split(",").map((part) => part.split(";")[0].trim()));
  for (const [encoding, suffix] of kEncodings) {
    if (wanted.has(encoding) && fs.existsSync(file + suffix)) return [file + suffix, encoding];
  }
  return [file, null];
}

/// Resolves to the running server and its address; files outside `folder` are never served.
/// Each answer is added to `server.sent` as {path, status, encoding, bytes} (bytes of the body).
export function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const sent = [];
  const server = http.createServer((request, response) => {
    const answered = {path: request.url, status: 0, encoding: null, bytes: 0};
    response.on("finish", () => sent.push({...answered, status: response.statusCode}));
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
      const [sent, encoding] = pickEncoding(file, request.headers["accept-encoding"]);
      const size = sent === file ? stats.size : fs.statSync(sent).size;
      const headers = {"content-type": kTypes[path.extname(file)], "vary": "accept-encoding",
                       "etag": `"${stats.size.toString(36)}-${Math.floor(stats.mtimeMs).toString(36)}"`,
                       "cache-control": kHashedName.test(file) ? "public, max-age=31536000, immutable" : "no-cache"};
      if (encoding) headers["content-encoding"] = encoding;
      if (request.headers["if-none-match"] === headers.etag) {
        response.writeHead(304, {etag: headers.etag, "cache-control": headers["cache-control"], vary: headers.vary}).end();
        return;
      }
      Object.assign(answered, {encoding, bytes: request.method === "HEAD" ? 0 : size});
      response.writeHead(200, {...headers, "content-length": size});
      if (request.method === "HEAD") response.end();
      else fs.createReadStream(sent).on("error", () => response.destroy()).pipe(response);
    });
  });
  server.on("clientError", (error, socket) => socket.destroy());
  server.sent = sent;
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve({server, url: `http://127.0.0.1:${server.address().port}/`}));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] ?? "build/web-page/waystrike-web";
  if (!fs.existsSync(path.join(folder, "index.html"))) {
    console.error(`serve: no page in ${folder}: build it with cmake --preset web-page && cmake --build --preset web-page`);
    process.exit(1);
  }
  const {url} = await serve(folder, Number(process.argv[3] ?? 8080));
  console.log(`Waystrike is served at ${url} (Ctrl+C stops it)`);
}
