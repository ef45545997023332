/*
 * Formats a pause code's tooltip: code 3 gives "700ms Pause /wout transition".
 */
#include "codes/PauseLengths.h"

std::string PauseTooltip(int code) {
    return std::to_string(PauseLengthOf(code)) + "ms Pause " +
           (PauseHasTransition(code) ? "/w transition" : "/wout transition");
}
