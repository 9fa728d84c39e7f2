// What the page reads of the tool: the one place that knows how a run
// reports and what listomat.describe gives, so that everything else works
// on the same few fields whatever the tool writes them in.
//
//   listomatPage.readRun(result, context) -> {
//     status, outcome, damaged, stoppedAtHeader, banner, detected, reported, messages }
//   listomatPage.readDescription(described) -> {kind, basic, detected, readable, entries}
//
// outcome is "listed", "refused" (a header check stopped the run),
// "tokenized", "tokenized-with-errors", "usage" or "stopped"; banner the
// lines the run opens with; detected the dialect -auto found, as
// {name, option}; messages every other line, each {text, severity} and,
// where it names a place, row (the listing's line, from 0), line (the
// program's line number), textRow and column (of the text tokenized), and
// for an unknown token the placeholder the listing shows for it.
(function () {
  'use strict';

  const DIALECTS = { 'Atari Basic': '', 'Turbo Basic': '-tbs', 'Basic XL': '-bxl', 'Basic XE': '-bxe' };
  const dialectOf = (name) => (name in DIALECTS ? { name, option: DIALECTS[name] } : null);

  const numberOf = (row) => {
    const found = /^\s*(\d+)/.exec(row);
    return found ? Number(found[1]) : -1;
  };

  // context: command ("list", "directory", "tokenize" or "usage"); listing,
  // the listing's text, to find the lines its unknown tokens stand on.
  function readRun(result, context = {}) {
    const lines = new TextDecoder().decode(result.stderr).split('\n');
    if (lines[lines.length - 1] === '') lines.pop();
    const read = {
      status: result.status,
      damaged: result.damaged,
      stoppedAtHeader: result.stoppedAtHeader,
      outcome: 'stopped',
      banner: [],
      detected: null,
      reported: 0,
      messages: [],
    };
    let at = 0;
    const blank = lines.indexOf('');
    if (/^Listomat v/.test(lines[0] || '') && blank > 0) {
      read.banner = lines.slice(0, blank);
      at = blank + 1;
    }
    const listingRows = context.listing ? context.listing.split('\n') : [];
    // Where the last placeholder was found: its line, and just after it.
    const cursor = { row: 0, at: 0 };
    for (const text of lines.slice(at)) {
      const message = { text, severity: 'error' };
      let found;
      if (text === 'Done!' || /^\d+ \S/.test(text) || text.startsWith('Batch: ')) {
        message.severity = 'note';
      } else if ((found = /^Dialect: (.*) \(detected\)$/.exec(text))) {
        read.detected = dialectOf(found[1]);
        message.severity = 'note';
      } else if ((found = /^Lines reported: (\d+)$/.exec(text))) {
        read.reported = Number(found[1]);
        message.severity = 'warning';
      } else if (text === 'File may contain some errors!') {
        message.severity = 'warning';
      } else if ((found = /^Unknown (command|operand) ([0-9A-F]{2})!!!$/.exec(text))) {
        const placeholder = (found[1] === 'command' ? 'COM' : 'UNKOP') + found[2];
        message.placeholder = placeholder;
        for (let row = cursor.row; row < listingRows.length; row++) {
          const at = listingRows[row].indexOf(placeholder, row === cursor.row ? cursor.at : 0);
          if (at < 0) continue;
          message.row = row;
          message.line = numberOf(listingRows[row]);
          Object.assign(cursor, { row, at: at + placeholder.length });
          break;
        }
      } else if ((found = /^.+?:(\d+):(?:(\d+):)? (error|warning|note): /.exec(text))) {
        // A place in the text tokenized, as editors read it.
        message.textRow = Number(found[1]) - 1;
        if (found[2]) message.column = Number(found[2]);
        message.severity = found[3];
      } else if (text.startsWith('hint: ')) {
        message.severity = 'note';
      }
      read.messages.push(message);
    }
    const command = context.command || 'list';
    if (command === 'tokenize') {
      const made = Object.keys(result.outputs || {}).length > 0;
      read.outcome = !made ? 'stopped' : result.status === 0 ? 'tokenized' : 'tokenized-with-errors';
    } else if (command === 'usage') {
      read.outcome = 'usage';
    } else {
      read.outcome = result.status === 0 ? 'listed' : result.stoppedAtHeader ? 'refused' : 'stopped';
    }
    return read;
  }

  // kind is "image", "program" or "missing"; detected as readRun has it;
  // entries each {path, size, basic, detected, remarks}.
  function readDescription(described) {
    const source = described.source || {};
    return {
      kind: source.kind,
      basic: source.basic,
      detected: dialectOf(source.dialect),
      readable: !!source.readable,
      entries: (source.entries || []).map((e) => ({
        path: e.path, size: e.size, basic: e.basic, detected: dialectOf(e.dialect), remarks: e.remarks,
      })),
    };
  }

  window.listomatPage = Object.assign(window.listomatPage || {}, { readRun, readDescription });
})();
