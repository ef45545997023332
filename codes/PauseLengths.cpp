// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/PauseLengths.h"

// Words a pause code's tooltip; a code outside 0 to 6 gives "0ms Pause /wout transition".
std::string PauseTooltip(int code) {
    return std::to_string(PauseLengthOf(code)) + "ms Pause " +
           (PauseHasTransition(code) ? "/w transition" : "/wout transition");
}
