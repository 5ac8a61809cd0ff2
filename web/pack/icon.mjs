// The page's icon as a PNG of any size, drawn here (a crosshair on the game's night blue), so
// that the build needs no image tools.
import { encodePng } from "./png.mjs";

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
  const pixels = Buffer.alloc(size * size * 4, 255);
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) Buffer.from(colour(x, y, size)).copy(pixels, (y * size + x) * 4);
  }
  return encodePng({width: size, height: size, pixels});
}
