// window.listomat: the tool's own core, compiled to WebAssembly, run on an
// in-memory file system.
//
//   listomat.run(args, files, { writer }) -> Promise<{status, damaged, stoppedAtHeader, stdout, stderr, outputs}>
//
// args is the argument list as on the command line (without the program
// name); files maps relative names to Uint8Arrays, written into a fresh
// working folder before the run. stdout and stderr are the bytes the run
// wrote there, outputs the files it created or changed, by name; damaged
// says whether the run reported damage, stoppedAtHeader whether a failed
// check of the program's header stopped it (-salvage lists what it holds).
// With writer set the run is made by the core that also writes disk images
// (-put, -tokenize into IMAGE:PATH, ...): a larger one, loaded the first
// time it is asked for, so that the page does not wait for it.
(function () {
  'use strict';

  const WORK = '/job';
  // Read while this script runs: the module's bytes lie beside it.
  const here = document.currentScript ? document.currentScript.src : location.href;

  // Bytes written to one standard stream, one at a time.
  class ByteSink {
    constructor() {
      this.bytes = new Uint8Array(4096);
      this.length = 0;
    }
    push(value) {
      if (this.length === this.bytes.length) {
        const larger = new Uint8Array(this.bytes.length * 2);
        larger.set(this.bytes);
        this.bytes = larger;
      }
      this.bytes[this.length++] = value;
    }
    take() {
      const taken = this.bytes.slice(0, this.length);
      this.length = 0;
      return taken;
    }
  }

  // Where each core's parts lie: its loader function (the first core's is
  // in this script, the writer's in a script of its own), its module, and
  // the script that holds the module for a page opened from disk.
  const CORES = {
    lister: { loader: 'createListomatCore', wasm: 'listomat.wasm', embedded: 'listomatWasm' },
    writer: {
      loader: 'createListomatWriter', script: 'listomat-writer.js', wasm: 'listomat-writer.wasm',
      embedded: 'listomatWriterWasm',
    },
  };
  for (const parts of Object.values(CORES)) {
    Object.assign(parts, { stdout: new ByteSink(), stderr: new ByteSink(), bytes: null, module: null });
  }

  function loadScript(name) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = new URL(name, here).href;
      script.onload = resolve;
      script.onerror = () => reject(new Error('Could not load ' + name));
      document.head.appendChild(script);
    });
  }

  // Chromium refuses fetch() of a file:// URL, so a page opened from disk
  // takes the module from a script that holds it gzipped, in base85
  // (web/build.sh).
  function loadWasm(parts) {
    if (!parts.bytes) {
      const embedded = () => loadEmbeddedWasm(parts);
      parts.bytes = location.protocol === 'file:'
        ? embedded()
        : fetch(new URL(parts.wasm, here))
          .then((response) => {
            if (!response.ok) throw new Error(parts.wasm + ': HTTP ' + response.status);
            return response.arrayBuffer();
          })
          .then((buffer) => new Uint8Array(buffer), embedded);
      parts.bytes.catch(() => { parts.bytes = null; });
    }
    return parts.bytes;
  }

  // Base85 as Python's base64.b85encode writes it: five characters for four
  // bytes, big-endian, a short last group filled with the highest digit. A
  // sixth less to load than base64.
  const BASE85 = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%&()*+-;<=>?@^_`{|}~';

  function fromBase85(text) {
    const digit = new Uint8Array(128);
    for (let i = 0; i < BASE85.length; i++) digit[BASE85.charCodeAt(i)] = i;
    const rest = text.length % 5;
    const bytes = new Uint8Array(Math.floor(text.length / 5) * 4 + (rest ? rest - 1 : 0));
    for (let from = 0, at = 0; from < text.length; from += 5) {
      let value = 0;
      for (let i = from; i < from + 5; i++) value = value * 85 + (i < text.length ? digit[text.charCodeAt(i)] : 84);
      for (let shift = 24; shift >= 0 && at < bytes.length; shift -= 8) bytes[at++] = (value >>> shift) & 0xff;
    }
    return bytes;
  }

  // The module lies there gzipped, less than half its bytes to load, and
  // the browser's own DecompressionStream inflates it.
  async function loadEmbeddedWasm(parts) {
    await loadScript(parts.wasm + '.js');
    const packed = fromBase85(window[parts.embedded]);
    delete window[parts.embedded];
    const inflated = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Uint8Array(await new Response(inflated).arrayBuffer());
  }

  // A module that stopped in the middle of a run is dropped, and the next
  // run starts a new one.
  function instance(parts) {
    if (!parts.module) {
      const loader = parts.script && !window[parts.loader] ? loadScript(parts.script) : Promise.resolve();
      parts.module = Promise.all([loadWasm(parts), loader]).then(([bytes]) => window[parts.loader]({
        wasmBinary: bytes,
        stdin: () => null,
        stdout: (value) => parts.stdout.push(value),
        stderr: (value) => parts.stderr.push(value),
      }));
      parts.module.catch(() => { parts.module = null; });
    }
    return parts.module;
  }

  function checkName(name) {
    const parts = name.split('/');
    if (name === '' || name.includes('\0') || parts.some((p) => p === '' || p === '.' || p === '..')) {
      throw new TypeError('listomat.run: file names must be relative paths: ' + JSON.stringify(name));
    }
  }

  function removeTree(FS, path) {
    for (const entry of FS.readdir(path)) {
      if (entry === '.' || entry === '..') continue;
      const inner = path + '/' + entry;
      if (FS.isDir(FS.lstat(inner).mode)) {
        removeTree(FS, inner);
        FS.rmdir(inner);
      } else {
        FS.unlink(inner);
      }
    }
  }

  function writeInputs(FS, files) {
    for (const [name, bytes] of Object.entries(files)) {
      checkName(name);
      if (!(bytes instanceof Uint8Array)) {
        throw new TypeError('listomat.run: the contents of ' + name + ' must be a Uint8Array');
      }
      const parts = name.split('/');
      let folder = WORK;
      for (const part of parts.slice(0, -1)) {
        folder += '/' + part;
        if (!FS.analyzePath(folder).exists) FS.mkdir(folder);
      }
      FS.writeFile(WORK + '/' + name, bytes);
    }
  }

  // The working folder, emptied and holding the files alone.
  function freshFolder(FS, files) {
    if (FS.analyzePath(WORK).exists) removeTree(FS, WORK);
    else FS.mkdir(WORK);
    FS.chdir(WORK);
    writeInputs(FS, files);
  }

  function sameBytes(a, b) {
    if (!b || a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  function collectOutputs(FS, files, folder = WORK, prefix = '', outputs = {}) {
    for (const entry of FS.readdir(folder)) {
      if (entry === '.' || entry === '..') continue;
      const path = folder + '/' + entry;
      const name = prefix + entry;
      const mode = FS.lstat(path).mode;
      if (FS.isDir(mode)) {
        collectOutputs(FS, files, path, name + '/', outputs);
      } else if (FS.isFile(mode)) {
        const bytes = FS.readFile(path);
        if (!sameBytes(bytes, files[name])) outputs[name] = bytes;
      }
    }
    return outputs;
  }

  // The arguments as one block of zero-ended UTF-8 strings.
  function packArguments(args) {
    const encoder = new TextEncoder();
    const parts = args.map((a) => encoder.encode(a));
    const block = new Uint8Array(parts.reduce((sum, p) => sum + p.length + 1, 0));
    let at = 0;
    for (const part of parts) {
      block.set(part, at);
      at += part.length + 1;
    }
    return block;
  }

  async function run(args, files = {}, { writer = false } = {}) {
    if (!Array.isArray(args) || args.some((a) => typeof a !== 'string' || a.includes('\0'))) {
      throw new TypeError('listomat.run: args must be an array of strings');
    }
    const parts = writer ? CORES.writer : CORES.lister;
    const { stdout, stderr } = parts;
    const module = await instance(parts);
    const FS = module.FS;
    freshFolder(FS, files);

    const block = packArguments(['listomat', ...args]);
    // The block, then two ints of the outcome on a 4-byte boundary.
    const address = module._malloc(block.length + 12);
    const outcomeAt = (address + block.length + 3) & ~3;
    module.HEAPU8.set(block, address);
    module.HEAPU8.fill(0, outcomeAt, outcomeAt + 8);
    stdout.take();
    stderr.take();
    let status;
    let damaged = false;
    let stoppedAtHeader = false;
    try {
      status = module._listomat_run(address, args.length + 1, outcomeAt);
      damaged = module.HEAP32[outcomeAt >> 2] !== 0;
      stoppedAtHeader = module.HEAP32[(outcomeAt >> 2) + 1] !== 0;
    } catch (error) {
      parts.module = null;
      if (error && error.name === 'ExitStatus') {
        status = error.status;
      } else {
        stdout.take();
        stderr.take();
        throw error;
      }
    }
    if (parts.module) module._free(address);
    return {
      status,
      damaged,
      stoppedAtHeader,
      stdout: stdout.take(),
      stderr: stderr.take(),
      outputs: collectOutputs(FS, files),
    };
  }

  window.listomat = {
    run,
    // Resolves once the module is loaded and ready to run.
    ready: () => instance(CORES.lister).then(() => true),
  };
})();
