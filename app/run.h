// Module app/: the command line, the run, the header and the listing stages.
// Uses every module below it; nothing includes app/.
//
// One whole run of the tool: the command line in, the exit status out.
// It resets every run-wide state first, so one process can run it many times.
#pragma once

int RunListomat(int argc, char** argv);

// For tests only: read every input through its handle, a regular file too,
// as when it cannot be held in memory. Stays until set back.
void SetInputThroughHandle(bool on);
