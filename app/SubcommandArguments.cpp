/*
 * Sorts a subcommand's words into positional words, flags and option values in one pass, by the
 * caller's rules. The first word that breaks a rule ends the reading, and its message is returned
 * instead of the arguments.
 */
#include "app/SubcommandArguments.h"

#include <algorithm>

std::variant<SubcommandArguments, std::string>
ReadSubcommandArguments(const std::vector<std::string>& words,
                        const std::vector<OptionRule>& rules) {
    SubcommandArguments arguments;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A lone "-" is an ordinary word, and after "--" so is everything else.
        if (optionsEnded || word == "-" || !word.starts_with("-")) {
            arguments.positional.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        if (!word.starts_with("--"))
            return "unknown option " + word;
        const std::size_t equals = word.find('=');
        // For "--rate=9600" the equals sign is at 6, so four characters from 2 give "rate".
        const std::string name =
            word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const auto rule = std::find_if(rules.begin(), rules.end(),
                                       [&](const OptionRule& r) { return r.name == name; });
        if (rule == rules.end())
            return "unknown option --" + name;
        if (!rule->takesValue) {
            if (equals != std::string::npos)
                return "--" + name + " takes no value";
            arguments.flags.insert(name);
        } else if (equals != std::string::npos) {
            arguments.values[name] = word.substr(equals + 1);
        } else if (i + 1 < words.size()) {
            // The next word is taken whatever it looks like, even with a leading dash.
            arguments.values[name] = words[++i];
        } else {
            return "--" + name + " needs a value";
        }
    }
    return arguments;
}
