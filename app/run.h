// Module app/: the command line, the run, the header and the listing stages.
// Uses every module below it; nothing includes app/.
//
// One whole run of the tool: the command line in, the exit status out.
// It resets every run-wide state first, so one process can run it many times.
#pragma once

// What a caller may want to know of a run besides its status.
struct RunOutcome {
  bool damaged = false;  // damage or unknown content was reported
  // A check of the program's header failed and the run stopped there,
  // before any line: -salvage would list what the file holds.
  bool stoppedAtHeader = false;
};

int RunListomat(int argc, char** argv, RunOutcome* outcome = nullptr);

// For tests only: read every input through its handle, a regular file too,
// as when it cannot be held in memory. Stays until set back.
void SetInputThroughHandle(bool on);
