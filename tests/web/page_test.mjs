// The web page in headless Chromium, opened from disk: listomat.run gives
// byte for byte what the native tool gives for the same arguments, and the
// page shows it. Options the native tool does not know yet are probed and
// their checks skipped, saying which.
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
import { after, before, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.env.LISTOMAT_SITE || path.join(repo, 'build-web/site'));
const tool = path.resolve(process.env.LISTOMAT_TOOL || path.join(repo, 'build/listomat'));
const corpus = path.join(repo, '../shared/corpus');
const images = path.join(repo, '../shared/atr');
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

// The newest source the site is built from, so that a site left from older
// sources is not compared with a newer native tool.
function newestSource(folder = repo, depth = 0) {
  let newest = 0;
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const inner = path.join(folder, entry.name);
    if (entry.isDirectory()) {
      const skipped = entry.name.startsWith('.') || entry.name === 'node_modules' ||
        (depth === 0 && (entry.name.startsWith('build') || ['tests', 'bench', 'fuzz', 'doc', 'examples'].includes(entry.name)));
      if (!skipped) newest = Math.max(newest, newestSource(inner, depth + 1));
    } else if (/\.(cc|h|js|html|css)$|^CMakeLists\.txt$/.test(entry.name)) {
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
const known = new Set(['-auto', '-utf8', '-ansi', '-list'].filter(nativeKnows));
const missing = (option) => (known.has(option) ? false : `${option} is not in the native tool yet`);
for (const option of ['-auto', '-utf8', '-ansi', '-list']) {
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
    return { status: r.status, stdout: encode(r.stdout), stderr: encode(r.stderr), outputs };
  }, args, encoded);
  const bytes = (text) => Buffer.from(text, 'base64');
  return {
    status: result.status,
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
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.ready || document.getElementById('status').classList.contains('failed'));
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

test('the wasm and the script fit in 400 KB', () => {
  const size = (name) => fs.statSync(path.join(site, name)).size;
  const script = size('listomat.js');
  const fromHost = script + size('listomat.wasm');
  const fromDisk = script + size('listomat.wasm.js');
  console.log(`Sizes: listomat.js ${script} bytes, listomat.wasm ${size('listomat.wasm')}, ` +
    `listomat.wasm.js ${size('listomat.wasm.js')}; from a host ${fromHost}, from disk ${fromDisk}`);
  assert.ok(fromHost <= 400000, `${fromHost} bytes from a host`);
  assert.ok(fromDisk <= 400000, `${fromDisk} bytes from disk`);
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

// The lines of the listing the page shows for these options: the native
// tool's output in the page's display form.
function nativeShownLines(args, files, source = Object.keys(files)[0]) {
  const r = runNative([...args, ...(displayForm ? [displayForm] : []), source], files);
  return r.stdout.toString(displayForm ? 'utf8' : 'latin1').split('\n');
}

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
    assert.equal(await ui.$eval('#messages', (m) => m.textContent),
      runNative([...d, '-short', ...(displayForm ? [displayForm] : []), row.file], files).stderr.toString());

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

    await shown(ui, () => ui.click('#short'));
    await assertListingShows(ui, nativeShownLines(d, files));
    await shown(ui, () => ui.click('#short'));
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

  test('damage stands out; a failed run shows its message and exit status', async () => {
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
    assert.ok(status.failed && status.text.includes(`exit status ${failed.status}`), status.text);
    assert.equal(await ui.$eval('#messages', (m) => m.textContent), failed.stderr.toString());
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

  test('an image shows its directory; a program chosen from it is listed', { skip: noImages || noImageReading }, async () => {
    const image = imageSamples[0];
    const files = { [image]: imageBytes(image) };
    const d = known.has('-auto') ? ['-auto'] : [];
    if (!known.has('-auto')) await ui.select('#dialect', '');
    await choose(ui, path.join(images, 'files', image));
    const entries = await ui.$$eval('#directory button', (all) => all.map((b) => b.textContent));
    const directory = runNative([image], files).stdout.toString().split('\n').filter((l) => l.trim());
    assert.deepEqual(entries, directory);
    // Chosen with the keyboard alone.
    const program = await ui.$('#directory button.program');
    assert.ok(program, 'a program is marked in the directory');
    await program.focus();
    await shown(ui, () => ui.keyboard.press('Enter'));
    const programPath = await program.evaluate((b) => b.dataset.path);
    await assertListingShows(ui, nativeShownLines([...d, '-short'], files, `${image}:${programPath}`));
  });

  test('the keyboard reaches every control; dark scheme; a phone\'s width', async () => {
    fs.writeFileSync(path.join(scratch, 'KEYS.BAS'), programBytes(samples[0]));
    await chooseProgram(ui, path.join(scratch, 'KEYS.BAS'), pageDialect(samples[0]));
    await ui.focus('body');
    const reached = new Set();
    for (let i = 0; i < 15; i++) {
      await ui.keyboard.press('Tab');
      reached.add(await ui.evaluate(() => document.activeElement.id));
    }
    for (const id of ['source', 'dialect', 'short', 'save-text', 'save-atari', 'listing', 'messages']) {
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

test('from a static host the page loads listomat.wasm itself', { skip: noCorpus }, async () => {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
  const server = http.createServer((request, response) => {
    const pathname = new URL(request.url, 'http://localhost').pathname;
    const file = path.join(site, pathname === '/' ? 'index.html' : path.normalize(decodeURIComponent(pathname)));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  try {
    const hosted = await openPage(`${origin}/`);
    const row = samples[0];
    await assertSameAsNative(hosted, [...dialectOption(row), '-short', row.file], { [row.file]: programBytes(row) });
    const paths = hosted.requests.map((url) => (url.startsWith(origin) ? new URL(url).pathname : url));
    assert.deepEqual([...new Set(paths)].sort(), ['/', '/listomat.css', '/listomat.js', '/listomat.wasm']);
    await hosted.close();
  } finally {
    server.close();
  }
});
