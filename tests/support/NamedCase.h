// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/CaseName.h"

#include <concepts>
#include <ostream>

// The base of a table test's case: `what` describes it, and names it in CTest's list and in
// a failure's message.
//
//     struct ReadCase : NamedCase {
//         std::string file;
//         std::string expected;
//     };
//     ReadCase{"a key without a value", "[s]\nk\n", ""}
struct NamedCase {
    const char* what;
};

// A failing case prints as its description rather than as its bytes.
template <class Case>
requires std::derived_from<Case, NamedCase>
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}
