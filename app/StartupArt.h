#pragma once
// The pictures every game needs before anything else is drawn: the base
// palette, the guests' balloons, plates, badges, faces, the weather through
// the window, the cooks' poses and the grade stars. Each archive goes into
// fixed pattern slots and must hold exactly the pictures its users count on
// (the palette only needs one); the first archive that falls short ends the
// start-up with its own message.
#include "fw/CString.h"

class CAppSettings;

struct StartupArchive {
    const char* file;    // bare name
    bool searched;       // false: opened in the current folder only
    int firstSlot;       // first pattern slot
    int pictures;        // pictures asked for
    bool atLeastOne;     // true: any number above 0 is enough
    const char* message; // UTF-8 text shown with the stop icon on failure
};

// The archives in the order they are loaded.
const StartupArchive* StartupArchives(int* count);

// Loads every archive in order; false at the first failure, after its
// message (and, for a missing file, the search's own message before it).
bool LoadStartupArt(const CAppSettings& settings);
