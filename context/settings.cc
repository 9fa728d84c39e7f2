/*
 * Holds one shared, mutable set of run options.
 */
#include "context/settings.h"

namespace {
RunSettings gSettings;
}

RunSettings& Settings() { return gSettings; }

// Assigns in place, so references already handed out see the defaults.
void ResetRunSettings() { gSettings = RunSettings(); }
