// The page's server under bad and unexpected requests: each one answered, the server still up,
// and nothing served but the page's own files.
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { serve } from "./serve.mjs";

let site, folder;
before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), "waystrike-serve-"));
  fs.writeFileSync(path.join(folder, "index.html"), "<!doctype html>");
  fs.writeFileSync(path.join(folder, "index.wasm"), "wasm");
  fs.writeFileSync(path.join(folder, "index.0123456789ab.js"), "plain script");
  fs.writeFileSync(path.join(folder, "index.0123456789ab.js.br"), "brotli script");
  fs.writeFileSync(path.join(folder, "index.0123456789ab.js.gz"), "gzip script");
  fs.writeFileSync(path.join(folder, ".secret.js"), "hidden");
  fs.writeFileSync(path.join(folder, "notes.txt"), "not the page's");
  fs.mkdirSync(path.join(folder, "sub"));
  fs.writeFileSync(path.join(folder, "sub", "inner.js"), "inside a folder");
  fs.mkdirSync(path.join(folder, "folder.js"));
  site = await serve(folder);
});
after(() => { site.server.close(); fs.rmSync(folder, {recursive: true, force: true}); });

/// Sends PATH exactly as given (no client-side normalising) and resolves to status and body.
function request(method, target, headers = {}) {
  const {port} = site.server.address();
  return new Promise((resolve, reject) => {
    const sent = http.request({host: "127.0.0.1", port, method, path: target, headers}, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({status: response.statusCode, headers: response.headers,
                                        body: Buffer.concat(chunks).toString()}));
    });
    sent.on("error", reject);
    sent.end();
  });
}

test("bad and foreign requests are answered and the server stays up", async () => {
  const cases = [
    ["GET", "/%E0%A4%A", 400],            // a broken escape
    ["GET", "/%ZZ", 400],
    ["GET", "/index.html%00.js", 400],    // a NUL inside the name
    ["GET", "/..%2F..%2Fetc%2Fpasswd", 404],
    ["GET", "/../../etc/passwd", 404],
    ["GET", "/..%5Cindex.html", 400],     // a backslash
    ["GET", "/.secret.js", 404],          // a dot file
    ["GET", "/notes.txt", 404],           // not a kind the page has
    ["GET", "/index.0123456789ab.js.br", 404],  // a compressed copy only under its file's name
    ["GET", "/sub/inner.js", 404],        // not straight inside the folder
    ["GET", "/folder.js", 404],           // a folder, not a file
    ["GET", "/missing.js", 404],
    ["POST", "/index.html", 405],
    ["DELETE", "/index.wasm", 405],
  ];
  for (const [method, target, status] of cases) {
    const reply = await request(method, target);
    assert.equal(reply.status, status, `${method} ${target}`);
    assert.ok(!/hidden|not the page's|inside a folder|root:/.test(reply.body), `${method} ${target} leaks nothing`);
  }
  const page = await request("GET", "/");
  assert.equal(page.status, 200, "the page is still served after them");
  assert.equal(page.body, "<!doctype html>");
  assert.equal(page.headers["content-type"], "text/html; charset=utf-8");
  const head = await request("HEAD", "/index.wasm");
  assert.equal(head.status, 200);
  assert.equal(head.headers["content-type"], "application/wasm");
  assert.equal(head.body, "");
});

test("a compressed copy goes where it is accepted, hashed names are immutable, the rest revalidates", async () => {
  const cases = [
    ["gzip, deflate, br", "br", "brotli script"],
    ["gzip;q=1.0", "gzip", "gzip script"],
    ["identity", undefined, "plain script"],
    ["", undefined, "plain script"],
  ];
  for (const [accepted, encoding, body] of cases) {
    const reply = await request("GET", "/index.0123456789ab.js", {"accept-encoding": accepted});
    assert.equal(reply.status, 200, accepted);
    assert.equal(reply.headers["content-encoding"], encoding, accepted);
    assert.equal(reply.body, body, accepted);
    assert.equal(reply.headers["content-length"], String(body.length), accepted);
    assert.equal(reply.headers["content-type"], "text/javascript");
    assert.equal(reply.headers.vary, "accept-encoding");
    assert.equal(reply.headers["cache-control"], "public, max-age=31536000, immutable");
  }
  const page = await request("GET", "/");
  assert.equal(page.headers["cache-control"], "no-cache", "the page is checked again on each visit");
  const again = await request("GET", "/", {"if-none-match": page.headers.etag});
  assert.equal(again.status, 304);
  assert.equal(again.body, "");
});
