// PNG files read and written here, so that packing needs no image tools: 8-bit RGB or RGBA
// without interlacing, what libpng and Chromium write and the engine reads.
import zlib from "node:zlib";

const kSignature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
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

/// What a PNG filter predicts for a byte from its left, upper and upper-left neighbours.
function predict(filter, left, up, corner) {
  switch (filter) {
    case 1: return left;
    case 2: return up;
    case 3: return (left + up) >> 1;
    case 4: {
      const p = left + up - corner, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
      return pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
    }
    default: return 0;
  }
}

/// RGBA pixels of an 8-bit, non-interlaced RGB or RGBA PNG: {width, height, pixels}.
export function decodePng(png) {
  const width = png.readUInt32BE(16), height = png.readUInt32BE(20), channels = {2: 3, 6: 4}[png[25]];
  if (!(png[24] === 8 && channels && png[28] === 0)) throw new Error("png: not an 8-bit RGB or RGBA PNG without interlacing");
  const chunks = [];
  for (let at = 8; at < png.length; at += 12 + png.readUInt32BE(at)) {
    if (png.toString("latin1", at + 4, at + 8) === "IDAT") chunks.push(png.subarray(at + 8, at + 8 + png.readUInt32BE(at)));
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const stride = width * channels, pixels = Buffer.alloc(width * height * 4, 255);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? line[x - channels] : 0, corner = x >= channels ? previous[x - channels] : 0;
      line[x] = (line[x] + predict(filter, left, previous[x], corner)) & 255;
    }
    for (let x = 0; x < width; ++x) line.copy(pixels, (y * width + x) * 4, x * channels, (x + 1) * channels);
    previous = line;
  }
  return {width, height, pixels};
}

/// The rows of `lines` (each `channels` bytes a pixel), each after the filter that leaves the
/// smallest differences, the usual choice.
function filterRows(lines, channels) {
  let previous = Buffer.alloc(lines[0]?.length ?? 0);
  return Buffer.concat(lines.map((line) => {
    let best = null, bestCost = Infinity;
    for (let filter = 0; filter < 5; ++filter) {
      const out = Buffer.alloc(line.length + 1);
      out[0] = filter;
      let cost = 0;
      for (let x = 0; x < line.length; ++x) {
        const left = x >= channels ? line[x - channels] : 0, corner = x >= channels ? previous[x - channels] : 0;
        out[x + 1] = (line[x] - predict(filter, left, previous[x], corner)) & 255;
        cost += out[x + 1] < 128 ? out[x + 1] : 256 - out[x + 1];
      }
      if (cost < bestCost) [best, bestCost] = [out, cost];
    }
    previous = line;
    return best;
  }));
}

/// A PNG of RGBA `pixels`, RGB where every pixel is opaque. `level` is zlib's: 0 stores the
/// filtered rows as they are, for a file that is compressed again as a whole (brotli packs
/// many pictures together better than deflate packs each).
export function encodePng({width, height, pixels}, level = 9) {
  let opaque = true;
  for (let i = 3; i < pixels.length && opaque; i += 4) opaque = pixels[i] === 255;
  const channels = opaque ? 3 : 4;
  const lines = Array.from({length: height}, (_, y) => {
    const line = Buffer.alloc(width * channels);
    for (let x = 0; x < width; ++x) pixels.copy(line, x * channels, (y * width + x) * 4, (y * width + x) * 4 + channels);
    return line;
  });
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, opaque ? 2 : 6, 0, 0, 0], 8);
  return Buffer.concat([kSignature, chunk("IHDR", header), chunk("IDAT", zlib.deflateSync(filterRows(lines, channels), {level})),
                        chunk("IEND", Buffer.alloc(0))]);
}
