// A ZIP archive whose files are stored as they are, not compressed:
// listings are small, every unzip tool reads such an archive, and the
// writer stays a page of code.
//
//   listomatPage.storedZip([[name, bytes], ...], date) -> Uint8Array
(function () {
  'use strict';

  let crcTable = null;

  function crc32(bytes) {
    if (!crcTable) {
      crcTable = new Uint32Array(256);
      for (let n = 0; n < 256; n++) {
        let c = n;
        for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        crcTable[n] = c >>> 0;
      }
    }
    let crc = 0xffffffff;
    for (const byte of bytes) crc = crcTable[(crc ^ byte) & 0xff] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
  }

  // The date and time as MS-DOS writes them: local time, two-second steps,
  // from 1980.
  function dosTime(date) {
    const year = Math.max(date.getFullYear(), 1980);
    return {
      time: (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1),
      day: ((year - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate(),
    };
  }

  function storedZip(files, date = new Date()) {
    const encoder = new TextEncoder();
    const { time, day } = dosTime(date);
    const entries = files.map(([name, bytes]) => ({ name: encoder.encode(name), bytes, crc: crc32(bytes), at: 0 }));
    const size = entries.reduce((sum, e) => sum + 30 + e.name.length + e.bytes.length + 46 + e.name.length, 22);
    const out = new Uint8Array(size);
    const view = new DataView(out.buffer);
    let at = 0;
    const u16 = (value) => { view.setUint16(at, value, true); at += 2; };
    const u32 = (value) => { view.setUint32(at, value, true); at += 4; };
    const put = (bytes) => { out.set(bytes, at); at += bytes.length; };
    // Version 2.0, names in UTF-8 (flag bit 11), method 0 (stored).
    const common = (e) => {
      u16(20); u16(0x0800); u16(0); u16(time); u16(day);
      u32(e.crc); u32(e.bytes.length); u32(e.bytes.length); u16(e.name.length); u16(0);
    };
    for (const e of entries) {
      e.at = at;
      u32(0x04034b50);
      common(e);
      put(e.name);
      put(e.bytes);
    }
    const directory = at;
    for (const e of entries) {
      u32(0x02014b50);
      u16(20);
      common(e);
      // No comment, disk 0, no attributes, then where its header lies.
      u16(0); u16(0); u16(0); u32(0); u32(e.at);
      put(e.name);
    }
    const directorySize = at - directory;
    u32(0x06054b50);
    u16(0); u16(0); u16(entries.length); u16(entries.length);
    u32(directorySize); u32(directory); u16(0);
    return out;
  }

  window.listomatPage = Object.assign(window.listomatPage || {}, { storedZip });
})();
