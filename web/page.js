// The page: a chosen or dropped file goes through window.listomat.run with
// the options the controls give, and the run's listing and messages are
// shown. A disk image's directory is a table to choose a program from; a
// listing saved as text, or a program typed in, is tokenized back into a
// program file to save, or written into the image open, which is then
// saved changed. What a run says is read in results.js alone.
(function () {
  'use strict';

  // Larger than any program or disk image.
  const MAX_FILE = 16 * 1024 * 1024;
  // The listing's font (web/make_font.py), beside this script.
  const FONT = 'Listomat ATASCII';
  const here = document.currentScript ? document.currentScript.src : location.href;
  const { readRun, storedZip, keepSettings } = window.listomatPage;
  const $ = (id) => document.getElementById(id);
  const source = $('source');
  const dialect = $('dialect');
  const variables = $('variables');
  const listForm = $('list');
  const salvage = $('salvage');
  const verbose = $('verbose');
  const noInverse = $('noinverse');
  const wrap = $('wrap');
  const textSize = $('size');
  const programText = $('program-text');
  const programName = $('program-name');
  const tokenizeText = $('tokenize-text');
  const chosen = $('chosen');
  const chosenFiles = $('chosen-files');
  const copyText = $('copy');
  const saveText = $('save-text');
  const saveAtari = $('save-atari');
  const saveProgram = $('save-program');
  const listProgram = $('list-program');
  const saveZip = $('save-zip');
  const statusLine = $('status');
  const directory = $('directory');
  const programsBody = $('programs');
  const othersBody = $('others');
  const toggleOthers = $('toggle-others');
  const listingPane = $('listing-pane');
  const listingTitle = $('listing-title');
  const offer = $('offer');
  const offerSalvage = $('offer-salvage');
  const suggest = $('suggest');
  const suggestText = $('suggest-text');
  const suggestDialect = $('suggest-dialect');
  const listing = $('listing');
  const messages = $('messages');
  const explain = $('explain');
  const aboutText = $('about-text');
  const directoryTitle = $('directory-title');
  const writePanel = $('write');
  const writeTitle = $('write-title');
  const writeWhat = $('write-what');
  const writeFile = $('write-file');
  const writeName = $('write-name');
  const writeGo = $('write-go');
  const saveImage = $('save-image');

  const settings = keepSettings([dialect, variables, listForm, salvage, verbose, noInverse, wrap, textSize]);

  // Options this build of the tool knows, from asking it.
  const known = new Set();
  // What is on show: the file's name and bytes and its kind ("program",
  // "image" or "text"); for an image the path of the entry listed; whether
  // it is a BASIC program; for a text its form, its lines and the program
  // made of it.
  let current = null;
  // Counts the choices, so that a file read slowly does not replace a
  // later one.
  let choice = 0;
  // The disk image open (the `current` it was opened as): its directory
  // stays shown, whatever else is opened, until another image is, and
  // programs are written into it. What is to be written next: the program
  // made last on the page, or a file chosen for it.
  let image = null;
  let toWrite = null;

  // Every outcome ends here; the count tells a script that watches the page
  // when a run has been shown.
  function setStatus(text, failed) {
    statusLine.textContent = text;
    statusLine.classList.toggle('failed', !!failed);
    statusLine.dataset.shown = String(Number(statusLine.dataset.shown || 0) + 1);
  }

  // What is under way, before its outcome.
  function setProgress(text) {
    statusLine.textContent = text;
    statusLine.classList.remove('failed');
  }

  // The options, as the tool itself gives them with its usage, and its
  // banner for About.
  async function learnOptions() {
    const usage = readRun(await listomat.run(['-json', '-help']));
    for (const option of usage.options) known.add(option);
    aboutText.textContent = usage.banner.join('\n');
    if (!known.has('-auto')) {
      const detect = dialect.querySelector('option[value="-auto"]');
      const wasChosen = dialect.value === '-auto';
      detect.remove();
      if (wasChosen) dialect.value = '';
    }
    for (const [box, option] of [[listForm, '-list'], [salvage, '-salvage'], [verbose, '-verbose'],
      [noInverse, '-noinverse'], [variables, '-short']]) {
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
  const switched = (box, option) => (box.checked && known.has(option) ? [option] : []);

  function optionArgs() {
    const args = [];
    if (dialect.value) args.push(dialect.value);
    return [...args, ...switched(listForm, '-list'), ...(salvaging() ? ['-salvage'] : []),
      ...switched(verbose, '-verbose'), ...switched(noInverse, '-noinverse')];
  }

  // A listing in the given text form (or the raw one), with the variable
  // table or without, as the page is set.
  function textArgs(form) {
    const args = optionArgs();
    if (!variables.checked) args.push('-short');
    if (form) args.push(form);
    return args;
  }

  // A name that begins with "-" would be taken for an option.
  const pathArg = (name) => (name.startsWith('-') ? './' + name : name);

  function run(args) {
    const path = pathArg(current.file);
    const sourceArg = current.program ? path + ':' + current.program : path;
    return listomat.run([...args, sourceArg], { [current.file]: current.bytes });
  }

  // What the file is: a program (and whether a BASIC one), a disk image
  // with its directory, or neither.
  const describe = async () => readRun(await listomat.run(['-json', ...(salvaging() ? ['-salvage'] : []),
    pathArg(current.file)], { [current.file]: current.bytes }));

  // Inverse runs in the -ansi form are marked ESC[7m ... ESC[27m, in the
  // -utf8 form "{inv}" ... "{inv}"; without either the raw listing has bit 7
  // set on inverse bytes, and is shown with those bytes reversed.
  const displayForm = () => (known.has('-ansi') ? '-ansi' : known.has('-utf8') ? '-utf8' : null);

  // Atari bytes as the -ansi form marks them, `end` ending each line (a
  // carriage return before a line feed dropped).
  function bytesAsAnsi(bytes, end = 0x0a) {
    let text = '';
    let inverse = false;
    bytes.forEach((byte, i) => {
      if (byte === 0x0d && end === 0x0a && bytes[i + 1] === 0x0a) return;
      if (byte === end) {
        text += inverse ? '\x1b[27m\n' : '\n';
        inverse = false;
        return;
      }
      if ((byte >= 0x80) !== inverse) {
        inverse = !inverse;
        text += inverse ? '\x1b[7m' : '\x1b[27m';
      }
      const code = byte & 0x7f;
      text += code < 0x20 || code === 0x7f ? '\ufffd' : String.fromCharCode(code);
    });
    return text;
  }

  // The reports the decoders write into the listing where a line or a
  // statement is damaged, to the end of the line.
  const DAMAGE = /\*\*\*(Line|Command|Unexpected) .*$|^Dupped varname: .*$/;
  const INVERSE = /(\{inv\}|\x1b\[7m|\x1b\[27m)/;

  function span(className, text) {
    const element = document.createElement('span');
    element.className = className;
    element.textContent = text;
    return element;
  }

  // One line of text with its inverse runs; `unknown` matches the
  // placeholders of unknown tokens, which stand out.
  function lineContent(line, form, unknown) {
    const fragment = document.createDocumentFragment();
    const damageAt = line.search(DAMAGE);
    let inverse = false;
    for (const piece of (damageAt < 0 ? line : line.slice(0, damageAt)).split(INVERSE)) {
      if (piece === '{inv}' && form === '-utf8') inverse = !inverse;
      else if (piece === '\x1b[7m' && form !== '-utf8') inverse = true;
      else if (piece === '\x1b[27m' && form !== '-utf8') inverse = false;
      else {
        (unknown ? piece.split(unknown) : [piece]).forEach((part, i) => {
          const className = [i % 2 ? 'unknown' : '', inverse ? 'inv' : ''].join(' ').trim();
          if (part) fragment.appendChild(className ? span(className, part) : document.createTextNode(part));
        });
      }
    }
    if (damageAt >= 0) fragment.appendChild(span('damage', line.slice(damageAt)));
    return fragment;
  }

  // Each line in a span of its own (id prefix and its number from 0), so
  // that a message can lead to it.
  function renderRows(rows, form, prefix, unknown) {
    const fragment = document.createDocumentFragment();
    rows.forEach((row, index) => {
      if (index) fragment.appendChild(document.createTextNode('\n'));
      const line = document.createElement('span');
      line.id = prefix + index;
      line.className = 'row';
      line.appendChild(lineContent(row, form, unknown));
      fragment.appendChild(line);
    });
    return fragment;
  }

  function showNote(element, text) {
    const note = document.createElement('span');
    note.className = 'note';
    note.textContent = text;
    element.replaceChildren(note);
  }

  function goTo(event, target) {
    event.preventDefault();
    const row = $(target);
    if (!row) return;
    for (const marked of listing.querySelectorAll('.target')) marked.classList.remove('target');
    row.classList.add('target');
    row.scrollIntoView({ block: 'nearest' });
    listing.focus({ preventScroll: true });
  }

  function link(text, target, className) {
    const a = document.createElement('a');
    a.href = '#' + target;
    a.textContent = text;
    if (className) a.className = className;
    a.addEventListener('click', (event) => goTo(event, target));
    return a;
  }

  // The run's messages; the tool's own words stand in .said,
  // a problem's marked, and a message that names a line leads to it.
  function showMessages(read) {
    if (!read.messages.length) {
      showNote(messages, 'None.');
      return;
    }
    const fragment = document.createDocumentFragment();
    read.messages.forEach((message, index) => {
      if (index) fragment.appendChild(document.createTextNode('\n'));
      const problem = message.severity === 'error' || message.severity === 'warning';
      const className = 'said' + (problem ? ' damage' : '');
      if (message.textRow !== undefined && $('text-row-' + message.textRow)) {
        fragment.appendChild(link(message.text, 'text-row-' + message.textRow, className));
      } else if (message.row !== undefined) {
        fragment.append(link('Line ' + message.line, 'listing-row-' + message.row, 'where'), ': ',
          span(className, message.text));
      } else {
        fragment.appendChild(span(className, message.text));
      }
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

  function setTitle() {
    if (!current) listingTitle.textContent = 'Listing';
    else if (current.typed) listingTitle.textContent = 'The program typed in';
    else if (current.kind === 'text') listingTitle.textContent = current.name + ': a program as text';
    else if (current.program) listingTitle.textContent = current.program + ' on ' + current.name;
    else listingTitle.textContent = current.name;
  }

  // The outcome of a listing, in a user's words.
  function listedWords(read, what, milliseconds) {
    const time = ' (' + milliseconds.toFixed(1) + ' ms)';
    if (read.outcome === 'listed' && read.damaged) {
      return what + ' listed' + time + '; it holds damaged or unknown parts, marked in the listing.';
    }
    if (read.outcome === 'listed') return what + ' listed' + time + '.';
    if (current.bytes.length === 0 && !current.program) return what + ' is empty: there is nothing in it to list.';
    if (current.basic === false) return what + ' is not a BASIC program, so it was not listed.';
    if (read.outcome === 'refused') {
      return what + ' was not listed: the file is cut short, or its header does not add up.';
    }
    return what + ' could not be listed: the messages say why.';
  }

  // A listing run's text, and the JSON document of the same run.
  function showResult(result, facts, what, milliseconds) {
    const form = displayForm();
    const text = form ? new TextDecoder().decode(result.stdout) : bytesAsAnsi(result.stdout);
    const read = readRun(facts, { listing: text });
    const marks = [...new Set(read.messages.filter((m) => m.placeholder).map((m) => m.placeholder))];
    if (read.damaged) marks.push('EXTEND\\?[0-9A-F]{2}');
    const unknown = marks.length ? new RegExp('(' + marks.join('|') + ')') : null;
    if (result.stdout.length) listing.replaceChildren(renderRows(text.split('\n'), form || '-ansi', 'listing-row-', unknown));
    else showNote(listing, 'The run wrote no listing: see the messages.');
    showMessages(read);
    listing.scrollTop = 0;
    setStatus(listedWords(read, what, milliseconds), read.outcome !== 'listed');
    return read;
  }

  // Brought up when it starts below the fold (or above the window), as
  // after a choice from a long directory.
  // By whole pixels: scrolled to a fraction of one, its top would stand a
  // little above the window.
  function revealListing() {
    const top = listingPane.getBoundingClientRect().top;
    if (top < 0 || top > window.innerHeight / 2) window.scrollBy(0, Math.floor(top));
  }

  const dialectName = (option) => [...dialect.options].find((o) => o.value === option)?.textContent || option;

  // Where another dialect lists the program without the damage met, or
  // the dialect was chosen by hand and detection finds another that lists
  // it without damage, the page says so and offers it.
  async function offerDialect(read) {
    const chosen = dialect.value;
    const detected = read.detected;
    let found = read.damaged && read.suggested && read.suggested.option !== chosen ? read.suggested : null;
    if (!found && chosen !== '-auto' && detected && detected.option !== chosen) {
      const trial = readRun(await run(['-json', detected.option, ...(salvaging() ? ['-salvage'] : [])].filter(Boolean)));
      if (trial.outcome === 'listed' && !trial.damaged) found = detected;
    }
    if (!found) return;
    const name = dialectName(found.option);
    suggestText.textContent = detected && found.option === detected.option
      ? 'Detection finds ' + name + ' for this program, and it lists without damage in it' +
        (read.damaged ? '.' : ': a listing that looks right in another dialect may still be wrong.')
      : 'The program lists without damage in ' + name + '.';
    suggestDialect.textContent = 'List it as ' + name;
    suggestDialect.dataset.option = found.option;
    suggest.hidden = false;
  }

  function clearOffers() {
    offer.hidden = true;
    suggest.hidden = true;
    explain.hidden = true;
  }

  async function showListing(reveal = false) {
    const what = current.program || current.name;
    clearOffers();
    setProgramButtons(null);
    setTitle();
    try {
      const start = performance.now();
      const result = await run(textArgs(displayForm()));
      const facts = await run(['-json', ...optionArgs()]);
      const read = showResult(result, facts, what, performance.now() - start);
      setListingButtons(read.outcome === 'listed');
      // A program whose header check failed may still hold lines.
      offer.hidden = !(read.outcome === 'refused' && current.basic !== false && known.has('-salvage') && !salvaging());
      if (current.bytes.length === 0 && !current.program) {
        explain.textContent = what + ' is empty: it holds no bytes at all, so there is nothing to list.';
        explain.hidden = false;
      } else if (current.basic === false) {
        explain.textContent = what + ' is not a BASIC program: it does not begin the way a program saved ' +
          'with SAVE does, so there are no program lines in it to list. It may be machine code or data.';
        explain.hidden = false;
      } else if (read.outcome === 'listed') {
        await offerDialect(read);
      }
    } catch (error) {
      setListingButtons(false);
      showFailure(what + ': the lister stopped with an internal error: ' + error.message);
    }
    if (reveal) {
      revealListing();
      listing.focus({ preventScroll: true });
    }
  }

  // Text: a listing saved as text, recognised by its numbered lines.

  const countOf = (bytes, value) => bytes.reduce((n, b) => n + (b === value), 0);

  // The lines of a text as its form splits them: at 0x9B for an Atari text
  // file, else at line feeds, a carriage return before one dropped.
  function textRows(bytes, form) {
    if (form === '-atari') return bytesAsAnsi(bytes, 0x9b).split('\n');
    const text = form === '-utf8' ? new TextDecoder().decode(bytes).replace(/^\ufeff/, '') : bytesAsAnsi(bytes, 0x0a);
    return text.split('\n').map((row) => row.replace(/\r$/, ''));
  }

  // The text form of a listing: "-atari" (lines ended by 0x9B), "-utf8"
  // (UTF-8 with pictures, {inv} marks or escape codes), "" (Atari bytes,
  // line feeds), or null for what is no listing.
  function textForm(bytes) {
    if (!bytes.length || bytes.includes(0)) return null;
    let form = '';
    if (countOf(bytes, 0x9b) > countOf(bytes, 0x0a)) {
      form = '-atari';
    } else {
      let text = null;
      try {
        text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
      } catch (error) {
        // Atari bytes above 0x7F: the plain form.
      }
      if (text !== null && (/[^\x00-\x7f]/.test(text) || text.includes('{inv}') || text.includes('\x1b['))) form = '-utf8';
    }
    const rows = textRows(bytes, form);
    const numbered = rows.filter((r) => /^ *\d+ *[^\d\s]/.test(r)).length;
    const written = rows.filter((r) => r.trim()).length;
    return numbered && (numbered * 4 >= written || rows[0].startsWith('Listomat v')) ? form : null;
  }

  const EXTENSIONS = { '': 'bas', '-tbs': 'tbs', '-bxl': 'bxl', '-bxe': 'bxe' };

  // The program's name: the text's, with the extension of the dialect in
  // the letter case of the name.
  function programNameFor(name, option) {
    const base = name.replace(/\.[^.]*$/, '') || 'PROGRAM';
    const extension = EXTENSIONS[option] || 'bas';
    return base + '.' + (/[a-z]/.test(base) ? extension : extension.toUpperCase());
  }

  // The arguments that tokenize a text in `form` into `target`, which the
  // text's name `textName` must not be.
  const tokenizeArgs = (option, form, textName, target) => ['-json', '-tokenize', ...(option ? [option] : []),
    ...(form ? [form] : []), pathArg(textName), target];

  function tokenizeRun(option, form, programName) {
    const textName = current.file === programName ? current.file + '.txt' : current.file;
    return listomat.run(tokenizeArgs(option, form, textName, pathArg(programName)), { [textName]: current.bytes });
  }

  function setProgramButtons(made) {
    saveProgram.hidden = listProgram.hidden = !made;
    if (made) saveProgram.textContent = 'Save the program as ' + made.name;
  }

  // The text shown with its lines, tokenized with the dialect control; a
  // detected dialect names the file with its extension.
  async function showTokenized() {
    clearOffers();
    setListingButtons(false);
    setTitle();
    const what = current.typed ? 'The text typed' : current.name;
    try {
      const option = dialect.value;
      let name = programNameFor(current.file, option === '-auto' ? '' : option);
      let result = await tokenizeRun(option, current.form, name);
      let read = readRun(result);
      if (option === '-auto' && read.detected && programNameFor(current.file, read.detected.option) !== name) {
        name = programNameFor(current.file, read.detected.option);
        result = await tokenizeRun(option, current.form, name);
        read = readRun(result);
      }
      listing.replaceChildren(renderRows(current.rows, current.form === '-utf8' ? '-utf8' : '-ansi', 'text-row-', null));
      showMessages(read);
      const bytes = result.outputs[name];
      current.made = bytes ? { name, bytes } : null;
      setProgramButtons(current.made);
      if (bytes) {
        offerToWrite({ name, label: name + ', the program made on the page', file: current.file, bytes: current.bytes,
          form: current.form, option });
      }
      if (read.outcome === 'tokenized') {
        setStatus(what + ' made into ' + name + ' (' + bytes.length + ' bytes), ready to save.', false);
      } else if (read.outcome === 'tokenized-with-errors') {
        setStatus(what + ' made into ' + name + ', with ' + read.reported + (read.reported === 1 ? ' line' : ' lines') +
          ' reported: the messages lead to each.', true);
      } else {
        setStatus(what + ': no program could be made of it; the messages say why.', true);
      }
      if (read.outcome !== 'tokenized' && option !== '-auto' && known.has('-auto')) {
        const trial = readRun(await tokenizeRun('-auto', current.form, name));
        if (trial.outcome === 'tokenized' && trial.detected && trial.detected.option !== option) {
          suggestText.textContent = 'Every line tokenizes as ' + dialectName(trial.detected.option) + '.';
          suggestDialect.textContent = 'Make it as ' + dialectName(trial.detected.option);
          suggestDialect.dataset.option = trial.detected.option;
          suggest.hidden = false;
        }
      }
    } catch (error) {
      setProgramButtons(null);
      showFailure(what + ': the tokenizer stopped with an internal error: ' + error.message);
    }
  }

  function openText(name, bytes, form, typed) {
    directory.hidden = !image;
    current = { name, file: runName(name), bytes, kind: 'text', form, rows: textRows(bytes, form), typed, made: null };
    return showTokenized();
  }

  tokenizeText.addEventListener('click', async () => {
    if (!(await ready.then(() => true, () => false))) return;
    const bytes = new TextEncoder().encode(programText.value);
    const base = runName(programName.value.trim()).replace(/\.[^.]*$/, '') || 'PROGRAM';
    const form = /[^\x00-\x7f]/.test(programText.value) || programText.value.includes('{inv}') ||
      programText.value.includes('\x1b[') ? '-utf8' : '';
    choice++;
    if (!programText.value.trim()) {
      setStatus('Type or paste a program first: numbered lines, as LIST shows them.', true);
      return;
    }
    await openText(base + '.txt', bytes, form, true);
  });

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
      if (current && button.dataset.path === current.program) button.setAttribute('aria-current', 'true');
      else button.removeAttribute('aria-current');
    }
  }

  function removeWarning() {
    const warning = $('warning');
    if (warning) warning.remove();
  }

  function listEntry(entry) {
    removeWarning();
    if (image) current = image;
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
      cell(entry.basic ? (entry.detected ? entry.detected.name : 'not detected') : ''), cell(entry.remarks, 'remarks'));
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
    saveZip.hidden = !programs.length || !known.has('-batch');
    directoryTitle.textContent = 'On ' + current.name;
    directory.hidden = false;
    markCurrent();
    return programs;
  }

  async function openImage(described) {
    try {
      const start = performance.now();
      if (!described.readable || described.status !== 0) {
        const salvaged = salvaging() ? ['-salvage'] : [];
        showResult(await run(salvaged), await run(['-json', ...salvaged]), current.name, performance.now() - start);
        return;
      }
      const programs = showDirectory(described.entries);
      openForWriting(current);
      // The only program is what the user came for.
      if (programs.length === 1) {
        await listEntry(programs[0]);
        return;
      }
      showMessages(described);
      showNote(listing, programs.length ? 'Choose a program from the disk image.' : 'No program to list.');
      setStatus(current.name + ': disk image read (' + (performance.now() - start).toFixed(1) + ' ms); ' +
        (programs.length ? 'choose a program.' : 'it holds no BASIC program.'), false);
    } catch (error) {
      showFailure(current.name + ': the lister stopped with an internal error: ' + error.message);
    }
  }

  function resetView() {
    directory.hidden = !image;
    clearOffers();
    setListingButtons(false);
    setProgramButtons(null);
    current = null;
  }

  // The lister's options are learnt before anything is listed.
  const ready = listomat.ready().then(learnOptions);

  async function openBytes(name, bytes) {
    resetView();
    current = { name, file: runName(name), bytes, kind: 'program', program: null, basic: null };
    let described;
    try {
      described = await describe();
    } catch (error) {
      current = null;
      showFailure(name + ': the lister stopped with an internal error: ' + error.message);
      return;
    }
    const form = described.source.kind === 'program' && !described.source.basic ? textForm(bytes) : null;
    if (form !== null) {
      await openText(name, bytes, form, false);
    } else if (described.source.kind === 'image') {
      current.kind = 'image';
      openForWriting(null);
      directory.hidden = othersBody.hidden = true;
      setTitle();
      await openImage(described);
    } else {
      current.basic = described.source.basic;
      await showListing();
    }
  }

  async function openFile(file) {
    const mine = ++choice;
    resetView();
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
    if (!document.body.dataset.ready) setProgress(file.name + ' is listed as soon as the lister has loaded.');
    try {
      await ready;
    } catch (error) {
      return;
    }
    if (mine === choice) await openBytes(file.name, bytes);
  }

  // Several files: each has a button of its own, the first is opened.
  function openFiles(files) {
    const list = [...files];
    if (!list.length) return;
    chosen.hidden = list.length < 2;
    const buttons = list.map((file) => {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = file.name;
      button.addEventListener('click', async () => {
        for (const other of chosenFiles.querySelectorAll('button')) other.removeAttribute('aria-current');
        button.setAttribute('aria-current', 'true');
        await openFile(file);
        listing.focus({ preventScroll: true });
      });
      item.appendChild(button);
      return item;
    });
    chosenFiles.replaceChildren(...buttons);
    if (list.length > 1) buttons[0].firstChild.setAttribute('aria-current', 'true');
    openFile(list[0]);
  }

  // -salvage changes what the directory says of damaged files too.
  async function applySalvage() {
    if (!current || current.kind === 'text') return;
    if (current.kind === 'image') {
      let described;
      try {
        described = await describe();
      } catch (error) {
        showFailure(current.name + ': the lister stopped with an internal error: ' + error.message);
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
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], { type }));
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  const baseName = (name) => name.split('/').pop().replace(/\.[^.]*$/, '');

  async function save(args, extension, type) {
    if (!current) return;
    try {
      const result = await run(args);
      if (result.status !== 0 || !result.stdout.length) {
        setStatus((current.program || current.name) + ' could not be listed to save it.', true);
        return;
      }
      const name = (baseName(current.program || current.name) || 'listing') + extension;
      download(result.stdout, name, type);
      setStatus('Saved as ' + name + '.', false);
    } catch (error) {
      showFailure('Saving stopped with an internal error: ' + error.message);
    }
  }

  // Every program of the image, listed by the tool's own batch run as the
  // page is set, with the batch's index, in one ZIP.
  saveZip.addEventListener('click', async () => {
    if (!image) return;
    const folder = 'listings';
    try {
      const args = ['-batch', ...textArgs(known.has('-utf8') ? '-utf8' : null), folder, pathArg(image.file)];
      const result = await listomat.run(args, { [image.file]: image.bytes });
      const files = Object.entries(result.outputs)
        .filter(([name]) => name.startsWith(folder + '/'))
        .map(([name, bytes]) => [name.slice(folder.length + 1), bytes])
        .sort(([a], [b]) => (a === 'index.tsv' ? -1 : b === 'index.tsv' ? 1 : a < b ? -1 : a > b ? 1 : 0));
      if (!files.length) {
        showMessages(readRun(result));
        setStatus('The listings could not be made: the messages say why.', true);
        return;
      }
      const name = (baseName(image.name) || 'image') + '-listings.zip';
      download(storedZip(files), name, 'application/zip');
      const count = files.length - 1;
      setStatus('Saved the listings of ' + count + (count === 1 ? ' program' : ' programs') + ', with their index, as ' +
        name + (result.status === 0 ? '.' : '; some could not be listed, as index.tsv says.'), result.status !== 0);
    } catch (error) {
      showFailure('Saving the listings stopped with an internal error: ' + error.message);
    }
  });

  // Writing into the image open: the tool's own commands, in the core that
  // has them (loaded the first time a program is written), the image
  // replaced by what they made only where they succeeded.

  // `opened` is the image whose directory was read, or null.
  function openForWriting(opened) {
    image = opened;
    writePanel.hidden = !image;
    saveImage.hidden = true;
    if (image) writeTitle.textContent = 'Write into ' + image.name;
  }

  // A name DOS takes, made of a file's: capitals and digits, a letter
  // first, eight of them at most and three after a period.
  function dosName(name) {
    const last = name.split(/[/\\:]/).pop().toUpperCase();
    const dot = last.lastIndexOf('.');
    const keep = (text, length) => text.replace(/[^A-Z0-9]/g, '').slice(0, length);
    const base = keep((dot < 0 ? last : last.slice(0, dot)).replace(/^[^A-Z]+/, ''), 8) || 'PROGRAM';
    const extension = dot < 0 ? '' : keep(last.slice(dot + 1), 3);
    return extension ? base + '.' + extension : base;
  }

  // `what` is {name, label, file, bytes}, and for a text to tokenize its
  // form and the dialect option it is made with (`option`, or the control's
  // at the time of writing where that is undefined).
  function offerToWrite(what) {
    toWrite = what;
    writeWhat.textContent = 'To write: ' + what.label + '.';
    writeName.value = dosName(what.name);
    writeGo.disabled = false;
  }

  // A text is tokenized into the image, any other file put in as it is;
  // `inner` is the path on the disk, a MyDOS folder before its name.
  function writeRun(what, inner) {
    const files = { [image.file]: image.bytes };
    if (what.form === undefined) {
      // -put names the file in the image by the host file's name, which
      // here is the name given, in a folder of its own where the image
      // has that name.
      const slash = inner.lastIndexOf('/');
      const name = inner.slice(slash + 1);
      const hostName = name === image.file ? 'put/' + name : name;
      files[hostName] = what.bytes;
      return listomat.run(['-put', pathArg(image.file) + (slash < 0 ? '' : ':' + inner.slice(0, slash)),
        pathArg(hostName)], files, { writer: true });
    }
    const textName = what.file === image.file ? what.file + '.txt' : what.file;
    files[textName] = what.bytes;
    const option = what.option === undefined ? dialect.value : what.option;
    return listomat.run(tokenizeArgs(option, what.form, textName, pathArg(image.file) + ':' + inner), files,
      { writer: true });
  }

  async function writeIntoImage() {
    const target = image;
    const what = toWrite;
    const inner = writeName.value.trim();
    if (!target || !what) return;
    const name = inner.slice(inner.lastIndexOf('/') + 1);
    if (!name || name === '.' || name === '..') {
      setStatus('Give the name the file is to have on the disk.', true);
      writeName.focus();
      return;
    }
    setProgress('Writing ' + inner + ' into ' + target.name + '\u2026');
    // One write at a time, each on the bytes the one before left.
    const mine = choice;
    writeGo.disabled = true;
    let result;
    try {
      result = await writeRun(what, inner);
    } catch (error) {
      showFailure(inner + ' could not be written: the image writer stopped with an internal error: ' + error.message);
      return;
    } finally {
      writeGo.disabled = false;
    }
    if (image !== target) return;
    const read = readRun(result);
    if (result.status !== 0) {
      showMessages(read);
      setStatus(inner + ' was not written into ' + target.name + ', which is as it was: the messages say why.', true);
      return;
    }
    target.bytes = result.outputs[target.file] || target.bytes;
    saveImage.hidden = false;
    saveImage.textContent = 'Save the changed image as ' + target.name;
    // The image's own view, from the changed bytes, unless another file
    // was opened meanwhile.
    if (mine !== choice) return;
    resetView();
    current = target;
    current.program = null;
    current.basic = null;
    setTitle();
    try {
      const described = await describe();
      if (described.readable) showDirectory(described.entries);
    } catch (error) {
      showFailure(target.name + ': the lister stopped with an internal error: ' + error.message);
      return;
    }
    showNote(listing, 'Choose a program from the disk image.');
    showMessages(read);
    setStatus(inner + ' written into ' + target.name + '; the directory shows the disk as it is now. ' +
      'Save the changed image to keep it.', false);
    const written = [...directory.querySelectorAll('button[data-path]')].find((b) => b.dataset.path === inner.toUpperCase());
    if (written) written.focus();
  }

  writeGo.addEventListener('click', writeIntoImage);
  writeName.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && !writeGo.disabled) writeIntoImage();
  });

  writeFile.addEventListener('click', () => {
    writeFile.value = '';
  });
  writeFile.addEventListener('change', async () => {
    const file = writeFile.files[0];
    if (!file) return;
    if (file.size > MAX_FILE) {
      setStatus(file.name + ' is larger than any disk (' + file.size + ' bytes); it was not read.', true);
      return;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      setStatus(file.name + ' could not be read: ' + error.message, true);
      return;
    }
    const form = textForm(bytes);
    const inRun = runName(file.name);
    if (form === null) {
      offerToWrite({ name: file.name, label: file.name + ', the file chosen, as it is', file: inRun, bytes });
    } else {
      offerToWrite({ name: programNameFor(file.name, EXTENSIONS[dialect.value] ? dialect.value : ''),
        label: file.name + ', a listing, made into a program in the dialect chosen', file: inRun, bytes, form });
    }
    setStatus(file.name + ' chosen: write it into ' + (image ? image.name : 'the image') + ' under the name on the disk.',
      false);
  });

  saveImage.addEventListener('click', () => {
    if (!image) return;
    download(image.bytes, image.name, 'application/octet-stream');
    setStatus('Saved the changed image as ' + image.name + '.', false);
  });

  saveProgram.addEventListener('click', () => {
    if (!current || !current.made) return;
    download(current.made.bytes, current.made.name, 'application/octet-stream');
    setStatus('Saved as ' + current.made.name + '.', false);
  });

  listProgram.addEventListener('click', async () => {
    if (!current || !current.made) return;
    await openBytes(current.made.name, current.made.bytes);
    listing.focus({ preventScroll: true });
  });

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
        setStatus((current.program || current.name) + ' could not be listed to copy it.', true);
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

  // The display: wrapped or not, and its text size.
  function applyDisplay() {
    listing.classList.toggle('wrap', wrap.checked);
    listing.style.setProperty('--listing-size', textSize.value + 'rem');
  }
  applyDisplay();

  function relist() {
    if (!current || !document.body.dataset.ready) return;
    if (current.kind === 'text') showTokenized();
    else if (current.program || current.kind !== 'image') showListing();
  }

  dialect.addEventListener('change', relist);
  for (const control of [variables, listForm, verbose, noInverse]) {
    control.addEventListener('change', () => {
      if (!current || current.kind !== 'text') relist();
    });
  }
  for (const control of [dialect, variables, listForm, salvage, verbose, noInverse, wrap, textSize]) {
    control.addEventListener('change', settings.save);
  }
  for (const control of [wrap, textSize]) control.addEventListener('change', applyDisplay);
  salvage.addEventListener('change', applySalvage);
  offerSalvage.addEventListener('click', async () => {
    salvage.checked = true;
    settings.save();
    await applySalvage();
    listing.focus({ preventScroll: true });
  });
  suggestDialect.addEventListener('click', async () => {
    dialect.value = suggestDialect.dataset.option;
    settings.save();
    if (current.kind === 'text') await showTokenized();
    else await showListing();
    listing.focus({ preventScroll: true });
  });
  toggleOthers.addEventListener('click', () => setOthersShown(othersBody.hidden));

  // Emptied as the file dialog opens, so that choosing the same file again
  // is a change too, and lists it again.
  source.addEventListener('click', () => {
    source.value = '';
  });
  source.addEventListener('change', () => openFiles(source.files));

  // Dropping files anywhere on the page opens them.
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
    openFiles(event.dataTransfer.files);
  });

  // Until it loads, listings are shown in the system's monospace fonts.
  loadFont().then(() => {
    document.body.dataset.font = 'loaded';
  }, (error) => {
    document.body.dataset.font = 'failed';
    console.warn('The listing font could not be loaded: ' + error.message);
  });

  // A file chosen while this script was still on its way is listed too.
  if (source.files.length) openFiles(source.files);

  ready.then(() => {
    document.body.dataset.ready = 'true';
    document.body.dataset.readyAt = performance.now().toFixed(1);
    if (choice) return;
    setStatus('Ready: choose a program, a disk image or a listing saved as text.', false);
    showNote(listing, 'No file chosen yet.');
    showNote(messages, 'None.');
  }, (error) => showFailure('The lister could not be loaded: ' + error.message));
})();
