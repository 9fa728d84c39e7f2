// The web page in headless Chromium, opened from disk: listomat.run gives
// byte for byte what the native tool gives for the same arguments, and the
// page shows it: the directory of a disk image as a table, the -salvage
// switch it offers, the copy of the -utf8 text, the listing's own font with
// every glyph of the ATASCII table, and controls that stand out against the
// panel; a program written into a disk image through the page changes it as
// the native tool does. Options the native tool does not know yet are
// probed and their checks skipped, saying which.
//
//   node tests/web/page_test.mjs
//
// LISTOMAT_SITE (default build-web/site), LISTOMAT_TOOL (default
// build/listomat) and LISTOMAT_CHROMIUM (default: chromium on PATH) say
// where things are. The whole test is skipped, saying why, where the site,
// puppeteer-core or a Chromium that starts is missing; with
// LISTOMAT_WEB_REQUIRED set, that is a failure instead.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { after, before, beforeEach, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import zlib from 'node:zlib';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.env.LISTOMAT_SITE || path.join(repo, 'build-web/site'));
const tool = path.resolve(process.env.LISTOMAT_TOOL || path.join(repo, 'build/listomat'));
const corpus = path.join(repo, '../shared/corpus');
const images = path.join(repo, '../shared/atr');
const atasciiTable = path.join(repo, '../shared/atascii/atascii-utf8.tsv');
const examples = path.join(repo, 'examples');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'listomat-web-'));

function findChromium() {
  if (process.env.LISTOMAT_CHROMIUM) return process.env.LISTOMAT_CHROMIUM;
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  return null;
}

// The newest source the site is built from (the build script and the font
// maker too), so that a site left from older sources is not compared with a
// newer native tool.
function newestSource(folder = repo, depth = 0) {
  let newest = 0;
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const inner = path.join(folder, entry.name);
    if (entry.isDirectory()) {
      const skipped = entry.name.startsWith('.') || entry.name === 'node_modules' ||
        (depth === 0 && (entry.name.startsWith('build') || ['tests', 'bench', 'fuzz', 'doc', 'examples'].includes(entry.name)));
      if (!skipped) newest = Math.max(newest, newestSource(inner, depth + 1));
    } else if (/\.(cc|h|js|html|css|py|sh)$|^CMakeLists\.txt$/.test(entry.name)) {
      newest = Math.max(newest, fs.statSync(inner).mtimeMs);
    }
  }
  return newest;
}

async function launchBrowser() {
  if (!fs.existsSync(path.join(site, 'listomat.wasm'))) return `no site in ${site} (web/build.sh builds it)`;
  if (fs.statSync(path.join(site, 'listomat.wasm')).mtimeMs < newestSource()) {
    return `the site in ${site} is older than the sources (web/build.sh builds it anew)`;
  }
  if (!fs.existsSync(tool)) return `no native tool at ${tool}`;
  let puppeteer;
  try {
    puppeteer = createRequire(path.join(repo, 'web/package.json'))('puppeteer-core');
  } catch {
    return 'puppeteer-core is not installed (npm ci --prefix web)';
  }
  const executablePath = findChromium();
  if (!executablePath) return 'no chromium on PATH and no LISTOMAT_CHROMIUM';
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  // Chromium will not start as root inside its sandbox.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  try {
    return await puppeteer.launch({
      executablePath, headless: true, args, userDataDir: fs.mkdtempSync(path.join(scratch, 'profile-')),
    });
  } catch (error) {
    return `chromium cannot start: ${error.message.split('\n')[0]}`;
  }
}

const browser = await launchBrowser();
if (typeof browser === 'string') {
  console.log(`Browser test skipped: ${browser}`);
  fs.rmSync(scratch, { recursive: true, force: true });
  process.exit(process.env.LISTOMAT_WEB_REQUIRED ? 1 : 0);
}

// The native tool, run in a folder holding the given files.
function runNative(args, files = {}) {
  const folder = fs.mkdtempSync(path.join(scratch, 'native-'));
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), bytes);
  const result = spawnSync(tool, args, { cwd: folder, maxBuffer: 1 << 28 });
  const outputs = {};
  for (const name of fs.readdirSync(folder)) {
    const bytes = fs.readFileSync(path.join(folder, name));
    if (!files[name] || !bytes.equals(Buffer.from(files[name]))) outputs[name] = bytes;
  }
  fs.rmSync(folder, { recursive: true });
  return { status: result.status, stdout: result.stdout, stderr: result.stderr, outputs };
}

const nativeKnows = (option) => !runNative([option]).stdout.toString().includes('Invalid switch');
const known = new Set(['-auto', '-utf8', '-ansi', '-list', '-salvage'].filter(nativeKnows));
const missing = (option) => (known.has(option) ? false : `${option} is not in the native tool yet`);
for (const option of ['-auto', '-utf8', '-ansi', '-list', '-salvage']) {
  if (!known.has(option)) console.log(`Checks that need ${option} are skipped: the native tool refuses it`);
}
// The form the page shows: the one the tool writes for terminals, else the
// plain UTF-8 text, else the raw listing.
const displayForm = known.has('-ansi') ? '-ansi' : known.has('-utf8') ? '-utf8' : null;

// listomat.run in the page; bytes cross as base64.
async function runInPage(page, args, files = {}) {
  const encoded = Object.fromEntries(Object.entries(files).map(([n, b]) => [n, Buffer.from(b).toString('base64')]));
  const result = await page.evaluate(async (args, encoded) => {
    const decode = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    const encode = (bytes) => {
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return btoa(text);
    };
    const files = Object.fromEntries(Object.entries(encoded).map(([n, t]) => [n, decode(t)]));
    const r = await window.listomat.run(args, files);
    const outputs = Object.fromEntries(Object.entries(r.outputs).map(([n, b]) => [n, encode(b)]));
    return {
      status: r.status, damaged: r.damaged, stoppedAtHeader: r.stoppedAtHeader,
      stdout: encode(r.stdout), stderr: encode(r.stderr), outputs,
    };
  }, args, encoded);
  const bytes = (text) => Buffer.from(text, 'base64');
  return {
    status: result.status,
    damaged: result.damaged,
    stoppedAtHeader: result.stoppedAtHeader,
    stdout: bytes(result.stdout),
    stderr: bytes(result.stderr),
    outputs: Object.fromEntries(Object.entries(result.outputs).map(([n, t]) => [n, bytes(t)])),
  };
}

// Byte strings as latin1 text, so that a difference shows as text.
const asText = (r) => ({
  status: r.status,
  stdout: r.stdout.toString('latin1'),
  stderr: r.stderr.toString('latin1'),
  outputs: Object.fromEntries(Object.entries(r.outputs).map(([n, b]) => [n, b.toString('latin1')])),
});

async function assertSameAsNative(page, args, files) {
  const native = runNative(args, files);
  const inPage = await runInPage(page, args, files);
  assert.deepEqual(asText(inPage), asText(native), `listomat ${args.join(' ')}`);
  return native;
}

async function openPage(url = pathToFileURL(path.join(site, 'index.html')).href) {
  const page = await browser.newPage();
  page.requests = [];
  page.on('request', (request) => page.requests.push(request.url()));
  page.on('pageerror', (error) => console.log(`Error in the page: ${error.message}`));
  const loaded = () => page.waitForFunction(() => document.body.dataset.ready ||
    document.getElementById('status').classList.contains('failed'));
  await page.goto(url);
  await loaded();
  // Each page starts from no kept settings: those of another are dropped,
  // and the page opened anew.
  if (await page.evaluate(() => localStorage.length)) {
    await page.evaluate(() => localStorage.clear());
    await page.goto(url);
    await loaded();
  }
  assert.equal(await page.$eval('body', (b) => b.dataset.ready), 'true', await page.$eval('#status', (s) => s.textContent));
  return page;
}

// Waits for the page to show the outcome of what `action` started.
async function shown(page, action) {
  const before = await page.$eval('#status', (s) => s.dataset.shown);
  await action();
  await page.waitForFunction((before) => document.getElementById('status').dataset.shown !== before, {}, before);
  return page.$eval('#status', (s) => ({ text: s.textContent, failed: s.classList.contains('failed') }));
}

async function choose(page, file) {
  const input = await page.$('#source');
  return shown(page, () => input.uploadFile(file));
}

const readTable = (file) => {
  const [head, ...rows] = fs.readFileSync(file, 'utf8').trim().split('\n').map((l) => l.split('\t'));
  return rows.map((row) => Object.fromEntries(head.map((name, i) => [name, row[i] || ''])));
};

const programs = fs.existsSync(corpus) ? readTable(path.join(corpus, 'manifest.tsv')) : [];
const noCorpus = programs.length ? false : `no real programs in ${corpus}`;
const dialectOption = (row) => (row.option ? [row.option] : []);
const programBytes = (row) => fs.readFileSync(path.join(corpus, 'files', row.file));
// The largest intact program of each dialect, and one that was damaged.
const samples = [];
for (const dialect of ['atari', 'turbo', 'bxl', 'bxe', 'bxe-extended']) {
  const rows = programs.filter((r) => r.dialect === dialect && r.state === 'intact');
  rows.sort((a, b) => Number(b.size) - Number(a.size));
  if (rows.length) samples.push(rows[0]);
}
const damagedSample = programs.find((r) => r.state === 'damaged');
if (damagedSample) samples.push(damagedSample);
const largest = [...programs].sort((a, b) => Number(b.size) - Number(a.size))[0];

let page;
before(async () => {
  page = await openPage();
});
after(async () => {
  await browser.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

test('the wasm and the script fit in 400 KB, all the page loads from disk in 450 KB; it is ready within 0.1 s', async () => {
  const size = (name) => fs.statSync(path.join(site, name)).size;
  const script = size('listomat.js');
  const fromHost = script + size('listomat.wasm');
  const fromDisk = script + size('listomat.wasm.js');
  console.log(`Sizes: listomat.js ${script} bytes, listomat.wasm ${size('listomat.wasm')}, ` +
    `listomat.wasm.js ${size('listomat.wasm.js')}; from a host ${fromHost}, from disk ${fromDisk}`);
  console.log(`The listing font: listomat-atascii.woff ${size('listomat-atascii.woff')} bytes, ` +
    `listomat-atascii.js ${size('listomat-atascii.js')}`);
  assert.ok(fromHost <= 400000, `${fromHost} bytes from a host`);
  assert.ok(fromDisk <= 400000, `${fromDisk} bytes from disk`);
  const loaded = fromDisk + ['index.html', 'listomat.css', 'listomat-atascii.js'].reduce((sum, name) => sum + size(name), 0);
  console.log(`All the page loads from disk: ${loaded} bytes`);
  console.log(`The image writer, loaded only when a program is written: listomat-writer.js ${size('listomat-writer.js')} bytes, ` +
    `listomat-writer.wasm ${size('listomat-writer.wasm')}, listomat-writer.wasm.js ${size('listomat-writer.wasm.js')}`);
  assert.ok(loaded <= 450000, `${loaded} bytes in all from disk`);
  // From the start of the navigation to the lister's options learnt, in
  // fresh pages.
  const times = [];
  for (let i = 0; i < 5; i++) {
    const fresh = await openPage();
    times.push(Number(await fresh.$eval('body', (b) => b.dataset.readyAt)));
    await fresh.close();
  }
  times.sort((a, b) => a - b);
  console.log(`Ready from disk: median ${times[2]} ms, fastest ${times[0]}, slowest ${times[4]}`);
  assert.ok(times[2] < 100, `ready in ${times[2]} ms`);
});

describe('listomat.run gives what the native tool gives', { skip: noCorpus }, () => {
  for (const row of samples) {
    const files = { [row.file]: programBytes(row) };
    const d = dialectOption(row);
    test(`${row.file} (${row.dialect}, ${row.state}): plain options`, async () => {
      for (const args of [[...d, '-short'], [...d], [...d, '-atari'], [...d, '-verbose', '-short'],
        [...d, '-noinverse', '-short'], [...d, '-short', row.file, 'out.lst'], [...d, '-atari', row.file, 'out.lst']]) {
        await assertSameAsNative(page, args.includes(row.file) ? args : [...args, row.file], files);
      }
    });
    test(`${row.file}: -utf8 and -ansi`, { skip: missing('-utf8') || missing('-ansi') }, async () => {
      for (const args of [[...d, '-utf8'], [...d, '-utf8', '-short'], [...d, '-ansi', '-short'], [...d, '-utf8', '-verbose']]) {
        await assertSameAsNative(page, [...args, row.file], files);
      }
    });
    test(`${row.file}: -list`, { skip: missing('-list') }, async () => {
      for (const args of [[...d, '-list', '-short'], [...d, '-list'], [...d, '-list', '-atari']]) {
        await assertSameAsNative(page, [...args, row.file], files);
      }
    });
    test(`${row.file}: -auto`, { skip: missing('-auto') }, async () => {
      for (const args of [['-auto', '-short'], ['-auto']]) await assertSameAsNative(page, [...args, row.file], files);
    });
  }
  test('bad arguments and a missing file', async () => {
    for (const args of [[], ['-help'], ['-x', 'a.bas'], ['/a.bas'], ['missing.bas'], ['-short', 'dir/a.bas']]) {
      await assertSameAsNative(page, args, {});
    }
  });
});

const imageRows = fs.existsSync(images) ? readTable(path.join(images, 'manifest.tsv')) : [];
// A plain DOS 2 disk, and one whose chains are damaged.
const imageSamples = ['small_fd3254.atr', 'Program-Text_Editor_baa6d2.atr']
  .filter((name) => fs.existsSync(path.join(images, 'files', name)));
const noImages = imageSamples.length ? false : `no disk images in ${images}`;
const imageBytes = (name) => fs.readFileSync(path.join(images, 'files', name));
// The tool reads images when an image alone gives its directory, not a
// failed listing.
const readsImages = imageSamples.length > 0 && (() => {
  const r = runNative([imageSamples[0]], { [imageSamples[0]]: imageBytes(imageSamples[0]) });
  return r.status === 0 && !r.stdout.toString().includes('Input file: ');
})();
const noImageReading = readsImages ? false : 'the native tool does not read disk images yet';
const programsIn = (image) => imageRows.filter((r) => r.image === image && r.is_basic === 'yes');

describe('disk images through listomat.run', { skip: noImages }, () => {
  for (const image of imageSamples) {
    const files = { [image]: imageBytes(image) };
    test(`${image}: as the source`, async () => {
      for (const args of [[image], ['-short', image]]) await assertSameAsNative(page, args, files);
    });
    test(`${image}: every program as IMAGE:PATH`, { skip: noImageReading }, async () => {
      for (const row of programsIn(image)) {
        const d = known.has('-auto') ? ['-auto'] : row.dialect === 'turbo' ? ['-tbs'] : [];
        await assertSameAsNative(page, [...d, '-short', `${image}:${row.inner_path}`], files);
      }
    });
  }
});

// The dialect names of describe and the directory view, by the manifests'
// word for each.
const dialectNames = { atari: 'Atari Basic', turbo: 'Turbo Basic', bxl: 'Basic XL', bxe: 'Basic XE' };

// The directory table as shown: [name, size, dialect] of each row of the
// programs and of the other files, and whether those are shown.
function directoryTable(page) {
  return page.evaluate(() => {
    const rows = (id) => [...document.getElementById(id).rows]
      .filter((row) => row.querySelector('button[data-path]'))
      .map((row) => [row.cells[0].textContent, row.cells[1].textContent, row.cells[2].textContent]);
    const others = document.getElementById('others');
    return {
      programs: rows('programs'),
      others: rows('others'),
      othersShown: !others.hidden && others.getClientRects().length > 0,
      toggle: document.getElementById('toggle-others').textContent,
    };
  });
}

const exampleBytes = (name) => fs.readFileSync(path.join(examples, name));

// A single-density DOS 2 disk image (720 sectors of 128 bytes) holding the
// files in this order, each in the next sectors from 4 on, as DOS writes
// them: 125 bytes a sector, then the file number, the next sector and the
// count.
function dos2Image(files) {
  const size = 128;
  const disk = Buffer.alloc(16 + 720 * size);
  disk.writeUInt16LE(0x0296, 0);
  disk.writeUInt16LE((720 * size) / 16, 2);
  disk.writeUInt16LE(size, 4);
  const sector = (n) => 16 + (n - 1) * size;
  Buffer.from([0x00, 0x03, 0x00, 0x07, 0x40, 0x15, 0x4c, 0x14, 0x07]).copy(disk, sector(1));
  disk[sector(360)] = 2;
  disk.writeUInt16LE(707, sector(360) + 1);
  let next = 4;
  files.forEach(([name, bytes], index) => {
    const count = Math.max(1, Math.ceil(bytes.length / 125));
    const entry = sector(361) + index * 16;
    disk[entry] = 0x42;
    disk.writeUInt16LE(count, entry + 1);
    disk.writeUInt16LE(next, entry + 3);
    const [base, extension = ''] = name.split('.');
    Buffer.from(base.padEnd(8) + extension.padEnd(3), 'latin1').copy(disk, entry + 5);
    for (let i = 0; i < count; i++, next++) {
      const piece = bytes.subarray(i * 125, (i + 1) * 125);
      piece.copy(disk, sector(next));
      const following = i + 1 < count ? next + 1 : 0;
      disk[sector(next) + 125] = (index << 2) | (following >> 8);
      disk[sector(next) + 126] = following & 0xff;
      disk[sector(next) + 127] = piece.length;
    }
  });
  return disk;
}

// Every code point of the shared ATASCII table but the line end, and the
// same as one text; null where the table is not there.
const tableCodePoints = fs.existsSync(atasciiTable) ? [...new Set(readTable(atasciiTable)
  .flatMap((row) => [row.codepoint, row.inverse_codepoint_or_empty])
  .filter((cell) => cell.startsWith('U+') && cell !== 'U+000A')
  .map((cell) => parseInt(cell.slice(2), 16)))].sort((a, b) => a - b) : null;
const tableText = tableCodePoints && String.fromCodePoint(...tableCodePoints);
const noTable = tableCodePoints ? false : `no ATASCII table at ${atasciiTable}`;
if (noTable) console.log(`The font's checks cover printable ASCII only: ${noTable}`);
// What the page's font is checked with in the browser.
const fontProbe = tableText || String.fromCodePoint(...Array.from({ length: 0x5f }, (_, i) => 0x20 + i));

// The tables of a WOFF font, inflated.
function woffTables(bytes) {
  assert.equal(bytes.toString('latin1', 0, 4), 'wOFF', 'a WOFF font');
  const tables = {};
  for (let i = 0; i < bytes.readUInt16BE(12); i++) {
    const at = 44 + i * 20;
    const offset = bytes.readUInt32BE(at + 4);
    const stored = bytes.readUInt32BE(at + 8);
    const data = bytes.subarray(offset, offset + stored);
    tables[bytes.toString('latin1', at, at + 4)] = stored < bytes.readUInt32BE(at + 12) ? zlib.inflateSync(data) : data;
  }
  return tables;
}

// Each Unicode subtable of a cmap as [format, Map of code point to glyph].
function cmapSubtables(cmap) {
  const subtables = [];
  for (let i = 0; i < cmap.readUInt16BE(2); i++) {
    const offset = cmap.readUInt32BE(8 + i * 8);
    const format = cmap.readUInt16BE(offset);
    const map = new Map();
    if (format === 12) {
      for (let g = 0; g < cmap.readUInt32BE(offset + 12); g++) {
        const at = offset + 16 + g * 12;
        const first = cmap.readUInt32BE(at);
        for (let c = first; c <= cmap.readUInt32BE(at + 4); c++) map.set(c, cmap.readUInt32BE(at + 8) + c - first);
      }
    } else if (format === 4) {
      const segments = cmap.readUInt16BE(offset + 6) / 2;
      const ends = offset + 14;
      const starts = ends + 2 * segments + 2;
      const deltas = starts + 2 * segments;
      const ranges = deltas + 2 * segments;
      for (let s = 0; s < segments; s++) {
        const first = cmap.readUInt16BE(starts + 2 * s);
        const delta = cmap.readInt16BE(deltas + 2 * s);
        const range = cmap.readUInt16BE(ranges + 2 * s);
        for (let c = first; c <= cmap.readUInt16BE(ends + 2 * s) && c !== 0xffff; c++) {
          const glyph = range ? cmap.readUInt16BE(ranges + 2 * s + range + 2 * (c - first)) : c;
          if (glyph) map.set(c, (glyph + delta) & 0xffff);
        }
      }
    } else {
      continue;
    }
    subtables.push([format, map]);
  }
  return subtables;
}

// The advance width of a glyph, from hhea and hmtx.
function advanceOf(tables, glyph) {
  const metrics = tables.hhea.readUInt16BE(34);
  return tables.hmtx.readUInt16BE(4 * Math.min(glyph, metrics - 1));
}

// The fonts Chromium drew the own text of each element the selector finds
// with (DevTools' platform fonts of the node), one list an element.
async function platformFonts(page, selector) {
  const session = await page.createCDPSession();
  try {
    await session.send('DOM.enable');
    await session.send('CSS.enable');
    const { root } = await session.send('DOM.getDocument');
    const { nodeIds } = await session.send('DOM.querySelectorAll', { nodeId: root.nodeId, selector });
    const all = [];
    for (const nodeId of nodeIds) all.push((await session.send('CSS.getPlatformFontsForNode', { nodeId })).fonts);
    return all;
  } finally {
    await session.detach();
  }
}

// Shown in the listing, the text is drawn with the page's font alone: no
// glyph of it falls back to another font.
async function assertDrawnInListingFont(page, text) {
  const state = await page.evaluate(async (text) => {
    await document.fonts.ready;
    const listing = document.getElementById('listing');
    const faces = [...document.fonts].filter((f) => f.family.replace(/"/g, '') === 'Listomat ATASCII');
    const font = getComputedStyle(listing).fontFamily;
    const checked = document.fonts.check(`16px ${font}`, text);
    listing.textContent = text;
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    return { faces: faces.map((f) => f.status), font, checked };
  }, text);
  assert.deepEqual(state.faces, ['loaded'], 'one face of the listing font, loaded');
  assert.match(state.font, /^"Listomat ATASCII"/, 'the listing asks for its font first');
  assert.equal(state.checked, true, 'document.fonts.check: nothing of the text waits for a font');
  const [fonts] = await platformFonts(page, '#listing');
  assert.deepEqual(fonts.map((f) => [f.familyName, f.isCustomFont]), [['Listomat ATASCII', true]],
    'every glyph drawn with the listing font');
  assert.equal(fonts[0].glyphCount, [...text].length, 'one glyph a character');
}

// Contrast as WCAG 2 reckons it, of two colours as getComputedStyle gives them.
function parseColour(text) {
  const [r, g, b, a = 1] = text.match(/[\d.]+/g).map(Number);
  return { r, g, b, a };
}
function luminance({ r, g, b }) {
  const linear = (v) => (v / 255 <= 0.04045 ? v / 255 / 12.92 : ((v / 255 + 0.055) / 1.055) ** 2.4);
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
function contrast(a, b) {
  const [light, dark] = [luminance(parseColour(a)), luminance(parseColour(b))].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

// What marks out each control the page shows: its edge (or, where it has
// none, its fill), the colour behind it, and how its edge is drawn.
function controlColours(page) {
  return page.evaluate(() => {
    const opaque = (colour) => !/rgba\(.*, 0\)$/.test(colour) && colour !== 'transparent';
    const behind = (element) => {
      for (let e = element.parentElement; e; e = e.parentElement) {
        const colour = getComputedStyle(e).backgroundColor;
        if (opaque(colour)) return colour;
      }
      return 'rgb(255, 255, 255)';
    };
    const describe = (element, style, name) => ({
      name,
      edge: style.borderTopColor,
      edgeStyle: style.borderTopStyle,
      edgeWidth: parseFloat(style.borderTopWidth),
      fill: style.backgroundColor,
      behind: behind(element),
    });
    const seen = [...document.querySelectorAll('select, button, input[type="checkbox"]')]
      .filter((e) => e.getClientRects().length && !e.disabled)
      .map((e) => describe(e, getComputedStyle(e), e.id || e.textContent));
    const source = document.getElementById('source');
    seen.push(describe(source, getComputedStyle(source, '::file-selector-button'), 'the file button'));
    return seen;
  });
}

// The lines of the listing the page shows for these options: the native
// tool's output in the page's display form.
function nativeShownLines(args, files, source = Object.keys(files)[0]) {
  const r = runNative([...args, ...(displayForm ? [displayForm] : []), source], files);
  return r.stdout.toString(displayForm ? 'utf8' : 'latin1').split('\n');
}

// What the page shows of the tool's messages: standard error after the
// banner (which the about control holds), without its last line end.
function afterBanner(stderr) {
  const text = stderr.toString();
  const end = text.indexOf('\n\n');
  return (text.startsWith('Listomat v') && end >= 0 ? text.slice(end + 2) : text).replace(/\n$/, '');
}
// The messages the page shows, in the tool's own words, one a line.
const shownMessages = (page) => page.$$eval('#messages .said', (all) => all.map((e) => e.textContent).join('\n'));

// Lines of printable ASCII must be shown exactly; the others hold graphics
// or inverse text, which the page shows in its own way.
async function assertListingShows(page, expectedLines) {
  const lines = (await page.$eval('#listing', (l) => l.textContent)).split('\n');
  assert.equal(lines.length, expectedLines.length, 'lines in #listing');
  expectedLines.forEach((line, i) => {
    if (/^[\x20-\x7e]*$/.test(line) && !line.includes('{inv}')) assert.equal(lines[i], line, `line ${i + 1}`);
  });
}

// The page's dialect for a program: detected where the tool can, else the
// manifest's, set before the file is chosen.
const pageDialect = (row) => (known.has('-auto') ? ['-auto'] : dialectOption(row));
async function chooseProgram(page, file, dialectArgs) {
  if (!known.has('-auto')) await page.select('#dialect', dialectArgs[0] || '');
  return choose(page, file);
}

describe('the page', { skip: noCorpus }, () => {
  // A program with inverse text, in a dialect other than Atari BASIC where
  // there is one.
  const hasInverse = (row) => runNative([...dialectOption(row), '-short', row.file], { [row.file]: programBytes(row) })
    .stdout.some((b) => b >= 0x80);
  const inverseSample = samples.find((r) => r.option && r.state === 'intact' && hasInverse(r)) ||
    programs.find((r) => r.state === 'intact' && hasInverse(r));
  let ui;
  before(async () => {
    ui = await openPage();
  });
  after(() => ui.close());

  test('a chosen program is listed, inverse text reversed; the switch lists it again', async () => {
    const row = inverseSample;
    const files = { [row.file]: programBytes(row) };
    const d = pageDialect(row);
    const status = await chooseProgram(ui, path.join(corpus, 'files', row.file), d);
    assert.equal(status.failed, false, status.text);
    await assertListingShows(ui, nativeShownLines([...d, '-short'], files));
    assert.equal(await shownMessages(ui),
      afterBanner(runNative([...d, '-short', ...(displayForm ? [displayForm] : []), row.file], files).stderr));

    const colours = await ui.$eval('#listing', (listing) => {
      const inverse = listing.querySelector('.inv');
      if (!inverse) return null;
      const [l, i] = [getComputedStyle(listing), getComputedStyle(inverse)];
      return { text: [l.color, l.backgroundColor], inverse: [i.color, i.backgroundColor] };
    });
    assert.ok(colours, `no inverse text shown for ${row.file}`);
    assert.deepEqual(colours.inverse, [...colours.text].reverse(), 'inverse text has the colours swapped');
    const text = await ui.$eval('#listing', (l) => l.textContent);
    assert.ok(!text.includes('{inv}') && !text.includes('\x1b'), 'no inverse markers shown');

    await shown(ui, () => ui.click('#variables'));
    await assertListingShows(ui, nativeShownLines(d, files));
    await shown(ui, () => ui.click('#variables'));
  });

  test('the listing is saved as UTF-8 text and as an Atari text file', async () => {
    // Under a name of its own: choosing the same file again changes nothing.
    const row = inverseSample;
    const files = { 'SAVED.BAS': programBytes(row) };
    fs.writeFileSync(path.join(scratch, 'SAVED.BAS'), files['SAVED.BAS']);
    const d = pageDialect(row);
    await chooseProgram(ui, path.join(scratch, 'SAVED.BAS'), d);
    const downloads = fs.mkdtempSync(path.join(scratch, 'downloads-'));
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const base = 'SAVED';
    const saved = async (button, name) => {
      await shown(ui, () => ui.click(button));
      const file = path.join(downloads, name);
      for (let i = 0; i < 100 && !fs.existsSync(file); i++) await new Promise((r) => setTimeout(r, 50));
      return fs.readFileSync(file);
    };
    const textArgs = [...d, '-short', ...(known.has('-utf8') ? ['-utf8'] : []), 'SAVED.BAS'];
    assert.ok((await saved('#save-text', `${base}.txt`)).equals(runNative(textArgs, files).stdout),
      'the text file is the -utf8 listing');
    assert.ok((await saved('#save-atari', `${base}.lst`)).equals(runNative([...d, '-atari', 'SAVED.BAS'], files).stdout),
      'the Atari file is the -atari listing');
  });

  test('damage stands out; a failed run shows its message and says what happened', async () => {
    // The first statement of the first line made to end before its token.
    const row = samples[0];
    const bytes = Buffer.from(programBytes(row));
    const word = (at) => bytes[at] | (bytes[at + 1] << 8);
    bytes[word(8) - (word(2) - word(0) - 14) + 3] = 1;
    const damaged = path.join(scratch, 'DAMAGED.BAS');
    fs.writeFileSync(damaged, bytes);
    const d = pageDialect(row);
    const native = runNative([...d, '-short', 'DAMAGED.BAS'], { 'DAMAGED.BAS': bytes });
    assert.match(native.stdout.toString('latin1'), /\*\*\*Command/, 'the damaged program gives a *** report');
    await chooseProgram(ui, damaged, d);
    const damage = await ui.$$eval('#listing .damage, #messages .damage', (all) => all.map((e) => e.textContent));
    assert.ok(damage.some((t) => t.startsWith('***Command')), 'the *** report stands out');
    assert.ok(damage.includes('File may contain some errors!'), 'the closing warning stands out');

    const cut = path.join(scratch, 'CUT.BAS');
    fs.writeFileSync(cut, programBytes(row).subarray(0, 100));
    const failed = runNative([...d, '-short', 'CUT.BAS'], { 'CUT.BAS': fs.readFileSync(cut) });
    assert.notEqual(failed.status, 0, 'a cut program fails natively');
    const status = await choose(ui, cut);
    assert.ok(status.failed, status.text);
    assert.equal(status.text, 'CUT.BAS was not listed: the file is cut short, or its header does not add up.');
    assert.equal(await shownMessages(ui), afterBanner(failed.stderr));
  });

  test('any file ends with a listing or a message; one over 16 MiB is not read', async () => {
    let seed = 12345;
    const noise = Buffer.alloc(4096).map(() => (seed = (seed * 1103515245 + 12345) >>> 0) >>> 24);
    const cases = { 'EMPTY.BAS': Buffer.alloc(0), 'NOISE.BAS': noise, 'HEADER.ATR': Buffer.from([0x96, 0x02, 0, 0]) };
    for (const [name, bytes] of Object.entries(cases)) {
      const file = path.join(scratch, name);
      fs.writeFileSync(file, bytes);
      const status = await choose(ui, file);
      const listing = await ui.$eval('#listing', (l) => l.textContent.trim());
      const messages = await ui.$eval('#messages', (m) => m.textContent.trim());
      assert.ok(status.text && listing && messages, `${name}: ${status.text}`);
    }
    const huge = path.join(scratch, 'HUGE.ATR');
    fs.closeSync(fs.openSync(huge, 'w'));
    fs.truncateSync(huge, 16 * 1024 * 1024 + 1);
    const status = await choose(ui, huge);
    assert.ok(status.failed && /not read/.test(status.text), status.text);
  });

  test('a real image\'s directory: its programs first, then its other files behind the toggle', { skip: noImages || noImageReading }, async () => {
    const image = imageSamples[0];
    const files = { [image]: imageBytes(image) };
    const d = known.has('-auto') ? ['-auto'] : [];
    if (!known.has('-auto')) await ui.select('#dialect', '');
    await choose(ui, path.join(images, 'files', image));
    // The manifest's rows, in directory order: the programs, then the rest.
    const rows = imageRows.filter((r) => r.image === image);
    const expected = (basic) => rows.filter((r) => (r.is_basic === 'yes') === basic)
      .map((r) => [r.inner_path, r.size, basic ? dialectNames[r.dialect] : '']);
    const table = await directoryTable(ui);
    assert.deepEqual(table.programs, expected(true));
    assert.deepEqual(table.others, expected(false));
    assert.equal(table.othersShown, false, 'the other files start hidden');
    // Chosen with the keyboard alone.
    const program = await ui.$('#programs button');
    await program.focus();
    await shown(ui, () => ui.keyboard.press('Enter'));
    const programPath = await program.evaluate((b) => b.dataset.path);
    assert.equal(await program.evaluate((b) => b.getAttribute('aria-current')), 'true');
    await assertListingShows(ui, nativeShownLines([...d, '-short'], files, `${image}:${programPath}`));
  });

  test('the keyboard reaches every control; dark scheme; a phone\'s width', async () => {
    fs.writeFileSync(path.join(scratch, 'KEYS.BAS'), programBytes(samples[0]));
    await chooseProgram(ui, path.join(scratch, 'KEYS.BAS'), pageDialect(samples[0]));
    await ui.focus('body');
    const reached = new Set();
    for (let i = 0; i < 40; i++) {
      await ui.keyboard.press('Tab');
      reached.add(await ui.evaluate(() => document.activeElement.id));
    }
    const switches = ['-list', '-salvage'].filter((o) => known.has(o)).map((o) => o.slice(1));
    for (const id of ['source', 'dialect', 'variables', ...switches, 'verbose', 'noinverse', 'wrap', 'size', 'copy', 'save-text',
      'save-atari', 'listing', 'messages']) {
      assert.ok(reached.has(id), `Tab reaches #${id}`);
    }
    const background = () => ui.$eval('body', (b) => getComputedStyle(b).backgroundColor);
    await ui.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'light' }]);
    const light = await background();
    await ui.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    const dark = await background();
    const brightness = (colour) => colour.match(/\d+/g).slice(0, 3).reduce((s, v) => s + Number(v), 0) / 3;
    assert.ok(brightness(light) > 200 && brightness(dark) < 60, `light ${light}, dark ${dark}`);
    await ui.emulateMediaFeatures([]);

    await ui.setViewport({ width: 360, height: 740, isMobile: true });
    const layout = await ui.evaluate(() => ({
      width: document.documentElement.scrollWidth,
      listing: document.getElementById('listing').getBoundingClientRect().toJSON(),
      messages: document.getElementById('messages').getBoundingClientRect().toJSON(),
    }));
    assert.ok(layout.width <= 360, `the page is ${layout.width} pixels wide`);
    assert.ok(layout.messages.top >= layout.listing.bottom, 'messages below the listing');
    await ui.setViewport({ width: 1200, height: 900 });
  });

  test('nothing is fetched from outside the site', () => {
    const inSite = pathToFileURL(site).href + '/';
    const outside = [...page.requests, ...ui.requests]
      .filter((url) => !url.startsWith(inSite) && !url.startsWith('blob:') && !url.startsWith('data:'));
    assert.deepEqual(outside, []);
  });

  test('the largest program is listed within 50 ms (measured, not asserted)', async () => {
    const d = pageDialect(largest);
    const args = [...d, '-short', ...(displayForm ? [displayForm] : []), largest.file];
    const encoded = programBytes(largest).toString('base64');
    const times = await ui.evaluate(async (args, name, encoded) => {
      const files = { [name]: Uint8Array.from(atob(encoded), (c) => c.charCodeAt(0)) };
      const times = [];
      for (let i = 0; i < 21; i++) {
        const start = performance.now();
        await window.listomat.run(args, files);
        times.push(performance.now() - start);
      }
      return times.sort((a, b) => a - b);
    }, args, largest.file, encoded);
    const status = await chooseProgram(ui, path.join(corpus, 'files', largest.file), d);
    console.log(`Largest program ${largest.file} (${largest.size} bytes), listomat ${args.join(' ')}: ` +
      `median ${times[10].toFixed(1)} ms, fastest ${times[0].toFixed(1)}, slowest ${times[20].toFixed(1)}; ` +
      `chosen in the page: ${status.text}`);
  });
});

test('listomat.run says when a failed header check stopped the run', async () => {
  const whole = exampleBytes('lander.bas');
  // STARP says where the program ends; ten bytes short, the file length check fails.
  const cut = whole.subarray(0, whole.length - 10);
  const image = dos2Image([['CUT.BAS', cut], ['WHOLE.BAS', whole]]);
  const files = { 'WHOLE.BAS': whole, 'CUT.BAS': cut, 'D.ATR': image };
  const cases = [
    [['-short', 'WHOLE.BAS'], 0, false, false],
    [['-short', 'CUT.BAS'], 1, false, true],
    [['CUT.BAS'], 1, false, true],
    [['-short', '-salvage', 'CUT.BAS'], 0, true, false],
    [['-short', 'D.ATR:CUT.BAS'], 1, false, true],
    [['-short', '-salvage', 'D.ATR:CUT.BAS'], 0, true, false],
    [['-short', 'D.ATR:WHOLE.BAS'], 0, false, false],
    [['D.ATR'], 0, false, false],
    [['-short', 'MISSING.BAS'], 1, false, false],
    [['-nosuch', 'WHOLE.BAS'], 1, false, false],
  ];
  for (const [args, status, damaged, stoppedAtHeader] of cases) {
    if (args.includes('-salvage') && !known.has('-salvage')) continue;
    const r = await runInPage(page, args, files);
    assert.deepEqual([r.status, r.damaged, r.stoppedAtHeader], [status, damaged, stoppedAtHeader], args.join(' '));
    assert.deepEqual(asText(r), asText(runNative(args, files)), `listomat ${args.join(' ')}`);
  }
});

test('the listing font holds every glyph of the ATASCII table and printable ASCII, each one cell wide', () => {
  const tables = woffTables(fs.readFileSync(path.join(site, 'listomat-atascii.woff')));
  const wanted = new Set(tableCodePoints || []);
  for (let c = 0x20; c < 0x7f; c++) wanted.add(c);
  // And whatever the tool writes for the sample with graphics and inverse video.
  if (known.has('-utf8')) {
    const text = runNative(['-short', '-utf8', 'title.bas'], { 'title.bas': exampleBytes('title.bas') }).stdout.toString();
    for (const c of text.replace(/\n/g, '')) wanted.add(c.codePointAt(0));
  }
  const subtables = cmapSubtables(tables.cmap);
  assert.ok(subtables.some(([format]) => format === 12), 'a cmap subtable that reaches plane 1');
  for (const [format, map] of subtables) {
    const lacking = [...wanted].filter((c) => (format === 12 || c <= 0xffff) && !map.has(c));
    assert.deepEqual(lacking.map((c) => 'U+' + c.toString(16).toUpperCase()), [], `format ${format} cmap`);
  }
  const [, map] = subtables.find(([format]) => format === 12);
  const cell = advanceOf(tables, map.get(0x30));
  const wider = [...wanted].filter((c) => advanceOf(tables, map.get(c)) !== cell);
  assert.deepEqual(wider.map((c) => 'U+' + c.toString(16).toUpperCase()), [], `every glyph ${cell} units wide`);
});

describe('the page with the project\'s own files', () => {
  const d = known.has('-auto') ? ['-auto'] : [];
  const file = (name, bytes) => {
    const at = path.join(scratch, name);
    fs.writeFileSync(at, bytes);
    return at;
  };
  const lander = exampleBytes('lander.bas');
  const notes = Buffer.from('A TEXT FILE\x9bNOT A PROGRAM\x9b', 'latin1');
  // A binary load file: its mark, 0x2000 to 0x2003, four bytes of code.
  const code = Buffer.from([0xff, 0xff, 0x00, 0x20, 0x03, 0x20, 0xa9, 0x00, 0x60, 0x00]);
  const mixed = dos2Image([['TITLE.BAS', exampleBytes('title.bas')], ['NOTES.TXT', notes],
    ['PRIMES.TBS', exampleBytes('primes.tbs')], ['CODE.OBJ', code]]);
  const single = dos2Image([['README.TXT', notes], ['LANDER.BAS', lander]]);
  let own;
  before(async () => {
    own = await openPage();
    await browser.defaultBrowserContext().overridePermissions('file://',
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await own.waitForFunction(() => document.body.dataset.font);
  });
  after(() => own.close());

  // As a user chooses: in the file dialog that a click opens.
  const choose = async (name, bytes) => {
    const at = file(name, bytes);
    const [chooser] = await Promise.all([own.waitForFileChooser(), own.click('#source')]);
    return shown(own, () => chooser.accept([at]));
  };
  const visible = (selector) => own.$eval(selector, (e) => !e.hidden && e.getClientRects().length > 0);

  test('from disk the font comes from its script; no glyph of the table falls back to another font', async () => {
    assert.equal(await own.$eval('body', (b) => b.dataset.font), 'loaded');
    const fetched = own.requests.map((url) => path.basename(new URL(url).pathname));
    assert.ok(fetched.includes('listomat-atascii.js') && !fetched.includes('listomat-atascii.woff'), fetched.join(' '));
    await assertDrawnInListingFont(own, fontProbe);
  });

  test('a listing with graphics and inverse video is drawn in the listing font alone', async () => {
    const status = await choose('TITLE.BAS', exampleBytes('title.bas'));
    assert.equal(status.failed, false, status.text);
    const fonts = await platformFonts(own, '#listing, #listing .inv');
    assert.ok(fonts.length > 1, 'inverse text shown');
    for (const list of fonts) assert.deepEqual(list.map((f) => f.familyName), ['Listomat ATASCII']);
  });

  test('Copy puts the -utf8 listing on the clipboard, also where the clipboard API refuses', { skip: missing('-utf8') }, async () => {
    const bytes = exampleBytes('title.bas');
    await choose('TITLE.BAS', bytes);
    const expected = runNative([...d, '-short', '-utf8', 'TITLE.BAS'], { 'TITLE.BAS': bytes }).stdout.toString();
    assert.ok(expected.includes('{inv}'), 'the sample has inverse text');
    const clipboard = () => own.evaluate(() => navigator.clipboard.readText());
    // The clipboard is the focused page's.
    await own.bringToFront();
    const copied = await shown(own, () => own.click('#copy'));
    assert.equal(copied.failed, false, copied.text);
    assert.equal(copied.text, `Copied the listing as UTF-8 text (${expected.split('\n').length - 1} lines).`);
    assert.equal(await clipboard(), expected);

    await own.evaluate(async () => {
      await navigator.clipboard.writeText('before');
      navigator.clipboard.writeText = () => Promise.reject(new DOMException('Refused', 'NotAllowedError'));
    });
    const again = await shown(own, () => own.click('#copy'));
    assert.equal(again.failed, false, again.text);
    assert.equal(await clipboard(), expected);
    assert.equal(await own.evaluate(() => document.activeElement.id), 'copy', 'focus stays on the button');
  });

  test('a cut program: the page offers -salvage, and the switch lists what the file holds', { skip: missing('-salvage') }, async () => {
    const cut = lander.subarray(0, lander.length - 10);
    const files = { 'CUT.BAS': cut };
    await own.$eval('#salvage', (box) => { box.checked = false; });
    const failed = await choose('CUT.BAS', cut);
    assert.equal(failed.failed, true, failed.text);
    assert.equal(await visible('#offer'), true, 'the offer is shown');
    assert.equal(await visible('#explain'), false, 'a cut program is still a BASIC program');
    assert.equal(await shownMessages(own), afterBanner(runNative([...d, '-short', ...(displayForm ? [displayForm] : []), 'CUT.BAS'],
      files).stderr));

    const salvaged = await shown(own, () => own.click('#offer-salvage'));
    assert.equal(salvaged.failed, false, salvaged.text);
    assert.equal(await own.$eval('#salvage', (box) => box.checked), true, 'the switch is on');
    assert.equal(await visible('#offer'), false, 'the offer is gone');
    const native = runNative([...d, '-short', '-salvage', ...(displayForm ? [displayForm] : []), 'CUT.BAS'], files);
    assert.equal(native.status, 0);
    await assertListingShows(own, native.stdout.toString().split('\n'));
    assert.equal(await shownMessages(own), afterBanner(native.stderr));
    assert.equal(await own.evaluate(() => document.activeElement.id), 'listing');

    // Off again: the run stops at the header once more, and the offer is back.
    const off = await shown(own, () => own.click('#salvage'));
    assert.equal(off.failed, true, off.text);
    assert.equal(await visible('#offer'), true);
    // A whole program needs no offer.
    await choose('LANDER.BAS', lander);
    assert.equal(await visible('#offer'), false);
  });

  test('a file that is not a BASIC program gets a plain sentence beside the tool\'s message, and no offer', async () => {
    const status = await choose('NOTES.TXT', notes);
    assert.equal(status.failed, true, status.text);
    assert.equal(await shownMessages(own), afterBanner(runNative([...d, '-short', ...(displayForm ? [displayForm] : []), 'NOTES.TXT'],
      { 'NOTES.TXT': notes }).stderr));
    assert.equal(await visible('#explain'), true);
    assert.match(await own.$eval('#explain', (e) => e.textContent), /^NOTES\.TXT is not a BASIC program: /);
    assert.equal(await visible('#offer'), false);
    await choose('LANDER.BAS', lander);
    assert.equal(await visible('#explain'), false, 'gone for a program');
  });

  test('an image\'s directory: programs first, the others behind a toggle, a warning before listing one of them', async () => {
    const files = { 'MIXED.ATR': mixed };
    const status = await choose('MIXED.ATR', mixed);
    assert.equal(status.failed, false, status.text);
    const table = await directoryTable(own);
    assert.deepEqual(table, {
      programs: [['TITLE.BAS', '260', 'Atari Basic'], ['PRIMES.TBS', '432', 'Turbo Basic']],
      others: [['NOTES.TXT', '26', ''], ['CODE.OBJ', '10', '']],
      othersShown: false,
      toggle: 'Show the 2 other files',
    });
    // Two programs: the user chooses.
    assert.equal(await own.$eval('#listing', (l) => l.textContent), 'Choose a program from the disk image.');

    await own.click('#toggle-others');
    assert.equal((await directoryTable(own)).othersShown, true);
    assert.equal(await own.$eval('#toggle-others', (t) => [t.getAttribute('aria-expanded'), t.textContent].join(' ')),
      'true Hide the other files');

    // Asked first, and nothing is listed until the user says so.
    const before = await own.$eval('#listing', (l) => l.textContent);
    const asked = await shown(own, () => own.click('button[data-path="NOTES.TXT"]'));
    assert.equal(asked.text, 'NOTES.TXT is not a BASIC program: list it anyway?');
    assert.equal(await own.$eval('button[data-path="NOTES.TXT"]', (b) => b.closest('tr').nextElementSibling.id), 'warning');
    assert.equal(await own.evaluate(() => document.activeElement.id), 'warning-list');
    assert.equal(await own.$eval('#listing', (l) => l.textContent), before);
    await shown(own, () => own.click('#warning-cancel'));
    assert.equal(await own.$('#warning'), null);
    assert.equal(await own.evaluate(() => document.activeElement.dataset.path), 'NOTES.TXT');
    assert.equal(await own.$eval('#listing', (l) => l.textContent), before);

    await shown(own, () => own.click('button[data-path="NOTES.TXT"]'));
    await shown(own, () => own.click('#warning-list'));
    assert.equal(await own.$('#warning'), null);
    assert.equal(await shownMessages(own), afterBanner(runNative([...d, '-short', ...(displayForm ? [displayForm] : []),
      'MIXED.ATR:NOTES.TXT'], files).stderr));
    assert.equal(await visible('#explain'), true, 'the plain sentence for a file of an image too');

    // A program, and the same one again: listed each time.
    for (let i = 0; i < 2; i++) {
      await own.$eval('#listing', (l) => l.replaceChildren());
      const listed = await shown(own, () => own.click('button[data-path="TITLE.BAS"]'));
      assert.match(listed.text, /^TITLE\.BAS listed/);
      await assertListingShows(own, nativeShownLines([...d, '-short'], files, 'MIXED.ATR:TITLE.BAS'));
    }
    assert.equal(await own.$eval('button[data-path="TITLE.BAS"]', (b) => b.getAttribute('aria-current')), 'true');
    assert.equal(await own.$eval('button[data-path="PRIMES.TBS"]', (b) => b.getAttribute('aria-current')), null);
  });

  test('the only program of an image is listed at once; a listing chosen below the fold is scrolled into view', async () => {
    await own.setViewport({ width: 1000, height: 420 });
    try {
      const status = await choose('SINGLE.ATR', single);
      assert.match(status.text, /^LANDER\.BAS listed/);
      assert.equal(await own.$eval('button[data-path="LANDER.BAS"]', (b) => b.getAttribute('aria-current')), 'true');
      await assertListingShows(own, nativeShownLines([...d, '-short'], { 'SINGLE.ATR': single }, 'SINGLE.ATR:LANDER.BAS'));
      const top = () => own.evaluate(() => [document.getElementById('listing-pane').getBoundingClientRect().top, innerHeight]);
      const [shownAt, height] = await top();
      assert.ok(shownAt >= 0 && shownAt <= height / 2, `the listing at ${shownAt} of ${height}`);

      await choose('MIXED.ATR', mixed);
      await own.evaluate(() => window.scrollTo(0, 0));
      const [belowAt] = await top();
      assert.ok(belowAt > height, `before the choice the listing is below the fold (${belowAt})`);
      await shown(own, () => own.click('button[data-path="PRIMES.TBS"]'));
      const [chosenAt] = await top();
      assert.ok(chosenAt >= 0 && chosenAt <= height / 2, `the listing at ${chosenAt} of ${height}`);
    } finally {
      await own.setViewport({ width: 1200, height: 900 });
    }
  });

  test('choosing the same file again lists it again', async () => {
    for (let i = 0; i < 3; i++) {
      await own.$eval('#listing', (l) => l.replaceChildren());
      const status = await choose('SAME.BAS', lander);
      assert.match(status.text, /^SAME\.BAS listed/, `choice ${i + 1}`);
      await assertListingShows(own, nativeShownLines([...d, '-short'], { 'SAME.BAS': lander }));
    }
  });

  test('controls stand out from what is behind them by 3:1, light and dark; disabled buttons look disabled', async () => {
    await choose('MIXED.ATR', mixed);
    await shown(own, () => own.click('button[data-path="TITLE.BAS"]'));
    if (await own.$eval('#others', (o) => o.hidden)) await own.click('#toggle-others');
    // The warning's buttons, on the warning's colour.
    await shown(own, () => own.click('button[data-path="NOTES.TXT"]'));
    const enabled = await own.$eval('#copy', (b) => {
      const s = getComputedStyle(b);
      return { disabled: b.disabled, edge: s.borderTopStyle, fill: s.backgroundColor, colour: s.color, cursor: s.cursor };
    });
    const figures = [];
    for (const scheme of ['light', 'dark']) {
      await own.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
      const controls = await controlColours(own);
      const names = controls.map((c) => c.name);
      const switches = ['-list', '-salvage'].filter((o) => known.has(o)).map((o) => o.slice(1));
      for (const id of ['dialect', 'variables', ...switches, 'copy', 'save-text', 'toggle-others', 'the file button', 'TITLE.BAS',
        'NOTES.TXT', 'warning-list', 'warning-cancel']) {
        assert.ok(names.some((n) => n === id || n.trim() === id), `${id} is among the controls (${scheme})`);
      }
      for (const c of controls) {
        const ratio = contrast(c.edge, c.behind);
        figures.push(`${scheme} ${c.name.trim()}: ${ratio.toFixed(2)}`);
        assert.ok(c.edgeStyle === 'solid' && c.edgeWidth >= 1, `${c.name} (${scheme}) has a solid edge`);
        assert.ok(ratio >= 3, `${c.name} (${scheme}): its edge ${c.edge} on ${c.behind} is ${ratio.toFixed(2)}:1`);
      }
      // The focus ring, reached by the keyboard.
      await own.focus('#variables');
      await own.keyboard.down('Shift');
      await own.keyboard.press('Tab');
      await own.keyboard.up('Shift');
      const ring = await own.evaluate(() => {
        const e = document.activeElement;
        const s = getComputedStyle(e);
        return { id: e.id, colour: s.outlineColor, style: s.outlineStyle, behind: getComputedStyle(document.getElementById('controls')).backgroundColor };
      });
      assert.equal(ring.id, 'dialect');
      assert.equal(ring.style, 'solid');
      const ringRatio = contrast(ring.colour, ring.behind);
      figures.push(`${scheme} focus ring: ${ringRatio.toFixed(2)}`);
      assert.ok(ringRatio >= 3, `the focus ring (${scheme}) is ${ringRatio.toFixed(2)}:1`);
    }
    await own.emulateMediaFeatures([]);

    // A failed run leaves nothing to copy or save; the offer of -salvage
    // has a button of its own.
    await own.$eval('#salvage', (box) => { box.checked = false; });
    await choose('CUT.BAS', lander.subarray(0, 20));
    if (known.has('-salvage')) {
      for (const scheme of ['light', 'dark']) {
        await own.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
        const offer = (await controlColours(own)).find((c) => c.name === 'offer-salvage');
        assert.ok(offer, `the offer is shown (${scheme})`);
        const ratio = contrast(offer.edge, offer.behind);
        figures.push(`${scheme} offer-salvage: ${ratio.toFixed(2)}`);
        assert.ok(ratio >= 3, `the offer's button (${scheme}) is ${ratio.toFixed(2)}:1`);
      }
      await own.emulateMediaFeatures([]);
    }
    console.log(`Contrast against what lies behind each control: ${figures.join(', ')}`);
    const disabled = await own.$eval('#copy', (b) => {
      const s = getComputedStyle(b);
      return { disabled: b.disabled, edge: s.borderTopStyle, fill: s.backgroundColor, colour: s.color, cursor: s.cursor };
    });
    assert.deepEqual([enabled.disabled, enabled.edge, enabled.cursor], [false, 'solid', 'pointer']);
    assert.deepEqual([disabled.disabled, disabled.edge, disabled.cursor], [true, 'dashed', 'not-allowed']);
    assert.equal(parseColour(disabled.fill).a, 0, 'no fill when disabled');
    assert.equal(parseColour(enabled.fill).a, 1, 'a fill when enabled');
    assert.notEqual(disabled.colour, enabled.colour, 'muted text when disabled');
  });
});

// The site from a local host; a request for a path in `held` is answered
// only once release(path) is called, as over a slow link.
async function serveSite(held = []) {
  const types = {
    '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm', '.woff': 'font/woff',
  };
  const waiting = new Map(held.map((pathname) => {
    let release;
    const released = new Promise((resolve) => { release = resolve; });
    return [pathname, { released, release }];
  }));
  const server = http.createServer(async (request, response) => {
    const pathname = new URL(request.url, 'http://localhost').pathname;
    const file = path.join(site, pathname === '/' ? 'index.html' : path.normalize(decodeURIComponent(pathname)));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    if (waiting.has(pathname)) await waiting.get(pathname).released;
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    release: (pathname) => waiting.get(pathname).release(),
    close: () => {
      for (const { release } of waiting.values()) release();
      server.close();
    },
  };
}

test('from a static host the page loads listomat.wasm and the font file itself', async () => {
  const server = await serveSite();
  const { origin } = server;
  try {
    const hosted = await openPage(`${origin}/`);
    if (!noCorpus) {
      const row = samples[0];
      await assertSameAsNative(hosted, [...dialectOption(row), '-short', row.file], { [row.file]: programBytes(row) });
    }
    await assertSameAsNative(hosted, ['-short', 'lander.bas'], { 'lander.bas': exampleBytes('lander.bas') });
    await hosted.waitForFunction(() => document.body.dataset.font);
    assert.equal(await hosted.$eval('body', (b) => b.dataset.font), 'loaded');
    await assertDrawnInListingFont(hosted, fontProbe);
    // The font file itself, not the script that holds it for a page from disk.
    const paths = hosted.requests.map((url) => (url.startsWith(origin) ? new URL(url).pathname : url));
    assert.deepEqual([...new Set(paths)].sort(),
      ['/', '/listomat-atascii.woff', '/listomat.css', '/listomat.js', '/listomat.wasm']);
    await hosted.close();
  } finally {
    server.close();
  }
});

// Downloads of the page land in a folder of their own; the file of a name
// is awaited there.
async function downloadFolder() {
  const folder = fs.mkdtempSync(path.join(scratch, 'downloads-'));
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  const downloaded = async (name) => {
    const file = path.join(folder, name);
    for (let i = 0; i < 100 && !fs.existsSync(file); i++) await new Promise((r) => setTimeout(r, 50));
    assert.ok(fs.existsSync(file), `${name} downloaded (${fs.readdirSync(folder).join(', ') || 'nothing'} there)`);
    return fs.readFileSync(file);
  };
  // A name downloaded again replaces the file: the one there is dropped
  // first, so that the old one is not read for the new.
  downloaded.forget = (name) => fs.rmSync(path.join(folder, name), { force: true });
  return downloaded;
}

// The native tool's batch into `out`: every file it wrote there, by its
// path under `out`.
function nativeBatch(args, files, out = 'listings') {
  const folder = fs.mkdtempSync(path.join(scratch, 'batch-'));
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), bytes);
  const result = spawnSync(tool, ['-batch', ...args, out, ...Object.keys(files)], { cwd: folder });
  const written = {};
  const walk = (inner) => {
    for (const entry of fs.readdirSync(path.join(folder, out, inner), { withFileTypes: true })) {
      const name = inner ? `${inner}/${entry.name}` : entry.name;
      if (entry.isDirectory()) walk(name);
      else written[name] = fs.readFileSync(path.join(folder, out, name)).toString('latin1');
    }
  };
  walk('');
  fs.rmSync(folder, { recursive: true });
  return { status: result.status, written };
}

// A ZIP archive as Python's zipfile reads it, every member's CRC checked:
// its members in order, by name, as latin1 text.
function unzipped(bytes) {
  const at = path.join(scratch, `zip-${Date.now()}.zip`);
  fs.writeFileSync(at, bytes);
  const script = 'import base64, json, sys, zipfile\n' +
    'z = zipfile.ZipFile(sys.argv[1])\n' +
    'assert z.testzip() is None\n' +
    'print(json.dumps([[i.filename, i.compress_type, base64.b64encode(z.read(i)).decode()] for i in z.infolist()]))\n';
  const result = spawnSync('python3', ['-c', script, at]);
  assert.equal(result.status, 0, result.stderr.toString());
  return JSON.parse(result.stdout.toString())
    .map(([name, method, data]) => [name, method, Buffer.from(data, 'base64').toString('latin1')]);
}

describe('the page makes programs, shows wrong dialects, keeps its settings, prints and saves a ZIP', () => {
  const detect = known.has('-auto') ? ['-auto'] : [];
  const file = (name, bytes) => {
    const at = path.join(fs.mkdtempSync(path.join(scratch, 'chosen-')), name);
    fs.writeFileSync(at, bytes);
    return at;
  };
  const lander = exampleBytes('lander.bas');
  const primes = exampleBytes('primes.tbs');
  // A Turbo Basic program whose statements Atari BASIC does not have: CLS
  // is 0x60, EXEC 0x50, PROC 0x4F and ENDPROC 0x51; EXEC comes again, twice
  // on one line. Line 1 has the number the variable table gives its first
  // variable (0001).
  const showText = '1 CLS\n20 PRINT 1\n30 EXEC SHOW\n40 PROC SHOW\n50 ENDPROC\n60 EXEC SHOW:EXEC SHOW\n';
  const show = runNative(['-tokenize', '-tbs', 'SHOW.TXT', 'SHOW.TBS'], { 'SHOW.TXT': showText }).outputs['SHOW.TBS'];
  let loop;
  let downloaded;
  before(async () => {
    loop = await openPage();
    downloaded = await downloadFolder();
  });
  after(() => loop.close());
  // Each test starts from the page's own settings, whatever the one before
  // left.
  beforeEach(() => loop.evaluate((dialect) => {
    document.getElementById('dialect').value = dialect;
    for (const box of document.querySelectorAll('#controls input[type="checkbox"]')) box.checked = box.defaultChecked;
  }, detect[0] || ''));

  const choose = async (name, bytes) => shown(loop, async () => (await loop.$('#source')).uploadFile(file(name, bytes)));
  const setDialect = async (value) => {
    await loop.select('#dialect', value);
    await loop.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
  };
  const rowsShown = (selector) => loop.$$eval(selector, (all) => all.map((e) => e.textContent));

  test('a listing saved as text, chosen, is made into the program listomat -tokenize makes, under the name of its dialect',
    { skip: missing('-utf8') }, async () => {
      const utf8 = (bytes, dialect = []) => runNative([...dialect, '-short', '-utf8', 'P'], { P: bytes }).stdout;
      // [file chosen, its bytes, the dialect control, the text form it is in, the program offered].
      const cases = [
        ['COUNT.LST', '10 FOR I=1 TO 3\n20 PRINT I\n30 NEXT I\n', detect, [], 'COUNT.BAS'],
        ['COUNT.LST', '10 FOR I=1 TO 3\r\n20 PRINT I\r\n30 NEXT I\r\n', ['-bxl'], [], 'COUNT.BXL'],
        ['HI.LST', '10 PRINT "HI"\x9b20 GOTO 10\x9b', detect, ['-atari'], 'HI.BAS'],
        ['lander.txt', utf8(lander), detect, ['-utf8'], 'lander.bas'],
        ['TITLE.TXT', utf8(exampleBytes('title.bas')), detect, ['-utf8'], 'TITLE.BAS'],
        ['PRIMES.TXT', utf8(primes, ['-tbs']), known.has('-auto') ? detect : ['-tbs'], ['-utf8'], 'PRIMES.TBS'],
      ];
      for (const [name, text, dialect, form, made] of cases) {
        const bytes = Buffer.from(text, typeof text === 'string' ? 'latin1' : undefined);
        await setDialect(dialect[0] || '');
        const status = await choose(name, bytes);
        const native = runNative(['-tokenize', ...dialect, ...form, name, made], { [name]: bytes });
        assert.equal(native.status, 0, `${name} tokenizes natively`);
        assert.equal(status.failed, false, status.text);
        assert.equal(status.text, `${name} made into ${made} (${native.outputs[made].length} bytes), ready to save.`);
        assert.equal(await loop.$eval('#listing-title', (h) => h.textContent), `${name}: a program as text`);
        assert.equal(await loop.$eval('#save-program', (b) => b.textContent), `Save the program as ${made}`);
        await shown(loop, () => loop.click('#save-program'));
        assert.ok((await downloaded(made)).equals(native.outputs[made]), `${name}: the bytes of listomat -tokenize`);
        assert.equal(await shownMessages(loop), afterBanner(native.stderr), `${name}: the tokenizer's messages`);
      }
      // The program made is listed as any other.
      const listed = await shown(loop, () => loop.click('#list-program'));
      assert.match(listed.text, /^PRIMES\.TBS listed/);
      await assertListingShows(loop, nativeShownLines([...detect, '-short'], { 'PRIMES.TBS': primes }));
      await setDialect(detect[0] || '');
    });

  test('a program typed into the text area is made into the program listomat -tokenize makes', async () => {
    await loop.click('#typing summary');
    const cases = [
      ['HELLO', '10 PRINT "HELLO"\n20 GOTO 10\n', [], 'HELLO.BAS'],
      ['sign', '10 PRINT "{inv}OPEN{inv}"\n', ['-utf8'], 'sign.bas'],
    ];
    for (const [name, text, form, made] of cases) {
      await loop.$eval('#program-text', (area, text) => { area.value = text; }, text);
      await loop.$eval('#program-name', (field, name) => { field.value = name; }, name);
      const status = await shown(loop, () => loop.click('#tokenize-text'));
      const native = runNative(['-tokenize', ...detect, ...form, `${name}.txt`, made], { [`${name}.txt`]: Buffer.from(text) });
      assert.match(status.text, new RegExp(`^The text typed made into ${made.replace('.', '\\.')} \\(\\d+ bytes\\), ready to save\\.$`));
      await shown(loop, () => loop.click('#save-program'));
      assert.ok((await downloaded(made)).equals(native.outputs[made]), `${name}: the bytes of listomat -tokenize`);
    }
    // A program with inverse text in it keeps it.
    assert.ok(runNative(['-short', 'sign.bas'], { 'sign.bas': await downloaded('sign.bas') }).stdout.includes(Buffer.from('\xcf\xd0\xc5\xce', 'latin1')));
    await loop.click('#typing summary');
  });

  test('the tokenizer\'s errors give their line and column and lead to that line of the text', async () => {
    await setDialect('');
    const text = '10 PRINT "HI"\n20 A=\n30 GOTO 10\nHELLO\n';
    const status = await choose('BAD.LST', Buffer.from(text));
    assert.equal(status.failed, true);
    assert.equal(status.text, 'BAD.LST made into BAD.BAS, with 2 lines reported: the messages lead to each.');
    assert.deepEqual(await rowsShown('#listing .row'), ['10 PRINT "HI"', '20 A=', '30 GOTO 10', 'HELLO', '']);
    const links = await loop.$$eval('#messages a', (all) => all.map((a) => [a.textContent, a.getAttribute('href')]));
    assert.deepEqual(links, [
      ['BAD.LST:2:6: error: expected an expression; line 20 kept as a syntax error', '#text-row-1'],
      ['BAD.LST:4:1: error: no line number, skipped', '#text-row-3'],
    ]);
    assert.equal(await shownMessages(loop), [links[0][0], links[1][0], 'Lines reported: 2', 'Done!'].join('\n'));
    await loop.click('#messages a[href="#text-row-3"]');
    assert.deepEqual(await rowsShown('#listing .target'), ['HELLO']);
    assert.equal(await loop.evaluate(() => document.activeElement.id), 'listing');
    // Still made, the syntax error kept as ERROR -.
    await shown(loop, () => loop.click('#list-program'));
    assert.deepEqual((await loop.$eval('#listing', (l) => l.textContent)).split('\n').slice(0, 3),
      ['10 PRINT "HI"', '20 ERROR - A=', '30 GOTO 10']);

    // A Turbo Basic text made as Atari BASIC: the dialect in which every
    // line tokenizes is offered, and makes the program -tbs makes.
    if (known.has('-auto')) {
      const wrong = await choose('SHOW.TXT', Buffer.from(showText));
      assert.match(wrong.text, /^SHOW\.TXT made into SHOW\.BAS, with \d+ lines reported/);
      assert.equal(await loop.$eval('#suggest-text', (p) => p.textContent), 'Every line tokenizes as Turbo Basic.');
      const right = await shown(loop, () => loop.click('#suggest-dialect'));
      assert.equal(right.text, `SHOW.TXT made into SHOW.TBS (${show.length} bytes), ready to save.`);
      await shown(loop, () => loop.click('#save-program'));
      assert.ok((await downloaded('SHOW.TBS')).equals(show), 'the bytes of listomat -tokenize -tbs');
    }
    await setDialect(detect[0] || '');
  });

  test('a wrong dialect shows: unknown tokens stand out, their messages name the line, and the dialect detected is offered',
    { skip: missing('-auto') }, async () => {
      await setDialect('');
      await choose('SHOW.TBS', show);
      assert.deepEqual(await rowsShown('#listing .unknown'), ['COM60', 'COM50', 'COM4F', 'COM51', 'COM50', 'COM50']);
      const lines = await loop.$$eval('#messages a.where', (all) => all.map((a) => [a.textContent, a.getAttribute('href')]));
      assert.deepEqual(lines, [['Line 1', '#listing-row-0'], ['Line 30', '#listing-row-2'], ['Line 40', '#listing-row-3'],
        ['Line 50', '#listing-row-4'], ['Line 60', '#listing-row-5'], ['Line 60', '#listing-row-5']]);
      const said = await shownMessages(loop);
      assert.deepEqual(said.split('\n').slice(0, 7), ['Unknown command 60!!!', 'Unknown command 50!!!', 'Unknown command 4F!!!',
        'Unknown command 51!!!', 'Unknown command 50!!!', 'Unknown command 50!!!', 'File may contain some errors!']);
      assert.equal(said, afterBanner(runNative(['-short', 'SHOW.TBS'], { 'SHOW.TBS': show }).stderr));
      await loop.click('#messages a[href="#listing-row-3"]');
      assert.deepEqual(await rowsShown('#listing .target'), ['40 COM4F SHOW']);
      assert.match(await loop.$eval('#suggest-text', (p) => p.textContent), /^Detection finds Turbo Basic for this program/);
      // In full output, and with each line's offsets before it, the messages
      // still lead to the program's lines.
      for (const id of ['#variables', '#verbose']) await shown(loop, () => loop.click(id));
      const targets = await loop.$$eval('#messages a.where', (all) => all.map((a) =>
        [a.textContent, document.querySelector(a.getAttribute('href')).textContent.replace(/\[[^\]]*\]/g, '')]));
      assert.deepEqual(targets, [['Line 1', '1 COM60 '], ['Line 30', '30 COM50 SHOW'], ['Line 40', '40 COM4F SHOW'],
        ['Line 50', '50 COM51 '], ['Line 60', '60 COM50 SHOW:COM50 SHOW'], ['Line 60', '60 COM50 SHOW:COM50 SHOW']]);
      for (const id of ['#variables', '#verbose']) await shown(loop, () => loop.click(id));

      // BASIC XE lists it without a report, wrongly: detection still says so.
      await setDialect('-bxe');
      await loop.waitForFunction(() => !document.getElementById('suggest').hidden);
      assert.deepEqual(await rowsShown('#listing .unknown'), []);
      assert.equal(await loop.$eval('#suggest-dialect', (b) => b.textContent), 'List it as Turbo Basic');
      await shown(loop, () => loop.click('#suggest-dialect'));
      assert.equal(await loop.$eval('#dialect', (d) => d.value), '-tbs');
      assert.equal(await loop.$eval('#suggest', (s) => s.hidden), true);
      assert.deepEqual((await loop.$eval('#listing', (l) => l.textContent)).split('\n').map((l) => l.trimEnd()),
        ['1 CLS', '20 PRINT 1', '30 EXEC SHOW', '40 PROC SHOW', '50 ENDPROC', '60 EXEC SHOW:EXEC SHOW', '']);
      // Detection chosen: nothing to offer.
      await setDialect('-auto');
      await choose('SHOW.TBS', show);
      assert.equal(await loop.$eval('#suggest', (s) => s.hidden), true);
    });

  test('a file chosen before the page is ready is listed once it is', async () => {
    // Held back: the core (the page's script has run), or the script itself.
    for (const held of ['/listomat.wasm', '/listomat.js']) {
      const server = await serveSite([held]);
      const early = await browser.newPage();
      try {
        const going = early.goto(`${server.origin}/`);
        await early.waitForSelector('#source');
        if (held === '/listomat.wasm') await early.waitForFunction(() => window.listomat);
        await (await early.$('#source')).uploadFile(file('EARLY.BAS', lander));
        assert.equal(await early.$eval('body', (b) => b.dataset.ready), undefined, `${held} still held`);
        server.release(held);
        await going;
        await early.waitForFunction(() => document.body.dataset.ready);
        await early.waitForFunction(() => /^EARLY\.BAS listed/.test(document.getElementById('status').textContent));
        await assertListingShows(early, nativeShownLines([...detect, '-short'], { 'EARLY.BAS': lander }));
      } finally {
        await early.close();
        server.close();
      }
    }
  });

  test('the listing\'s heading names the file and the image path; its actions and status stay in view; focus moves to it',
    async () => {
      const many = dos2Image(Array.from({ length: 25 }, (_, i) => [`P${String(i + 1).padStart(2, '0')}.BAS`, lander]));
      await loop.setViewport({ width: 1000, height: 500 });
      try {
        await choose('MANY.ATR', many);
        assert.equal(await loop.$eval('#listing-title', (h) => h.textContent), 'MANY.ATR');
        await loop.$eval('button[data-path="P25.BAS"]', (b) => b.scrollIntoView());
        await loop.focus('button[data-path="P25.BAS"]');
        await shown(loop, () => loop.keyboard.press('Enter'));
        assert.equal(await loop.$eval('#listing-title', (h) => h.textContent), 'P25.BAS on MANY.ATR');
        assert.equal(await loop.evaluate(() => document.activeElement.id), 'listing');
        const inView = () => loop.evaluate(() => ['listing-title', 'copy', 'save-text', 'save-atari', 'status'].map((id) => {
          const r = document.getElementById(id).getBoundingClientRect();
          return [id, r.top >= 0 && r.bottom <= innerHeight];
        }));
        const all = (ids) => ids.map(([id]) => [id, true]);
        const seen = await inView();
        assert.deepEqual(seen, all(seen));
        // Scrolled on into the listing, they stay at the top.
        await loop.evaluate(() => window.scrollBy(0, document.getElementById('listing').getBoundingClientRect().top - 40));
        const scrolled = await inView();
        assert.deepEqual(scrolled, all(scrolled));
      } finally {
        await loop.setViewport({ width: 1200, height: 900 });
      }
    });

  test('printed, the page is the whole listing under the file\'s name, without a control', async () => {
    await loop.setViewport({ width: 1000, height: 400 });
    try {
      await choose('LANDER.BAS', lander);
      const box = () => loop.$eval('#listing', (l) => ({ scroll: l.scrollHeight, client: l.clientHeight, wide: l.scrollWidth > l.clientWidth }));
      const screen = await box();
      assert.ok(screen.scroll > screen.client, 'on screen the listing scrolls in its box');
      await loop.emulateMediaType('print');
      const printed = await box();
      assert.ok(printed.scroll <= printed.client + 1 && !printed.wide, `printed whole: ${JSON.stringify(printed)}`);
      const visibleControls = await loop.$$eval('button, select, input, textarea, summary, a', (all) => all
        .filter((e) => e.getClientRects().length).map((e) => e.id || e.textContent));
      assert.deepEqual(visibleControls, []);
      const shownText = await loop.evaluate(() => document.body.innerText);
      assert.ok(shownText.startsWith('LANDER.BAS\n'), shownText.slice(0, 40));
      assert.ok(!/Messages|Done!/.test(shownText), 'no messages on paper');
    } finally {
      await loop.emulateMediaType(null);
      await loop.setViewport({ width: 1200, height: 900 });
    }
  });

  test('the settings survive a reload and stand in the address, and a link\'s address sets them', { skip: missing('-utf8') },
    async () => {
      const kept = await openPage();
      try {
        await kept.select('#dialect', '-tbs');
        for (const id of ['#verbose', '#wrap', '#variables']) await kept.click(id);
        await kept.select('#size', '1.25');
        const address = () => kept.evaluate(() => location.search);
        assert.equal(await address(), '?dialect=tbs&variables=1&verbose=1&wrap=1&size=1.25');
        await kept.reload();
        await kept.waitForFunction(() => document.body.dataset.ready);
        const controls = () => kept.evaluate(() => Object.fromEntries(['dialect', 'size'].map((id) => [id, document.getElementById(id).value])
          .concat(['variables', 'list', 'salvage', 'verbose', 'noinverse', 'wrap'].map((id) => [id, document.getElementById(id).checked]))));
        assert.deepEqual(await controls(), { dialect: '-tbs', size: '1.25', variables: true, list: false, salvage: false, verbose: true,
          noinverse: false, wrap: true });
        // Opened from the bare address, the page takes them from storage.
        await kept.goto(pathToFileURL(path.join(site, 'index.html')).href);
        await kept.waitForFunction(() => document.body.dataset.ready);
        assert.equal(await address(), '?dialect=tbs&variables=1&verbose=1&wrap=1&size=1.25');

        // A link: what it names, the rest as the page starts; the file never in it.
        await kept.goto(pathToFileURL(path.join(site, 'index.html')).href + '?dialect=bxl&noinverse=1');
        await kept.waitForFunction(() => document.body.dataset.ready);
        assert.deepEqual(await controls(), { dialect: '-bxl', size: '1', variables: false, list: false, salvage: false, verbose: false,
          noinverse: true, wrap: false });
        await shown(kept, async () => (await kept.$('#source')).uploadFile(file('TITLE.BAS', exampleBytes('title.bas'))));
        await assertListingShows(kept, nativeShownLines(['-bxl', '-noinverse', '-short'], { 'TITLE.BAS': exampleBytes('title.bas') }));
        assert.equal(await address(), '?dialect=bxl&noinverse=1');

        // Wrapped, a phone's width shows every line whole.
        await kept.click('#wrap');
        await kept.setViewport({ width: 360, height: 740, isMobile: true });
        await shown(kept, async () => (await kept.$('#source')).uploadFile(file('LANDER.BAS', lander)));
        const widths = await kept.$eval('#listing', (l) => [l.scrollWidth, l.clientWidth, getComputedStyle(l).fontSize]);
        assert.ok(widths[0] <= widths[1], `wrapped: ${widths}`);
        await kept.select('#size', '1.5');
        assert.equal(await kept.$eval('#listing', (l) => getComputedStyle(l).fontSize), '24px');
      } finally {
        await kept.evaluate(() => localStorage.clear());
        await kept.close();
      }
    });

  test('every program of an image saved as one ZIP holds the listings and the index of a batch run', async () => {
      const notes = Buffer.from('A TEXT FILE\x9bNOT A PROGRAM\x9b', 'latin1');
      const mixed = dos2Image([['TITLE.BAS', exampleBytes('title.bas')], ['NOTES.TXT', notes], ['PRIMES.TBS', primes]]);
      await choose('MIXED.ATR', mixed);
      await shown(loop, () => loop.click('#save-zip'));
      const members = unzipped(await downloaded('MIXED-listings.zip'));
      const batch = nativeBatch([...detect, '-short', ...(known.has('-utf8') ? ['-utf8'] : [])], { 'MIXED.ATR': mixed });
      assert.equal(batch.status, 0);
      assert.deepEqual(members.map(([name, method]) => [name, method]),
        [['index.tsv', 0], ['MIXED.ATR/PRIMES.TBS.lst', 0], ['MIXED.ATR/TITLE.BAS.lst', 0]], 'stored, the index first');
      assert.deepEqual(Object.fromEntries(members.map(([name, , text]) => [name, text])), batch.written);
      assert.equal(await loop.$eval('#status', (s) => s.textContent),
        'Saved the listings of 2 programs, with their index, as MIXED-listings.zip.');
    });

  test('several files dropped: each has its button, the first is shown', async () => {
    await setDialect(detect[0] || '-tbs');
    const status = await shown(loop, () => loop.evaluate((lander, primes, count) => {
      const transfer = new DataTransfer();
      const bytes = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
      transfer.items.add(new File([bytes(lander)], 'LANDER.BAS'));
      transfer.items.add(new File([bytes(primes)], 'PRIMES.TBS'));
      transfer.items.add(new File([count], 'COUNT.LST'));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, lander.toString('base64'), primes.toString('base64'), '10 PRINT 1\n'));
    assert.match(status.text, /^LANDER\.BAS listed/);
    assert.deepEqual(await rowsShown('#chosen-files button'), ['LANDER.BAS', 'PRIMES.TBS', 'COUNT.LST']);
    assert.match((await shown(loop, () => loop.click('#chosen-files li:nth-child(2) button'))).text, /^PRIMES\.TBS listed/);
    await assertListingShows(loop, nativeShownLines([...(detect.length ? detect : ['-tbs']), '-short'], { 'PRIMES.TBS': primes }));
    assert.match((await shown(loop, () => loop.click('#chosen-files li:nth-child(3) button'))).text, /^COUNT\.LST made into COUNT\.BAS/);
    assert.equal(await loop.$eval('#chosen-files li:nth-child(3) button', (b) => b.getAttribute('aria-current')), 'true');
    // One file alone needs no buttons.
    await choose('LANDER.BAS', lander);
    assert.equal(await loop.$eval('#chosen', (c) => c.hidden), true);
  });

  test('in plain words: the banner behind About, an empty file called empty', async () => {
    await choose('LANDER.BAS', lander);
    assert.ok(!(await loop.$eval('#messages', (m) => m.textContent)).includes('Listomat v'), 'no banner among the messages');
    await loop.click('#about summary');
    await loop.waitForFunction(() => document.getElementById('about-text').textContent);
    const help = runNative(['-help']).stdout.toString();
    assert.equal(await loop.$eval('#about-text', (p) => p.textContent), help.slice(0, help.indexOf('\n\n')));
    assert.match(await loop.$eval('#about-text', (p) => p.textContent), /^Listomat v1\.10 /);
    assert.ok(fs.existsSync(path.join(site, await loop.$eval('#about a', (a) => a.getAttribute('href')))), 'the licence is in the site');
    await loop.click('#about summary');

    const empty = await choose('EMPTY.BAS', Buffer.alloc(0));
    assert.equal(empty.text, 'EMPTY.BAS is empty: there is nothing in it to list.');
    assert.match(await loop.$eval('#explain', (e) => e.textContent), /^EMPTY\.BAS is empty: /);
  });
});

// The native tool's commands one after another on one image: the image as
// they left it, and what the last one wrote on standard error.
function nativeImage(name, bytes, steps) {
  const folder = fs.mkdtempSync(path.join(scratch, 'image-'));
  fs.writeFileSync(path.join(folder, name), bytes);
  let result;
  for (const [args, files = {}] of steps) {
    for (const [file, content] of Object.entries(files)) fs.writeFileSync(path.join(folder, file), content);
    result = spawnSync(tool, args, { cwd: folder });
    for (const file of Object.keys(files)) fs.rmSync(path.join(folder, file));
  }
  const image = fs.readFileSync(path.join(folder, name));
  fs.rmSync(folder, { recursive: true });
  return { image, status: result.status, stderr: result.stderr };
}

describe('a program made or chosen on the page is written into the disk image open', () => {
  const detect = known.has('-auto') ? ['-auto'] : [];
  const lander = exampleBytes('lander.bas');
  const file = (name, bytes) => {
    const at = path.join(fs.mkdtempSync(path.join(scratch, 'chosen-')), name);
    fs.writeFileSync(at, bytes);
    return at;
  };
  // An empty DOS 2.0S disk: 707 sectors free, 125 bytes of a file in each.
  const blank = runNative(['-new', 'dos2-sd', 'DISK.ATR']).outputs['DISK.ATR'];
  const hello = '10 PRINT "HELLO"\n20 GOTO 10\n';
  const count = '10 FOR I=1 TO 3\n20 PRINT I\n30 NEXT I\n';
  let own;
  let downloaded;
  before(async () => {
    own = await openPage();
    downloaded = await downloadFolder();
    await own.select('#dialect', detect[0] || '');
  });
  after(() => own.close());

  const choose = async (name, bytes) => shown(own, async () => (await own.$('#source')).uploadFile(file(name, bytes)));
  const chooseToWrite = async (name, bytes) => shown(own, async () => (await own.$('#write-file')).uploadFile(file(name, bytes)));
  const typeProgram = async (name, text) => {
    await own.$eval('#typing', (details) => { details.open = true; });
    await own.$eval('#program-text', (area, text) => { area.value = text; }, text);
    await own.$eval('#program-name', (field, name) => { field.value = name; }, name);
    return shown(own, () => own.click('#tokenize-text'));
  };
  const write = async (name) => {
    if (name !== undefined) await own.$eval('#write-name', (field, name) => { field.value = name; }, name);
    return shown(own, () => own.click('#write-go'));
  };
  const savedImage = async (name) => {
    downloaded.forget(name);
    await shown(own, () => own.click('#save-image'));
    return downloaded(name);
  };
  const writerLoaded = () => own.requests.some((url) => /listomat-writer/.test(url));
  const text = (selector) => own.$eval(selector, (e) => e.textContent);
  const saveShown = () => own.$eval('#save-image', (b) => !b.hidden);

  test('the program made from a text typed, a program file and a listing chosen: the image is what -tokenize and -put make of it',
    async () => {
      await choose('DISK.ATR', blank);
      assert.equal(await own.$eval('#write', (s) => !s.hidden), true);
      assert.equal(await text('#write-title'), 'Write into DISK.ATR');
      assert.equal(await own.$eval('#write-go', (b) => b.disabled), true, 'nothing to write yet');
      assert.equal(await saveShown(), false);

      // A program typed in, made: offered under its name.
      assert.equal((await typeProgram('HELLO', hello)).failed, false);
      assert.equal(await text('#write-what'), 'To write: HELLO.BAS, the program made on the page.');
      assert.equal(await own.$eval('#write-name', (f) => f.value), 'HELLO.BAS');
      assert.equal(writerLoaded(), false, 'the image writer is not loaded before a program is written');
      const started = performance.now();
      const first = await write();
      console.log(`The first program written, the image writer loaded from disk: ${(performance.now() - started).toFixed(0)} ms`);
      assert.equal(writerLoaded(), true);
      assert.equal(first.failed, false, first.text);
      assert.equal(first.text, 'HELLO.BAS written into DISK.ATR; the directory shows the disk as it is now. Save the changed image to keep it.');
      const steps = [[['-tokenize', ...detect, 'HELLO.txt', 'DISK.ATR:HELLO.BAS'], { 'HELLO.txt': hello }]];
      const afterHello = nativeImage('DISK.ATR', blank, steps);
      assert.equal(afterHello.status, 0);
      assert.equal(await shownMessages(own), afterBanner(afterHello.stderr), 'the tokenizer\'s messages');
      const made = runNative(['-tokenize', ...detect, 'HELLO.txt', 'HELLO.BAS'], { 'HELLO.txt': hello }).outputs['HELLO.BAS'];
      assert.deepEqual((await directoryTable(own)).programs, [['HELLO.BAS', String(made.length), 'Atari Basic']]);
      assert.equal(await own.evaluate(() => document.activeElement.dataset.path), 'HELLO.BAS');
      assert.equal(await text('#save-image'), 'Save the changed image as DISK.ATR');
      assert.ok((await savedImage('DISK.ATR')).equals(afterHello.image), 'the image of listomat -tokenize TEXT IMAGE:PATH');

      // A program file chosen, put in as it is under its name in capitals.
      await chooseToWrite('lander.bas', lander);
      assert.equal(await text('#write-what'), 'To write: lander.bas, the file chosen, as it is.');
      assert.equal(await own.$eval('#write-name', (f) => f.value), 'LANDER.BAS');
      assert.equal((await write()).failed, false);
      steps.push([['-put', 'DISK.ATR', 'lander.bas'], { 'lander.bas': lander }]);
      // The file is put in by the name given, as -put would the file of
      // that name.
      const put = nativeImage('DISK.ATR', afterHello.image, [[['-put', 'DISK.ATR', 'LANDER.BAS'], { 'LANDER.BAS': lander }]]);
      assert.equal(await shownMessages(own), afterBanner(put.stderr), 'the messages of -put');

      // A listing chosen, tokenized into the image.
      await chooseToWrite('count.lst', Buffer.from(count));
      assert.equal(await text('#write-what'), 'To write: count.lst, a listing, made into a program in the dialect chosen.');
      assert.equal(await own.$eval('#write-name', (f) => f.value), 'COUNT.BAS');
      assert.equal((await write()).failed, false);
      steps.push([['-tokenize', ...detect, 'count.lst', 'DISK.ATR:COUNT.BAS'], { 'count.lst': count }]);
      const native = nativeImage('DISK.ATR', blank, steps);
      assert.deepEqual((await directoryTable(own)).programs.map((row) => row[0]), ['HELLO.BAS', 'LANDER.BAS', 'COUNT.BAS']);
      assert.ok((await savedImage('DISK.ATR')).equals(native.image), 'the image of the same commands run natively');

      // The programs written are listed from the changed image as any other.
      const listed = await shown(own, () => own.click('button[data-path="COUNT.BAS"]'));
      assert.match(listed.text, /^COUNT\.BAS listed/);
      await assertListingShows(own, nativeShownLines([...detect, '-short'], { 'DISK.ATR': native.image }, 'DISK.ATR:COUNT.BAS'));
    });

  test('into a MyDOS folder, over a file of the name; the name offered is one DOS takes', async () => {
    const demos = exampleBytes('demos.atr');
    const title = exampleBytes('title.bas');
    await choose('DEMOS.ATR', demos);
    // [the file chosen, the name offered]: capitals and digits, a letter
    // first, eight and three at most.
    for (const [name, offered] of [['my-title.bas', 'MYTITLE.BAS'], ['Lander Game.BAS', 'LANDERGA.BAS'],
      ['8bit.basic', 'BIT.BAS'], ['readme', 'README'], ['-.x', 'PROGRAM.X']]) {
      await chooseToWrite(name, title);
      assert.equal(await own.$eval('#write-name', (f) => f.value), offered, name);
    }
    const status = await write('DEMOS/LANDER.BAS');
    assert.equal(status.text, 'DEMOS/LANDER.BAS written into DEMOS.ATR; the directory shows the disk as it is now. Save the changed image to keep it.');
    const native = nativeImage('DEMOS.ATR', demos, [[['-put', 'DEMOS.ATR:DEMOS', 'LANDER.BAS'], { 'LANDER.BAS': title }]]);
    assert.equal(native.status, 0);
    assert.equal(await own.evaluate(() => document.activeElement.dataset.path), 'DEMOS/LANDER.BAS');
    assert.deepEqual((await directoryTable(own)).programs.find((row) => row[0] === 'DEMOS/LANDER.BAS'),
      ['DEMOS/LANDER.BAS', String(title.length), 'Atari Basic']);
    assert.ok((await savedImage('DEMOS.ATR')).equals(native.image), 'the image of listomat -put IMAGE:FOLDER');

    // An image with no directory to read: nothing to write into, and the
    // directory of the one before is gone.
    const unread = Buffer.alloc(16 + 720 * 128);
    blank.copy(unread, 0, 0, 16);
    assert.equal((await choose('ZERO.ATR', unread)).failed, true);
    assert.equal(await own.$eval('#write', (s) => s.hidden), true);
    assert.equal(await own.$eval('#directory', (s) => s.hidden), true);
  });

  test('a full disk, a name that does not fit and a locked file are refused, saying why, and leave the image as it was',
    async () => {
      // A disk with 2 sectors left, where LANDER.BAS needs 7 (840 bytes).
      const full = nativeImage('FULL.ATR', blank, [[['-put', 'FULL.ATR', 'FILL.DAT'], { 'FILL.DAT': Buffer.alloc(705 * 125) }]]).image;
      // LANDER.BAS on the disk, locked: bit 0x20 of its entry's flags, the
      // first of the directory at sector 361.
      const locked = Buffer.from(nativeImage('LOCKED.ATR', blank, [[['-put', 'LOCKED.ATR', 'LANDER.BAS'], { 'LANDER.BAS': lander }]]).image);
      const entry = 16 + 360 * 128;
      assert.equal(locked.toString('latin1', entry + 5, entry + 16), 'LANDER  BAS');
      locked[entry] |= 0x20;
      // [image, its bytes, how the page is given the program, the name
      // written, the native command that is refused].
      const cases = [
        ['FULL.ATR', full, () => chooseToWrite('lander.bas', lander), 'LANDER.BAS',
          [['-put', 'FULL.ATR', 'LANDER.BAS'], { 'LANDER.BAS': lander }]],
        ['NAME.ATR', blank, () => typeProgram('HELLO', hello), 'HELLO-WORLD.BAS',
          [['-tokenize', ...detect, 'HELLO.txt', 'NAME.ATR:HELLO-WORLD.BAS'], { 'HELLO.txt': hello }]],
        ['NAME.ATR', blank, () => chooseToWrite('lander.bas', lander), '1LANDER.BAS',
          [['-put', 'NAME.ATR', '1LANDER.BAS'], { '1LANDER.BAS': lander }]],
        ['LOCKED.ATR', locked, () => chooseToWrite('lander.bas', lander), 'LANDER.BAS',
          [['-put', 'LOCKED.ATR', 'LANDER.BAS'], { 'LANDER.BAS': lander }]],
      ];
      for (const [image, bytes, give, name, refused] of cases) {
        await choose(image, bytes);
        const before = await directoryTable(own);
        await give();
        const status = await write(name);
        assert.equal(status.failed, true, `${image}: ${status.text}`);
        assert.equal(status.text, `${name} was not written into ${image}, which is as it was: the messages say why.`);
        const native = nativeImage(image, bytes, [refused]);
        assert.equal(native.status, 1, `${image}: refused natively`);
        assert.ok(native.image.equals(bytes), `${image}: left as it was natively`);
        assert.equal(await shownMessages(own), afterBanner(native.stderr), `${image}: the tool's reason`);
        assert.deepEqual(await directoryTable(own), before, `${image}: the directory as it was`);
        assert.equal(await saveShown(), false, `${image}: nothing changed to save`);
        // What is written next goes into the image as it was: one sector of
        // a listing, where two are free.
        await chooseToWrite('count.lst', Buffer.from(count));
        assert.equal((await write('COUNT.BAS')).failed, false);
        const after = nativeImage(image, bytes, [[['-tokenize', ...detect, 'count.lst', `${image}:COUNT.BAS`], { 'count.lst': count }]]);
        assert.ok((await savedImage(image)).equals(after.image), `${image}: the refused write left nothing behind`);
      }
    });

  test('from a static host the image writer\'s module is fetched as it is, once a program is written', async () => {
    const server = await serveSite();
    const hosted = await openPage(`${server.origin}/`);
    try {
      await shown(hosted, async () => (await hosted.$('#source')).uploadFile(file('DISK.ATR', blank)));
      await shown(hosted, async () => (await hosted.$('#write-file')).uploadFile(file('lander.bas', lander)));
      const paths = () => [...new Set(hosted.requests.filter((url) => url.startsWith(server.origin))
        .map((url) => new URL(url).pathname))].filter((p) => p.startsWith('/listomat-writer')).sort();
      assert.deepEqual(paths(), []);
      assert.equal((await shown(hosted, () => hosted.click('#write-go'))).failed, false);
      assert.deepEqual(paths(), ['/listomat-writer.js', '/listomat-writer.wasm']);
      const native = nativeImage('DISK.ATR', blank, [[['-put', 'DISK.ATR', 'lander.bas'], { 'lander.bas': lander }]]);
      assert.deepEqual((await directoryTable(hosted)).programs, [['LANDER.BAS', String(lander.length), 'Atari Basic']]);
      downloaded.forget('DISK.ATR');
      await shown(hosted, () => hosted.click('#save-image'));
      assert.ok((await downloaded('DISK.ATR')).equals(native.image), 'the image of listomat -put');
    } finally {
      await hosted.close();
      server.close();
    }
  });
});
