// A run that writes one JSON document instead of its texts (-json):
//
//   listomat -json [options] sourcefile [file]
//   listomat -json -tokenize [options] textfile programfile
//
// The document (app/json_document.h) goes to `file`, or to standard output,
// which then holds it alone, also when the run fails or is refused: every
// message of the run is one of its diagnostics. The lines' texts are those
// of the -utf8 listing, whatever text form is asked for; the header and
// the variables are always there, as full output has them.
#pragma once

int RunJson(int argc, char** argv);
