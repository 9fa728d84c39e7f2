// The page: a chosen or dropped file goes through window.listomat.run with
// the options the controls give, and the run's listing, messages and exit
// status are shown.
(function () {
  'use strict';

  // Larger than any program or disk image.
  const MAX_FILE = 16 * 1024 * 1024;
  const $ = (id) => document.getElementById(id);
  const source = $('source');
  const dialect = $('dialect');
  const shortOutput = $('short');
  const listForm = $('list');
  const saveText = $('save-text');
  const saveAtari = $('save-atari');
  const statusLine = $('status');
  const directory = $('directory');
  const listing = $('listing');
  const messages = $('messages');

  // Options this build of the tool knows, from asking it.
  const known = new Set();
  // The file on show: its name and bytes, and for a disk image the program
  // chosen from its directory.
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
    if (!known.has('-list')) {
      listForm.disabled = true;
      listForm.parentElement.title = 'This build of the tool has no -list option';
    }
  }

  // The name a file gets in the run's folder: its own, with no folder part
  // and no image separator.
  function runName(name) {
    const safe = name.replace(/[/\\:]/g, '_');
    return safe === '' || safe === '.' || safe === '..' ? 'program' : safe;
  }

  function dialectArgs() {
    const args = [];
    if (dialect.value) args.push(dialect.value);
    if (listForm.checked && known.has('-list')) args.push('-list');
    return args;
  }

  function run(args) {
    // A name that begins with "-" would be taken for an option.
    const path = current.file.startsWith('-') ? './' + current.file : current.file;
    const sourceArg = current.program ? path + ':' + current.program : path;
    return listomat.run([...args, sourceArg], { [current.file]: current.bytes });
  }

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

  async function showListing() {
    const what = current.program || current.file;
    const args = dialectArgs();
    if (shortOutput.checked) args.push('-short');
    if (displayForm()) args.push(displayForm());
    try {
      const start = performance.now();
      const result = await run(args);
      showResult(result, what, performance.now() - start);
      saveText.disabled = saveAtari.disabled = false;
    } catch (error) {
      showFailure(what + ': the lister stopped with an internal error: ' + error.message);
    }
  }

  // The directory as the tool describes it, a button a file, in the
  // columns of its own view.
  function showDirectory(entries) {
    const list = directory.querySelector('ul');
    list.replaceChildren();
    const pathWidth = Math.max(0, ...entries.map((e) => e.path.length));
    const sizeWidth = Math.max(1, ...entries.map((e) => String(e.size).length));
    for (const entry of entries) {
      const path = entry.path;
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = path.padEnd(pathWidth) + '  ' + String(entry.size).padStart(sizeWidth) +
        (entry.basic ? '  ' + (entry.dialect || 'BASIC?') : '') + (entry.remarks ? '  ' + entry.remarks : '');
      button.dataset.path = path;
      if (entry.basic) button.classList.add('program');
      button.addEventListener('click', () => {
        for (const other of list.querySelectorAll('button')) other.removeAttribute('aria-current');
        button.setAttribute('aria-current', 'true');
        current.program = path;
        showListing();
      });
      const item = document.createElement('li');
      item.appendChild(button);
      list.appendChild(item);
    }
    directory.hidden = false;
  }

  async function openImage(source) {
    try {
      const start = performance.now();
      const result = await run([]);
      if (source.readable && result.status === 0) {
        showDirectory(source.entries);
        showMessages(result.stderr);
        showNote(listing, 'Choose a program from the disk image.');
        setStatus(current.file + ': disk image read (' +
          (performance.now() - start).toFixed(1) + ' ms); choose a program.', false);
      } else {
        showResult(result, current.file, performance.now() - start);
      }
    } catch (error) {
      showFailure(current.file + ': the lister stopped with an internal error: ' + error.message);
    }
  }

  async function openFile(file) {
    directory.hidden = true;
    saveText.disabled = saveAtari.disabled = true;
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
    let source;
    try {
      source = (await listomat.describe(name, { [name]: bytes })).source;
    } catch (error) {
      showFailure(file.name + ': the lister stopped with an internal error: ' + error.message);
      return;
    }
    current = { file: name, bytes, image: source.kind === 'image', program: null };
    if (current.image) await openImage(source);
    else await showListing();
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

  saveText.addEventListener('click', () => {
    const args = dialectArgs();
    if (shortOutput.checked) args.push('-short');
    if (known.has('-utf8')) args.push('-utf8');
    save(args, '.txt', 'text/plain;charset=utf-8');
  });
  saveAtari.addEventListener('click', () => save([...dialectArgs(), '-atari'], '.lst', 'application/octet-stream'));

  for (const control of [dialect, shortOutput, listForm]) {
    control.addEventListener('change', () => {
      if (current && (current.program || !current.image)) showListing();
    });
  }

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
