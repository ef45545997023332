// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The words after a subcommand's name: its positional arguments and its options. An option
// is "--name", or "--name VALUE" / "--name=VALUE" for one that takes a value (a one-letter
// name also "-n VALUE"); "--" ends the options, and "-" alone is a positional argument
// (standard input).
struct OptionRule {
    std::string name; // without the leading "--"
    bool takesValue = false;
};

struct SubcommandArguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string, std::less<>> values;
    std::set<std::string, std::less<>> flags;

    [[nodiscard]] bool Has(std::string_view option) const {
        return flags.contains(option) || values.contains(option);
    }
};

// The arguments, or the usage error that stops them ("unknown option --x", "--name needs a
// value").
[[nodiscard]] std::variant<SubcommandArguments, std::string>
ReadSubcommandArguments(const std::vector<std::string>& words,
                        const std::vector<OptionRule>& rules);
