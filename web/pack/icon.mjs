// The page's icon as a PNG of any size, drawn here (a crosshair on the game's night blue), so
// that the build needs no image tools.
import zlib from "node:zlib";

const kCrc = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = kCrc[(c ^ byte) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, "latin1");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, crc]);
}

/// The colour at (x, y) of a size × size icon: ring, cross and red centre, inside a safe zone.
function colour(x, y, size) {
  const u = (x + 0.5) / size - 0.5, v = (y + 0.5) / size - 0.5, r = Math.hypot(u, v);
  const gold = [255, 217, 102], red = [230, 50, 50], night = [28, 35, 51];
  if (r < 0.05) return red;
  if (Math.abs(r - 0.22) < 0.035) return gold;
  const onAxis = Math.min(Math.abs(u), Math.abs(v)) < 0.03, reach = Math.max(Math.abs(u), Math.abs(v));
  if (onAxis && reach > 0.12 && reach < 0.36) return gold;
  return night;
}

export function iconPng(size) {
  const rows = [];
  for (let y = 0; y < size; ++y) {
    const row = Buffer.alloc(1 + size * 3);
    for (let x = 0; x < size; ++x) Buffer.from(colour(x, y, size)).copy(row, 1 + x * 3);
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);  // 8-bit RGB, no interlacing
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", header),
                        chunk("IDAT", zlib.deflateSync(Buffer.concat(rows), {level: 9})), chunk("IEND", Buffer.alloc(0))]);
}
