// The content the page preloads: the content folder without the scenes the page never plays
// (nor the input scripts of headless runs), its pictures stored for the data file's brotli, and
// the font cut down to the characters the staged content and the game's own texts can show.
// Files are written only when they change, and the stamp only then, so an unchanged stage
// relinks nothing. CONTENT may name several folders joined by ":" (content/, then the build's
// generated sprites and sounds), the first one's files winning.
// Usage: node web/pack/stage.mjs CONTENT[:CONTENT...] FONT OUT SCENE...
import fs from "node:fs";
import path from "node:path";

import { subsetFont } from "./font-subset.mjs";
import { decodePng, encodePng } from "./png.mjs";

const [contentFolders, fontFile, out, ...scenes] = process.argv.slice(2);
if (scenes.length === 0) {
  console.error("usage: node web/pack/stage.mjs CONTENT[:CONTENT...] FONT OUT SCENE...");
  process.exit(2);
}
const kLeftOut = [/^inputs\//, /\.scene\.json$/];
const wanted = new Set(scenes.map((scene) => `${scene}.scene.json`));

function listFiles(folder, prefix = "") {
  return fs.readdirSync(folder, {withFileTypes: true}).flatMap((entry) => {
    const name = prefix + entry.name;
    if (entry.isDirectory()) return listFiles(path.join(folder, entry.name), name + "/");
    return entry.isFile() && !entry.name.startsWith(".") ? [name] : [];
  });
}
// Each file's folder: the first that holds it.
const folderOf = new Map();
for (const folder of contentFolders.split(path.delimiter).filter((folder) => fs.existsSync(folder))) {
  for (const name of listFiles(folder)) if (!folderOf.has(name)) folderOf.set(name, folder);
}
const files = [...folderOf.keys()].sort().filter((name) => wanted.has(name) || !kLeftOut.some((rule) => rule.test(name)));
for (const scene of wanted) {
  if (!files.includes(scene)) throw new Error(`stage: no scene ${scene} in ${contentFolders}`);
}

let changed = false;
function put(name, bytes) {
  const target = path.join(out, name);
  if (fs.existsSync(target) && fs.readFileSync(target).equals(bytes)) return;
  fs.mkdirSync(path.dirname(target), {recursive: true});
  fs.writeFileSync(target, bytes);
  changed = true;
}
// Pictures are stored with their rows filtered but not deflated: the data file is brotli'd as a
// whole, which packs them a third smaller than deflate does each picture.
const staged = new Set(files.map((name) => `content/${name}`));
for (const name of files) {
  const bytes = fs.readFileSync(path.join(folderOf.get(name), name));
  put(`content/${name}`, name.endsWith(".png") ? encodePng(decodePng(bytes), 0) : bytes);
}
for (const name of listFiles(out)) {
  if (name.startsWith("content/") && !staged.has(name)) {
    fs.rmSync(path.join(out, name));
    changed = true;
  }
}

// Printable ASCII for the game's own texts (scores, labels, numbers), and every character of
// the staged JSON's texts.
let characters = Array.from({length: 95}, (_, i) => String.fromCharCode(32 + i)).join("");
for (const name of files.filter((file) => file.endsWith(".json"))) {
  characters += fs.readFileSync(path.join(folderOf.get(name), name), "utf8");
}
put("font.ttf", subsetFont(fs.readFileSync(fontFile), characters));
if (changed || !fs.existsSync(path.join(out, "stamp"))) fs.writeFileSync(path.join(out, "stamp"), new Date().toISOString());
