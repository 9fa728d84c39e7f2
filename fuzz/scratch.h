// The scratch folder a fuzz target runs in, and its files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Makes a folder of its own (NAME-XXXXXX) and enters it, on the first call
// only; at exit the files named in REMOVE (a null-ended list) and the folder
// go. Called on the first input, not at start-up, so that a libFuzzer parent
// that only spawns jobs keeps its working folder for their logs. Returns
// whether this call entered it.
bool EnterScratchFolder(const char* name, const char* const* remove);

// Writes the bytes to PATH, whole, or aborts.
void WriteFile(const char* path, const uint8_t* data, size_t size);

// The whole of PATH; empty when it cannot be read.
std::string Slurp(const char* path);
