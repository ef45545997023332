// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SubcommandArguments.h"

#include <algorithm>

// Sorts the words in one pass, left to right, into positional arguments, flags and values,
// checking the options against the rules. The first usage error ends the pass and is returned in
// place of the arguments. An option with a value that is given twice keeps the last one.
std::variant<SubcommandArguments, std::string>
ReadSubcommandArguments(const std::vector<std::string>& words,
                        const std::vector<OptionRule>& rules) {
    SubcommandArguments arguments;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (optionsEnded || word == "-" || !word.starts_with("-")) {
            arguments.positional.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // A one-letter option may be written with one dash: "-o FILE".
        const bool oneDash = !word.starts_with("--") && word.size() == 2;
        if (!word.starts_with("--") && !oneDash)
            return "unknown option " + word;
        // In "--port=5" the equals sign is at 6, so the name is the 6 - 2 = 4 letters after the
        // dashes.
        const std::size_t equals = oneDash ? std::string::npos : word.find('=');
        const std::string name =
            oneDash ? word.substr(1)
                    : word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const std::string shown = (oneDash ? "-" : "--") + name;
        const auto rule = std::find_if(rules.begin(), rules.end(),
                                       [&](const OptionRule& r) { return r.name == name; });
        if (rule == rules.end())
            return "unknown option " + shown;
        if (!rule->takesValue) {
            if (equals != std::string::npos)
                return shown + " takes no value";
            arguments.flags.insert(name);
        } else if (equals != std::string::npos) {
            arguments.values[name] = word.substr(equals + 1);
        } else if (i + 1 < words.size()) {
            // The next word is taken whatever it looks like, so a value may start with a dash; the
            // increment keeps the loop from reading it again.
            arguments.values[name] = words[++i];
        } else {
            return shown + " needs a value";
        }
    }
    return arguments;
}
