// The page: a chosen or dropped file goes through window.listomat.run with
// the options the controls give, and the run's listing, messages and exit
// status are shown. A disk image's directory, as listomat.describe gives
// it, is a table to choose a program from.
(function () {
  'use strict';

  // Larger than any program or disk image.
  const MAX_FILE = 16 * 1024 * 1024;
  // The listing's font (web/make_font.py), beside this script.
  const FONT = 'Listomat ATASCII';
  const here = document.currentScript ? document.currentScript.src : location.href;
  const $ = (id) => document.getElementById(id);
  const source = $('source');
  const dialect = $('dialect');
  const shortOutput = $('short');
  const listForm = $('list');
  const salvage = $('salvage');
  const copyText = $('copy');
  const saveText = $('save-text');
  const saveAtari = $('save-atari');
  const statusLine = $('status');
  const directory = $('directory');
  const programsBody = $('programs');
  const othersBody = $('others');
  const toggleOthers = $('toggle-others');
  const listingPane = $('listing-pane');
  const offer = $('offer');
  const offerSalvage = $('offer-salvage');
  const listing = $('listing');
  const messages = $('messages');
  const explain = $('explain');

  // Options this build of the tool knows, from asking it.
  const known = new Set();
  // The file on show: its name and bytes, whether it is a disk image, and
  // the path and kind of what is listed: the file itself, or the entry
  // chosen from the image's directory. basic is what describe says of it
  // (null for an image's own directory view).
  let current = null;

  // Every outcome ends here; the count tells a script that watches the page
  // when a run has been shown.
  function setStatus(text, failed) {
    statusLine.textContent = text;
    statusLine.classList.toggle('failed', !!failed);
    statusLine.dataset.shown = String(Number(statusLine.dataset.shown || 0) + 1);
  }

  // The options, as the tool itself gives them.
  async function learnOptions() {
    for (const option of (await listomat.describe()).options) known.add(option);
    if (!known.has('-auto')) {
      dialect.querySelector('option[value="-auto"]').remove();
    }
    for (const [box, option] of [[listForm, '-list'], [salvage, '-salvage']]) {
      if (!known.has(option)) {
        box.disabled = true;
        box.parentElement.title = 'This build of the tool has no ' + option + ' option';
      }
    }
  }

  // A page opened from disk may not fetch the font file, and takes the font
  // from a script that holds it in base64, as it does the module.
  function fontFromScript() {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = new URL('listomat-atascii.js', here).href;
      script.onload = () => {
        const bytes = Uint8Array.from(atob(window.listomatFont), (c) => c.charCodeAt(0));
        delete window.listomatFont;
        resolve(new FontFace(FONT, bytes.buffer));
      };
      script.onerror = () => reject(new Error('Could not load listomat-atascii.js'));
      document.head.appendChild(script);
    });
  }

  async function loadFont() {
    let face = null;
    if (location.protocol !== 'file:') {
      const url = new URL('listomat-atascii.woff', here).href;
      face = await new FontFace(FONT, 'url("' + url + '") format("woff")').load().catch(() => null);
    }
    if (!face) face = await (await fontFromScript()).load();
    document.fonts.add(face);
  }

  // The name a file gets in the run's folder: its own, with no folder part
  // and no image separator.
  function runName(name) {
    const safe = name.replace(/[/\\:]/g, '_');
    return safe === '' || safe === '.' || safe === '..' ? 'program' : safe;
  }

  const salvaging = () => salvage.checked && known.has('-salvage');

  function optionArgs() {
    const args = [];
    if (dialect.value) args.push(dialect.value);
    if (listForm.checked && known.has('-list')) args.push('-list');
    if (salvaging()) args.push('-salvage');
    return args;
  }

  // A listing in the given text form (or the raw one), full or short as
  // the page is set.
  function textArgs(form) {
    const args = optionArgs();
    if (shortOutput.checked) args.push('-short');
    if (form) args.push(form);
    return args;
  }

  function run(args) {
    // A name that begins with "-" would be taken for an option.
    const path = current.file.startsWith('-') ? './' + current.file : current.file;
    const sourceArg = current.program ? path + ':' + current.program : path;
    return listomat.run([...args, sourceArg], { [current.file]: current.bytes });
  }

  const describe = () => listomat.describe(current.file, { [current.file]: current.bytes }, salvaging())
    .then((described) => described.source);

  // Inverse runs in the -ansi form are marked ESC[7m ... ESC[27m, in the
  // -utf8 form "{inv}" ... "{inv}"; without either the raw listing has bit 7
  // set on inverse bytes, and is shown with those bytes reversed.
  const displayForm = () => (known.has('-ansi') ? '-ansi' : known.has('-utf8') ? '-utf8' : null);

  function rawAsAnsi(bytes) {
    let text = '';
    let inverse = false;
    for (const byte of bytes) {
      if ((byte >= 0x80) !== inverse) {
        inverse = !inverse;
        text += inverse ? '\x1b[7m' : '\x1b[27m';
      }
      const code = byte & 0x7f;
      text += byte === 0x0a ? '\n' : code < 0x20 || code === 0x7f ? '\ufffd' : String.fromCharCode(code);
    }
    return text;
  }

  // The reports the decoders write into the listing where a line or a
  // statement is damaged, to the end of the line.
  const DAMAGE = /\*\*\*(Line|Command|Unexpected) .*$|^Dupped varname: .*$/;

  function span(className, text) {
    const element = document.createElement('span');
    element.className = className;
    element.textContent = text;
    return element;
  }

  function renderListing(bytes, form) {
    const text = form ? new TextDecoder().decode(bytes) : rawAsAnsi(bytes);
    const marker = form === '-utf8' ? /(\{inv\})/ : /(\x1b\[7m|\x1b\[27m)/;
    const fragment = document.createDocumentFragment();
    text.split('\n').forEach((line, index) => {
      if (index) fragment.appendChild(document.createTextNode('\n'));
      const damageAt = line.search(DAMAGE);
      let inverse = false;
      for (const piece of (damageAt < 0 ? line : line.slice(0, damageAt)).split(marker)) {
        if (piece === '{inv}') inverse = !inverse;
        else if (piece === '\x1b[7m') inverse = true;
        else if (piece === '\x1b[27m') inverse = false;
        else if (piece) fragment.appendChild(inverse ? span('inv', piece) : document.createTextNode(piece));
      }
      if (damageAt >= 0) fragment.appendChild(span('damage', line.slice(damageAt)));
    });
    return fragment;
  }

  function showNote(element, text) {
    const note = document.createElement('span');
    note.className = 'note';
    note.textContent = text;
    element.replaceChildren(note);
  }

  // After the banner (up to its empty line), every message but the last
  // word of a good run and the detected dialect reports a problem.
  function showMessages(bytes) {
    if (!bytes.length) {
      showNote(messages, 'None.');
      return;
    }
    const fragment = document.createDocumentFragment();
    let inBanner = true;
    new TextDecoder().decode(bytes).split('\n').forEach((line, index) => {
      if (index) fragment.appendChild(document.createTextNode('\n'));
      const problem = !inBanner && line && line !== 'Done!' && !line.startsWith('Dialect: ');
      if (line === '') inBanner = false;
      if (line) fragment.appendChild(problem ? span('damage', line) : document.createTextNode(line));
    });
    messages.replaceChildren(fragment);
  }

  function showFailure(text) {
    showNote(listing, 'No listing.');
    messages.textContent = text;
    setStatus(text, true);
  }

  function setListingButtons(enabled) {
    saveText.disabled = saveAtari.disabled = !enabled;
    copyText.disabled = !enabled || !known.has('-utf8');
  }

  function showResult(result, what, milliseconds) {
    showMessages(result.stderr);
    if (result.stdout.length) listing.replaceChildren(renderListing(result.stdout, displayForm()));
    else showNote(listing, 'The run wrote no listing: see the messages.');
    listing.scrollTop = 0;
    const time = ' (' + milliseconds.toFixed(1) + ' ms)';
    if (result.status === 0 && result.damaged) setStatus(what + ' listed, with damage reported' + time + '.', false);
    else if (result.status === 0) setStatus(what + ' listed' + time + '.', false);
    else setStatus(what + ': the run failed with exit status ' + result.status + time + '.', true);
  }

  // Brought up when it starts below the fold (or above the window), as
  // after a choice from a long directory.
  function revealListing() {
    const top = listingPane.getBoundingClientRect().top;
    if (top < 0 || top > window.innerHeight / 2) listingPane.scrollIntoView({ block: 'start' });
  }

  async function showListing(reveal = false) {
    const what = current.program || current.file;
    offer.hidden = true;
    explain.hidden = true;
    try {
      const start = performance.now();
      const result = await run(textArgs(displayForm()));
      showResult(result, what, performance.now() - start);
      setListingButtons(result.status === 0);
      // A program whose header check failed may still hold lines.
      offer.hidden = !(result.stoppedAtHeader && current.basic !== false && known.has('-salvage') && !salvaging());
      if (current.basic === false) {
        explain.textContent = what + ' is not a BASIC program: it does not begin the way a program saved ' +
          'with SAVE does, so there are no program lines in it to list. It may be machine code, data, or a ' +
          'listing saved as text with LIST, which a text editor shows as it is.';
        explain.hidden = false;
      }
    } catch (error) {
      setListingButtons(false);
      showFailure(what + ': the lister stopped with an internal error: ' + error.message);
    }
    if (reveal) revealListing();
  }

  // The directory: BASIC programs first, the other files behind a toggle.

  function setOthersShown(shown) {
    othersBody.hidden = !shown;
    toggleOthers.setAttribute('aria-expanded', String(shown));
    const count = othersBody.rows.length;
    toggleOthers.textContent = shown ? 'Hide the other files'
      : 'Show ' + (count === 1 ? 'the other file' : 'the ' + count + ' other files');
  }

  function markCurrent() {
    for (const button of directory.querySelectorAll('button[data-path]')) {
      if (button.dataset.path === current.program) button.setAttribute('aria-current', 'true');
      else button.removeAttribute('aria-current');
    }
  }

  function removeWarning() {
    const warning = $('warning');
    if (warning) warning.remove();
  }

  function listEntry(entry) {
    removeWarning();
    current.program = entry.path;
    current.basic = entry.basic;
    markCurrent();
    return showListing(true);
  }

  // Before a file that is not a BASIC program is listed, a row under it
  // says so and asks.
  function warn(entry, row, button) {
    removeWarning();
    const warning = document.createElement('tr');
    warning.id = 'warning';
    warning.className = 'warning';
    const cell = document.createElement('td');
    cell.colSpan = 4;
    const text = document.createElement('p');
    text.setAttribute('role', 'alert');
    text.textContent = entry.path + ' is not a BASIC program: what the lister makes of it is likely to be noise.';
    const go = document.createElement('button');
    go.type = 'button';
    go.id = 'warning-list';
    go.textContent = 'List it anyway';
    go.addEventListener('click', () => listEntry(entry));
    const cancel = document.createElement('button');
    cancel.type = 'button';
    cancel.id = 'warning-cancel';
    cancel.textContent = 'Cancel';
    cancel.addEventListener('click', () => {
      removeWarning();
      button.focus();
      setStatus(entry.path + ' was not listed.', false);
    });
    cell.append(text, go, cancel);
    warning.appendChild(cell);
    row.after(warning);
    go.focus();
    setStatus(entry.path + ' is not a BASIC program: list it anyway?', false);
  }

  function cell(content, className) {
    const element = document.createElement('td');
    if (className) element.className = className;
    if (typeof content === 'string') element.textContent = content;
    else element.appendChild(content);
    return element;
  }

  function entryRow(entry) {
    const row = document.createElement('tr');
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = entry.path;
    button.dataset.path = entry.path;
    button.addEventListener('click', () => (entry.basic ? listEntry(entry) : warn(entry, row, button)));
    row.append(cell(button), cell(String(entry.size), 'size'),
      cell(entry.basic ? entry.dialect || 'not detected' : ''), cell(entry.remarks, 'remarks'));
    return row;
  }

  // The programs of the directory, in its order.
  function showDirectory(entries) {
    const programs = entries.filter((e) => e.basic);
    const others = entries.filter((e) => !e.basic);
    programsBody.replaceChildren(...programs.map(entryRow));
    if (!programs.length) {
      const row = document.createElement('tr');
      const note = cell('No BASIC program on this disk image.', 'note');
      note.colSpan = 4;
      row.appendChild(note);
      programsBody.appendChild(row);
    }
    const shown = !othersBody.hidden;
    othersBody.replaceChildren(...others.map(entryRow));
    toggleOthers.hidden = !others.length;
    setOthersShown(shown && others.length > 0);
    directory.hidden = false;
    markCurrent();
    return programs;
  }

  async function openImage(described) {
    try {
      const start = performance.now();
      const result = await run(salvaging() ? ['-salvage'] : []);
      if (!described.readable || result.status !== 0) {
        showResult(result, current.file, performance.now() - start);
        return;
      }
      const programs = showDirectory(described.entries);
      // The only program is what the user came for.
      if (programs.length === 1) {
        await listEntry(programs[0]);
        return;
      }
      showMessages(result.stderr);
      showNote(listing, programs.length ? 'Choose a program from the disk image.' : 'No program to list.');
      setStatus(current.file + ': disk image read (' + (performance.now() - start).toFixed(1) + ' ms); ' +
        (programs.length ? 'choose a program.' : 'it holds no BASIC program.'), false);
    } catch (error) {
      showFailure(current.file + ': the lister stopped with an internal error: ' + error.message);
    }
  }

  async function openFile(file) {
    directory.hidden = true;
    othersBody.hidden = true;
    offer.hidden = true;
    explain.hidden = true;
    setListingButtons(false);
    current = null;
    if (file.size > MAX_FILE) {
      showFailure(file.name + ' is ' + file.size + ' bytes, larger than any program or disk image (' +
        MAX_FILE + ' bytes at most); it was not read.');
      return;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      showFailure(file.name + ' could not be read: ' + error.message);
      return;
    }
    const name = runName(file.name);
    current = { file: name, bytes, image: false, program: null, basic: null };
    let described;
    try {
      described = await describe();
    } catch (error) {
      current = null;
      showFailure(file.name + ': the lister stopped with an internal error: ' + error.message);
      return;
    }
    current.image = described.kind === 'image';
    if (current.image) {
      await openImage(described);
    } else {
      current.basic = described.basic;
      await showListing();
    }
  }

  // -salvage changes what the directory says of damaged files too.
  async function applySalvage() {
    if (!current) return;
    if (current.image) {
      let described;
      try {
        described = await describe();
      } catch (error) {
        showFailure(current.file + ': the lister stopped with an internal error: ' + error.message);
        return;
      }
      if (described.readable) {
        showDirectory(described.entries);
        const entry = described.entries.find((e) => e.path === current.program);
        if (entry) current.basic = entry.basic;
      }
      if (!current.program) return;
    }
    await showListing();
  }

  function download(bytes, name, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  async function save(args, extension, type) {
    if (!current) return;
    const base = (current.program || current.file).split('/').pop().replace(/\.[^.]*$/, '');
    try {
      const result = await run(args);
      if (result.status !== 0 || !result.stdout.length) {
        showResult(result, 'Saving', 0);
        return;
      }
      const name = (base || 'listing') + extension;
      download(result.stdout, name, type);
      setStatus('Saved as ' + name + '.', false);
    } catch (error) {
      showFailure('Saving stopped with an internal error: ' + error.message);
    }
  }

  // Where the clipboard API is not offered (a page from a plain http host),
  // the text is selected in a field of its own and copied the older way.
  async function writeClipboard(text) {
    if (navigator.clipboard && window.isSecureContext) {
      try {
        await navigator.clipboard.writeText(text);
        return;
      } catch (error) {
        // Refused: the older way may still be allowed.
      }
    }
    const field = document.createElement('textarea');
    field.className = 'copy-source';
    field.readOnly = true;
    field.value = text;
    document.body.appendChild(field);
    field.select();
    const copied = document.execCommand('copy');
    field.remove();
    copyText.focus();
    if (!copied) throw new Error('the browser did not allow it');
  }

  copyText.addEventListener('click', async () => {
    if (!current) return;
    try {
      const result = await run(textArgs('-utf8'));
      if (result.status !== 0 || !result.stdout.length) {
        showResult(result, 'Copying', 0);
        return;
      }
      const text = new TextDecoder().decode(result.stdout);
      await writeClipboard(text);
      const lines = text.split('\n').length - (text.endsWith('\n') ? 1 : 0);
      setStatus('Copied the listing as UTF-8 text (' + lines + (lines === 1 ? ' line).' : ' lines).'), false);
    } catch (error) {
      setStatus('The listing could not be copied: ' + error.message + '.', true);
    }
  });

  saveText.addEventListener('click', () => save(textArgs(known.has('-utf8') ? '-utf8' : null), '.txt',
    'text/plain;charset=utf-8'));
  saveAtari.addEventListener('click', () => save([...optionArgs(), '-atari'], '.lst', 'application/octet-stream'));

  for (const control of [dialect, shortOutput, listForm]) {
    control.addEventListener('change', () => {
      if (current && (current.program || !current.image)) showListing();
    });
  }
  salvage.addEventListener('change', applySalvage);
  offerSalvage.addEventListener('click', async () => {
    salvage.checked = true;
    await applySalvage();
    listing.focus({ preventScroll: true });
  });
  toggleOthers.addEventListener('click', () => setOthersShown(othersBody.hidden));

  // Emptied as the file dialog opens, so that choosing the same file again
  // is a change too, and lists it again.
  source.addEventListener('click', () => {
    source.value = '';
  });
  source.addEventListener('change', () => {
    if (source.files.length) openFile(source.files[0]);
  });

  // Dropping a file anywhere on the page opens it.
  let dragDepth = 0;
  document.addEventListener('dragenter', (event) => {
    event.preventDefault();
    dragDepth++;
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', () => {
    if (--dragDepth <= 0) document.body.classList.remove('dragging');
  });
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    dragDepth = 0;
    document.body.classList.remove('dragging');
    if (event.dataTransfer.files.length) openFile(event.dataTransfer.files[0]);
  });

  // Until it loads, listings are shown in the system's monospace fonts.
  loadFont().then(() => {
    document.body.dataset.font = 'loaded';
  }, (error) => {
    document.body.dataset.font = 'failed';
    console.warn('The listing font could not be loaded: ' + error.message);
  });

  listomat.ready()
    .then(learnOptions)
    .then(() => {
      document.body.dataset.ready = 'true';
      setStatus('Ready: choose a program or a disk image.', false);
      showNote(listing, 'No file chosen yet.');
      showNote(messages, 'None.');
    })
    .catch((error) => showFailure('The lister could not be loaded: ' + error.message));
})();
