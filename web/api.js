// window.listomat: the tool's own core, compiled to WebAssembly, run on an
// in-memory file system.
//
//   listomat.run(args, files) -> Promise<{status, damaged, stoppedAtHeader, stdout, stderr, outputs}>
//
// args is the argument list as on the command line (without the program
// name); files maps relative names to Uint8Arrays, written into a fresh
// working folder before the run. stdout and stderr are the bytes the run
// wrote there, outputs the files it created or changed, by name; damaged
// says whether the run reported damage, stoppedAtHeader whether a failed
// check of the program's header stopped it (-salvage lists what it holds).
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

  const stdout = new ByteSink();
  const stderr = new ByteSink();
  let wasmBytes = null;
  let core = null;

  // Chromium refuses fetch() of a file:// URL, so a page opened from disk
  // takes the module from a script that holds it in base85 (web/build.sh).
  function loadWasm() {
    if (!wasmBytes) {
      wasmBytes = location.protocol === 'file:'
        ? loadEmbeddedWasm()
        : fetch(new URL('listomat.wasm', here))
          .then((response) => {
            if (!response.ok) throw new Error('listomat.wasm: HTTP ' + response.status);
            return response.arrayBuffer();
          })
          .then((buffer) => new Uint8Array(buffer), loadEmbeddedWasm);
      wasmBytes.catch(() => { wasmBytes = null; });
    }
    return wasmBytes;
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

  function loadEmbeddedWasm() {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = new URL('listomat.wasm.js', here).href;
      script.onload = () => {
        const bytes = fromBase85(window.listomatWasm);
        delete window.listomatWasm;
        resolve(bytes);
      };
      script.onerror = () => reject(new Error('Could not load listomat.wasm.js'));
      document.head.appendChild(script);
    });
  }

  // A module that stopped in the middle of a run is dropped, and the next
  // run starts a new one.
  function instance() {
    if (!core) {
      core = loadWasm().then((bytes) => createListomatCore({
        wasmBinary: bytes,
        stdin: () => null,
        stdout: (value) => stdout.push(value),
        stderr: (value) => stderr.push(value),
      }));
      core.catch(() => { core = null; });
    }
    return core;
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

  async function run(args, files = {}) {
    if (!Array.isArray(args) || args.some((a) => typeof a !== 'string' || a.includes('\0'))) {
      throw new TypeError('listomat.run: args must be an array of strings');
    }
    const module = await instance();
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
      core = null;
      if (error && error.name === 'ExitStatus') {
        status = error.status;
      } else {
        stdout.take();
        stderr.take();
        throw error;
      }
    }
    if (core) module._free(address);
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
    ready: () => instance().then(() => true),
  };
})();
