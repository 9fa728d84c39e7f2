#include "app/json_document.h"

#include "app/banner.h"
#include "app/options.h"
#include "context/json_writer.h"
#include "program/ranges.h"
#include "program/value_table.h"

namespace {

void DialectValue(CJsonWriter& json, const std::optional<Dialect>& dialect) {
  if (!dialect) return json.Null();
  json.BeginObject();
  json.Member("name", DialectName(*dialect));
  json.Member("option", DialectOptionName(*dialect));
  if (*dialect == BasicXEExtended) json.Member("extended", true);
  json.EndObject();
}

const char* SectionName(CodeSection section) {
  switch (section) {
    case CodeSection::kMain:
      return "main";
    case CodeSection::kImmediate:
      return "immediate";
    case CodeSection::kBank:
      break;
  }
  return "bank";
}

// The kind of a value table entry's type byte, as the schema names it.
const char* TypeName(int typeByte) {
  switch (ValueTypeOf(typeByte).kind) {
    case ValueKind::kNumber:
      return "number";
    case ValueKind::kArray:
      return "array";
    case ValueKind::kString:
      return "string";
    case ValueKind::kStringArray:
      return "string-array";
    case ValueKind::kLabel:
      return "label";
    case ValueKind::kProcedure:
      return "procedure";
    case ValueKind::kUnknown:
      break;
  }
  return "unknown";
}

void Header(CJsonWriter& json, const ProgramLayout& l) {
  json.BeginObject();
  json.Member("lomem", unsigned{l.lomem});
  json.Member("vnt", unsigned{l.vnt});
  json.Member("vnte", unsigned{l.vnte});
  json.Member("vvt", unsigned{l.vvt});
  json.Member("vvte", unsigned{l.vvte});
  json.Member("stmtab", unsigned{l.stmtab});
  json.Member("stmcur", unsigned{l.stmcur});
  json.Member("starp", unsigned{l.starp});
  json.Member("nameTableLength", unsigned{l.vntl});
  json.Member("variableTableLength", unsigned{l.vvtl});
  json.Member("variableCount", unsigned{l.nv});
  json.Member("codeLength", unsigned{l.codeLength});
  json.Member("immediateLength", unsigned{l.immediateLength});
  json.Member("fileLength", int64_t{l.fileLength});
  json.Member("variableTableAddsUp", VariableTableAddsUp(l));
  json.Member("fileHoldsProgram", FileHoldsProgram(l));
  json.Member("extended", l.extended);
  json.EndObject();
}

void Diagnostics(CJsonWriter& json, const std::vector<Diagnostic>& diagnostics) {
  json.BeginArray();
  for (const Diagnostic& d : diagnostics) {
    json.BeginObject();
    json.Member("severity", SeverityName(d.severity));
    json.Member("text", WithoutLineEnd(d.text));
    if (!d.file.empty()) json.Member("file", d.file);
    if (d.offset >= 0) json.Member("offset", d.offset);
    if (d.line > 0) json.Member("line", d.line);
    if (d.column > 0) json.Member("column", d.column);
    if (!d.hint.empty()) json.Member("hint", d.hint);
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace

std::string CRunDocument::Text() const {
  std::string out;
  CJsonWriter json(out);
  json.BeginObject();
  json.Member("listomat", kVersion);
  json.Member("command", command);
  json.Member("status", status);
  json.Member("outcome", outcome);
  if (damaged) json.Member("damaged", *damaged);
  if (source) {
    json.Key("source");
    json.BeginObject();
    json.Member("path", source->path);
    json.Member("kind", source->kind);
    if (!source->inner.empty()) json.Member("inner", source->inner);
    if (source->size) json.Member("size", static_cast<int64_t>(*source->size));
    if (source->basic) json.Member("basic", *source->basic);
    json.EndObject();
  }
  if (hasDialect) {
    json.Key("dialect");
    DialectValue(json, dialect);
  }
  if (hasDetected) {
    json.Key("detectedDialect");
    DialectValue(json, detectedDialect);
  }
  if (hasSuggested) {
    json.Key("suggestedDialect");
    DialectValue(json, suggestedDialect);
  }
  if (header) {
    json.Key("header");
    Header(json, *header);
  }
  if (listed) {
    json.Key("variables");
    json.BeginArray();
    for (const JsonVariable& v : variables) {
      json.BeginObject();
      json.Member("row", v.row);
      json.Member("number", v.number);
      json.Member("name", v.name);
      json.Member("type", TypeName(v.typeByte));
      json.Member("typeByte", v.typeByte);
      auto repeat = repeated.find(v.number);
      if (repeat != repeated.end()) json.Member("repeated", repeat->second);
      json.EndObject();
    }
    json.EndArray();
    json.Key("lines");
    json.BeginArray();
    for (const JsonLine& line : lines) {
      json.BeginObject();
      json.Member("section", SectionName(line.section));
      if (line.section == CodeSection::kBank) json.Member("bank", line.bank);
      json.Member("number", line.number);
      json.Member("offset", int64_t{line.offset});
      const uint64_t to = line.textTo < listing.size() ? line.textTo : listing.size();
      const uint64_t from = line.textFrom < to ? line.textFrom : to;
      json.Key("text");
      json.String(listing.data() + from, static_cast<size_t>(to - from));
      json.Member("whole", line.whole);
      json.EndObject();
    }
    json.EndArray();
  }
  if (damaged) {
    json.Key("damage");
    json.BeginArray();
    for (const DamageRecord& d : damage) {
      json.BeginObject();
      json.Member("kind", DamageKindName(d.kind));
      if (d.offset >= 0) json.Member("offset", d.offset);
      json.Member("text", d.text);
      json.EndObject();
    }
    json.EndArray();
  }
  if (directory) {
    json.Key("directory");
    json.BeginObject();
    json.Member("readable", directory->readable);
    json.Member("dos", directory->dos);
    json.Key("freeSectors");
    if (directory->free) {
      json.Number(*directory->free);
    } else {
      json.Null();
    }
    json.Member("complete", directory->complete);
    json.Key("entries");
    json.BeginArray();
    for (const JsonEntry& e : directory->entries) {
      json.BeginObject();
      json.Member("path", e.path);
      json.Member("size", static_cast<int64_t>(e.size));
      json.Member("sectors", e.sectors);
      json.Member("locked", e.locked);
      json.Member("kind", "file");
      json.Member("basic", e.basic);
      json.Key("dialect");
      DialectValue(json, e.dialect);
      json.Member("sound", e.sound);
      json.Member("state", !e.lookedInto ? "not-read" : e.sound ? "sound" : "damaged");
      json.Member("remarks", e.remarks);
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  }
  if (program) {
    json.Key("program");
    json.BeginObject();
    json.Member("path", program->path);
    json.Member("written", program->written);
    if (program->written) json.Member("size", static_cast<int64_t>(program->size));
    json.Member("lines", program->lines);
    json.Member("reported", program->reported);
    json.EndObject();
  }
  if (usage) {
    json.Member("usage", usageText);
    json.Key("options");
    json.BeginArray();
    for (const std::string& option : options) json.String(option);
    json.EndArray();
  }
  json.Key("diagnostics");
  Diagnostics(json, diagnostics);
  json.EndObject();
  return out;
}
