// A TrueType font cut down to some characters: their glyphs (and the parts composite glyphs are
// made of) under new numbers, a new character map, and only the tables a renderer of outlines
// needs (stb_truetype: head, hhea, maxp, hmtx, cmap, loca, glyf). Kerning and the tables of
// layout engines are dropped.

function tables(font) {
  const count = font.readUInt16BE(4), found = {};
  for (let i = 0; i < count; ++i) {
    const at = 12 + 16 * i;
    found[font.toString("latin1", at, at + 4)] = font.subarray(font.readUInt32BE(at + 8),
                                                            font.readUInt32BE(at + 8) + font.readUInt32BE(at + 12));
  }
  for (const tag of ["head", "hhea", "maxp", "hmtx", "cmap", "loca", "glyf"]) {
    if (!found[tag]) throw new Error(`font: no ${tag} table`);
  }
  return found;
}

/// Code point → glyph number, from the Unicode subtable (format 4 or 12).
function characterMap(cmap) {
  const map = new Map(), count = cmap.readUInt16BE(2);
  for (let i = 0; i < count; ++i) {
    const platform = cmap.readUInt16BE(4 + 8 * i), encoding = cmap.readUInt16BE(6 + 8 * i);
    const table = cmap.subarray(cmap.readUInt32BE(8 + 8 * i)), format = table.readUInt16BE(0);
    if (platform !== 3 && platform !== 0) continue;
    if (format === 12) {
      for (let g = 0, groups = table.readUInt32BE(12); g < groups; ++g) {
        const start = table.readUInt32BE(16 + 12 * g), end = table.readUInt32BE(20 + 12 * g), first = table.readUInt32BE(24 + 12 * g);
        for (let c = start; c <= end && c <= 0xffff; ++c) map.set(c, first + c - start);
      }
      return map;
    }
    if (format === 4 && encoding !== 0xa) {
      const segments = table.readUInt16BE(6) / 2;
      const ends = 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments, offsets = deltas + 2 * segments;
      for (let s = 0; s < segments; ++s) {
        const end = table.readUInt16BE(ends + 2 * s), start = table.readUInt16BE(starts + 2 * s);
        const delta = table.readInt16BE(deltas + 2 * s), offset = table.readUInt16BE(offsets + 2 * s);
        for (let c = start; c <= end && c !== 0xffff; ++c) {
          const glyph = offset === 0 ? c + delta : table.readUInt16BE(offsets + 2 * s + offset + 2 * (c - start));
          if (glyph !== 0) map.set(c, offset === 0 ? glyph & 0xffff : (glyph + delta) & 0xffff);
        }
      }
    }
  }
  if (map.size === 0) throw new Error("font: no Unicode character map");
  return map;
}

/// Each component of a composite glyph: [offset of its glyph number, that number].
function components(glyph) {
  const parts = [];
  if (glyph.length < 10 || glyph.readInt16BE(0) >= 0) return parts;
  let at = 10, flags;
  do {
    flags = glyph.readUInt16BE(at);
    parts.push([at + 2, glyph.readUInt16BE(at + 2)]);
    at += 4 + (flags & 1 ? 4 : 2) + (flags & 8 ? 2 : flags & 0x40 ? 4 : flags & 0x80 ? 8 : 0);
  } while (flags & 0x20);
  return parts;
}

function checksum(bytes) {
  let sum = 0;
  for (let i = 0; i < bytes.length; i += 4) sum = (sum + (bytes.readUInt32BE(i))) >>> 0;
  return sum;
}

function assemble(tableBytes) {
  const tags = Object.keys(tableBytes).sort();
  const head = Buffer.alloc(12 + 16 * tags.length);
  const power = 2 ** Math.floor(Math.log2(tags.length));
  head.writeUInt32BE(0x00010000, 0);
  head.writeUInt16BE(tags.length, 4);
  head.writeUInt16BE(power * 16, 6);
  head.writeUInt16BE(Math.log2(power), 8);
  head.writeUInt16BE(tags.length * 16 - power * 16, 10);
  const bodies = [];
  let offset = head.length;
  tags.forEach((tag, i) => {
    const bytes = tableBytes[tag], padded = Buffer.alloc((bytes.length + 3) & ~3);
    bytes.copy(padded);
    head.write(tag, 12 + 16 * i, "latin1");
    head.writeUInt32BE(checksum(padded), 16 + 16 * i);
    head.writeUInt32BE(offset, 20 + 16 * i);
    head.writeUInt32BE(bytes.length, 24 + 16 * i);
    bodies.push(padded);
    offset += padded.length;
  });
  return Buffer.concat([head, ...bodies]);
}

/// The font `font` (the bytes of a .ttf) with only the glyphs of `characters` (a string).
export function subsetFont(font, characters) {
  const t = tables(font), map = characterMap(t.cmap);
  const glyphCount = t.maxp.readUInt16BE(4), metrics = t.hhea.readUInt16BE(34);
  const longLoca = t.head.readInt16BE(50) === 1;
  const location = (g) => (longLoca ? t.loca.readUInt32BE(4 * g) : 2 * t.loca.readUInt16BE(2 * g));
  const glyphOf = (g) => t.glyf.subarray(location(g), location(g + 1));
  // Old glyph numbers in their new order: .notdef first, then each character's, then parts.
  const order = [0], number = new Map([[0, 0]]);
  const keep = (g) => {
    if (number.has(g) || g >= glyphCount) return;
    number.set(g, order.length);
    order.push(g);
  };
  const codes = [...new Set([...characters].map((c) => c.codePointAt(0)))].filter((c) => map.has(c) && c < 0xffff).sort((a, b) => a - b);
  for (const code of codes) keep(map.get(code));
  for (let i = 0; i < order.length; ++i) for (const [, part] of components(glyphOf(order[i]))) keep(part);

  const glyphs = order.map((g) => {
    const glyph = Buffer.from(glyphOf(g));
    for (const [at, part] of components(glyph)) glyph.writeUInt16BE(number.get(part), at);
    return glyph.length % 2 ? Buffer.concat([glyph, Buffer.alloc(1)]) : glyph;
  });
  const loca = Buffer.alloc(4 * (order.length + 1));
  let end = 0;
  glyphs.forEach((glyph, i) => { loca.writeUInt32BE(end, 4 * i); end += glyph.length; });
  loca.writeUInt32BE(end, 4 * order.length);
  const hmtx = Buffer.alloc(4 * order.length);
  order.forEach((g, i) => {
    const m = Math.min(g, metrics - 1);
    hmtx.writeUInt16BE(t.hmtx.readUInt16BE(4 * m), 4 * i);
    hmtx.writeInt16BE(g < metrics ? t.hmtx.readInt16BE(4 * g + 2) : t.hmtx.readInt16BE(4 * metrics + 2 * (g - metrics)), 4 * i + 2);
  });
  // A format 4 map of one segment a character, and the closing one.
  const segments = codes.length + 1, cmap4 = Buffer.alloc(16 + 8 * segments);
  cmap4.writeUInt16BE(4, 0);
  cmap4.writeUInt16BE(cmap4.length, 2);
  cmap4.writeUInt16BE(2 * segments, 6);
  const power = 2 ** Math.floor(Math.log2(segments));
  cmap4.writeUInt16BE(2 * power, 8);
  cmap4.writeUInt16BE(Math.log2(power), 10);
  cmap4.writeUInt16BE(2 * segments - 2 * power, 12);
  [...codes, 0xffff].forEach((code, s) => {
    const glyph = code === 0xffff ? 0 : number.get(map.get(code));
    cmap4.writeUInt16BE(code, 14 + 2 * s);                       // end
    cmap4.writeUInt16BE(code, 16 + 2 * segments + 2 * s);        // start
    cmap4.writeUInt16BE((glyph - code + 0x10000) & 0xffff, 16 + 4 * segments + 2 * s);  // delta
    if (code === 0xffff) cmap4.writeUInt16BE(1, 16 + 4 * segments + 2 * s);
  });
  const cmap = Buffer.concat([Buffer.from([0, 0, 0, 1, 0, 3, 0, 1, 0, 0, 0, 12]), cmap4]);
  const head = Buffer.from(t.head);
  head.writeUInt32BE(0, 8);     // checksum adjustment: not kept
  head.writeInt16BE(1, 50);     // long locations
  const hhea = Buffer.from(t.hhea);
  hhea.writeUInt16BE(order.length, 34);
  const maxp = Buffer.from(t.maxp);
  maxp.writeUInt16BE(order.length, 4);
  return assemble({head, hhea, maxp, hmtx, cmap, loca, glyf: Buffer.concat(glyphs)});
}
