// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipsound/SpeechAlignment.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Finds where units start by an edit-distance table over the asked and the said phonemes. The
// table is filled forwards from these costs, then walked backwards to pair each asked phoneme with
// a said one or none. The paired times give the known starts, and the remaining starts are shared
// out between them in order.
constexpr double Same = 0.0;
constexpr double Alike = 0.2;
// Less than Missing and Added together (2.0), so two unlike phonemes are paired rather than one
// dropped and the other added.
constexpr double Different = 1.5;
constexpr double Missing = 1.0;
constexpr double Added = 1.0;
constexpr double AddedPause = 0.1;

bool IsPause(const std::string& name) {
    return name.empty() || name[0] == '_' || name[0] == ';' || name[0] == '|';
}

double MatchCost(const std::string& asked, const std::string& said) {
    if (asked == said)
        return Same;
    // An infinite cost keeps a sound from being paired with a pause of another name, whose time
    // would give a false start.
    if (IsPause(said))
        return std::numeric_limits<double>::infinity();
    // Neither name is empty here: empty asked names are left out beforehand and an empty said name
    // counts as a pause, so reading the first letters is valid.
    if (said.starts_with(asked) || asked.starts_with(said) || asked[0] == said[0])
        return Alike;
    return Different;
}

} // namespace

std::vector<std::size_t> UnitStarts(const PhonemeUnits& units,
                                    const std::vector<SpokenPhoneme>& spoken, int sampleRate,
                                    std::size_t total) {
    std::vector<std::string> asked;
    std::vector<std::size_t> unitOf;
    for (std::size_t unit = 0; unit < units.size(); ++unit)
        for (const std::string& name : units[unit])
            if (!name.empty()) {
                asked.push_back(name);
                unitOf.push_back(unit);
            }

    // cost[i][j]: the least cost of lining up the first i asked with the first j said.
    const std::size_t rows = asked.size() + 1;
    const std::size_t columns = spoken.size() + 1;
    std::vector<double> cost(rows * columns, 0.0);
    auto at = [&](std::size_t i, std::size_t j) -> double& { return cost[i * columns + j]; };
    auto addedCost = [&](std::size_t j) { return IsPause(spoken[j].name) ? AddedPause : Added; };
    for (std::size_t i = 1; i < rows; ++i)
        at(i, 0) = at(i - 1, 0) + Missing;
    for (std::size_t j = 1; j < columns; ++j)
        at(0, j) = at(0, j - 1) + addedCost(j - 1);
    for (std::size_t i = 1; i < rows; ++i)
        for (std::size_t j = 1; j < columns; ++j)
            at(i, j) = std::min({at(i - 1, j - 1) + MatchCost(asked[i - 1], spoken[j - 1].name),
                                 at(i - 1, j) + Missing, at(i, j - 1) + addedCost(j - 1)});

    // Back from the end: which said phoneme each asked one became.
    std::vector<std::optional<std::size_t>> said(asked.size());
    std::size_t i = asked.size();
    std::size_t j = spoken.size();
    while (i > 0 || j > 0) {
        // Comparing doubles for equality works because the same sums are formed again from the
        // same table entries. On a tie, pairing is preferred.
        if (i > 0 && j > 0 &&
            at(i, j) == at(i - 1, j - 1) + MatchCost(asked[i - 1], spoken[j - 1].name)) {
            said[i - 1] = j - 1;
            --i;
            --j;
        } else if (i > 0 && at(i, j) == at(i - 1, j) + Missing) {
            --i;
        } else {
            --j;
        }
    }

    auto sampleOf = [&](int milliseconds) {
        const auto sample = static_cast<std::size_t>(
            std::max(0LL, static_cast<long long>(milliseconds) * sampleRate / 1000));
        return std::min(sample, total);
    };
    std::vector<std::optional<std::size_t>> known(units.size() + 1);
    known.back() = total;
    // The first phoneme of a unit that was paired sets its start; later ones do not replace it.
    for (std::size_t k = 0; k < asked.size(); ++k)
        if (said[k] && !known[unitOf[k]])
            known[unitOf[k]] = sampleOf(spoken[*said[k]].milliseconds);
    if (!known.front())
        known.front() = 0;

    // The weight of each unit in the share of a gap: its phonemes, at least one.
    std::vector<std::size_t> weight(units.size() + 1, 1);
    for (std::size_t unit = 0; unit < units.size(); ++unit)
        weight[unit] = std::max<std::size_t>(1, units[unit].size());

    std::vector<std::size_t> starts(units.size() + 1, 0);
    std::size_t last = 0;
    for (std::size_t unit = 0; unit <= units.size(); ++unit) {
        if (known[unit]) {
            starts[unit] = std::max(last, *known[unit]);
            last = starts[unit];
            continue;
        }
        std::size_t next = unit + 1;
        // Ends at the latest at the final entry, which is always known.
        while (!known[next])
            ++next;
        // The unit before takes its share of what is left up to the next known start.
        std::size_t gap = 0;
        // The first start is always known, so unit is at least 1 here.
        for (std::size_t k = unit - 1; k < next; ++k)
            gap += weight[k];
        const std::size_t end = std::max(last, *known[next]);
        const std::size_t from = starts[unit - 1];
        // With weights 2, 1, 1 between starts at 100 and 500, the second unit starts at 100 + 400
        // * 2 / 4 = 300 and the third at 300 + 200 * 1 / 2 = 400.
        starts[unit] = from + (end - from) * weight[unit - 1] / gap;
        last = starts[unit];
    }
    return starts;
}
