// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The proposed Say Data for a line of the dictionary's text that is an entry with a blank
// value ("hello=" or "hello=   ", as Import New Words leaves them): nothing for any other line
// (a value that is not blank, no "=", no key) or when the key gets no proposal.
[[nodiscard]] std::optional<std::string> BlankEntryProposal(std::string_view line);
