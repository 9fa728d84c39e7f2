// What the page reads of the tool: the JSON document of a -json run
// (doc/listomat.schema.json), in the few fields the page works on. This is
// the one place that knows the document's shape.
//
//   listomatPage.readRun(result, context) -> {
//     status, outcome, damaged, source, dialect, detected, suggested, entries,
//     readable, program, reported, options, banner, messages }
//
// result is what listomat.run gave for a run with -json. outcome is as the
// document has it ("listed", "refused", "stopped", "tokenized",
// "tokenized-with-errors", "usage"); the dialects are {name, option} or
// null; entries are a directory's, each {path, size, basic, detected,
// remarks}; banner the lines the usage opens with; messages each
// {text, severity}, the text as standard error shows it, and where it
// names a place, textRow and column (of a text tokenized, from 0 and 1),
// or row and line (the listing's line, from 0, that `context.listing`
// shows, and its number), and for an unknown token the placeholder the
// listing shows for it.
(function () {
  'use strict';

  const PLACEHOLDERS = { 'unknown-statement': 'COM', 'unknown-operand': 'UNKOP', 'unknown-extension': 'EXTEND?' };

  // A listing line's number: after the offset -verbose puts before it, and
  // never with a leading zero, as the variable table's numbers have.
  const numberOf = (row) => {
    const found = /^(?:\[O:[0-9A-F]+\])?(0|[1-9]\d*) /.exec(row);
    return found ? Number(found[1]) : -1;
  };

  // As standard error shows it: "file:line:column: severity: text" where a
  // place in a text is known.
  function rendered(d) {
    if (!d.file || !d.line) return d.text;
    return d.file + ':' + d.line + ':' + (d.column ? d.column + ':' : '') + ' ' + d.severity + ': ' + d.text;
  }

  function readRun(result, context = {}) {
    let doc;
    try {
      doc = JSON.parse(new TextDecoder().decode(result.stdout));
    } catch (error) {
      // No document (a batch run, a command on a disk image): what it
      // wrote on standard error after its banner is all there is, notes
      // where the run went well.
      const said = new TextDecoder().decode(result.stderr).replace(/^Listomat v[^]*?\n\n/, '').trim();
      const severity = result.status === 0 ? 'note' : 'error';
      doc = { status: result.status, outcome: 'stopped', diagnostics: said ? said.split('\n').map((text) => ({ text, severity })) : [] };
    }
    const source = doc.source || {};
    const directory = doc.directory || {};
    const read = {
      status: doc.status,
      outcome: doc.outcome,
      damaged: !!doc.damaged,
      source: { kind: source.kind, basic: source.basic, size: source.size },
      dialect: doc.dialect || null,
      detected: doc.detectedDialect || null,
      suggested: doc.suggestedDialect || null,
      readable: !!directory.readable,
      entries: (directory.entries || []).map((e) => ({
        path: e.path, size: e.size, basic: e.basic, detected: e.dialect, remarks: e.remarks,
      })),
      program: doc.program || null,
      reported: doc.program ? doc.program.reported : 0,
      options: doc.options || [],
      banner: doc.usage ? doc.usage.slice(0, doc.usage.indexOf('\n\n')).split('\n') : [],
      messages: [],
    };

    // A place in the program file is the line it falls in, and that the
    // listing's next line of its number; places come in the file's order.
    const lines = doc.lines || [];
    const rows = context.listing ? context.listing.split('\n') : [];
    let lineAt = 0;
    let rowAt = 0;
    function place(message, offset) {
      while (lineAt + 1 < lines.length && lines[lineAt + 1].offset <= offset) lineAt++;
      const line = lines[lineAt];
      if (!line || line.offset > offset) return;
      for (let row = rowAt; row < rows.length; row++) {
        if (numberOf(rows[row]) !== line.number) continue;
        Object.assign(message, { row, line: line.number });
        rowAt = row;
        return;
      }
    }

    const damage = doc.damage || [];
    for (const d of doc.diagnostics || []) {
      const message = { text: rendered(d), severity: d.severity };
      if (d.line) {
        message.textRow = d.line - 1;
        if (d.column) message.column = d.column;
      } else if (d.offset !== undefined) {
        place(message, d.offset);
        const noted = damage.find((n) => n.offset === d.offset && n.text === d.text && PLACEHOLDERS[n.kind]);
        const token = noted && /([0-9A-F]{2})\W*$/.exec(noted.text);
        if (token) message.placeholder = PLACEHOLDERS[noted.kind] + token[1];
      }
      read.messages.push(message);
      if (d.hint) read.messages.push({ text: 'hint: ' + d.hint, severity: 'note' });
    }
    return read;
  }

  window.listomatPage = Object.assign(window.listomatPage || {}, { readRun });
})();
