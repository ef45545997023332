// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Texts that windows hand to each other through the main window, and the one flag the
// sound palette keeps for the whole run. The main window holds them; the windows it opens get
// a reference.
struct RunState {
    std::string PhraseToMove;   // Say Data into and out of the phrase editor
    std::string WordToMove;     // the phrase editor's dictionary word box, in and out
    std::string QuelvoxCodes;   // the code list text shown by the code listing window
    bool RepeatPending = false; // the last palette click sent Repeat: the next one has no prefix
};
