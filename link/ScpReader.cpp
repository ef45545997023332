// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ScpReader.h"

#include <cassert>
#include <vector>

namespace {

using State = ScpReader::State;

bool IsDigit(std::uint8_t byte) {
    return byte >= '0' && byte <= '9';
}

// Whether `byte` can be a byte of the part.
bool Fits(const ScpPart& part, std::uint8_t byte) {
    switch (part.What) {
    case ScpPart::Kind::Text:
        return byte == static_cast<std::uint8_t>(part.Characters.front());
    case ScpPart::Kind::Decimal:
        return IsDigit(byte);
    case ScpPart::Kind::Hex2:
        return HexDigitValue(byte) >= 0;
    case ScpPart::Kind::Bytes:
        return true;
    }
    return false;
}

// How many bytes the part may take; a number takes at least one.
int Longest(const ScpPart& part) {
    switch (part.What) {
    case ScpPart::Kind::Text:
        return 1; // one state for each character
    case ScpPart::Kind::Decimal:
        return ScpMaxDigits;
    case ScpPart::Kind::Hex2:
        return 2;
    case ScpPart::Kind::Bytes:
        return part.Count;
    }
    return 1;
}

bool SamePart(const ScpPart& a, const ScpPart& b) {
    return a.What == b.What && a.Characters == b.Characters && a.Fixed == b.Fixed &&
           a.Count == b.Count;
}

// The forms as one tree: each text split into its characters, and forms that begin alike
// sharing their beginning, so that a byte is read once whichever command it belongs to.
struct Step {
    ScpPart Part;
    int Field = -1;
    int Form = -1;
    std::vector<int> Next;
    int FirstState = 0; // the state of its first byte; the n-th byte is FirstState + n - 1
};

int Descend(std::vector<Step>& steps, int parent, const ScpPart& part, int field) {
    for (const int child : steps[static_cast<std::size_t>(parent)].Next) {
        const Step& step = steps[static_cast<std::size_t>(child)];
        if (SamePart(step.Part, part) && step.Field == field && step.Form < 0)
            return child;
    }
    const int child = static_cast<int>(steps.size());
    steps[static_cast<std::size_t>(parent)].Next.push_back(child);
    steps.push_back({part, field, -1, {}, 0});
    return child;
}

std::vector<Step> FormTree() {
    const auto character = [](const std::string_view& text, std::size_t at) {
        return ScpPart{ScpPart::Kind::Text, text.substr(at, 1), -1, 0};
    };
    std::vector<Step> steps{{character(ScpOpening, 0), -1, -1, {}, 0}};
    int opened = 0;
    for (std::size_t i = 1; i < ScpOpening.size(); ++i)
        opened = Descend(steps, opened, character(ScpOpening, i), -1);
    const auto forms = ScpForms;
    for (std::size_t f = 0; f < forms.size(); ++f) {
        int at = opened;
        int field = 0;
        for (const ScpPart& part : forms[f].Pieces()) {
            if (part.What == ScpPart::Kind::Text) {
                for (std::size_t i = 0; i < part.Characters.size(); ++i)
                    at = Descend(steps, at, character(part.Characters, i), -1);
                continue;
            }
            const bool number = part.IsField() && part.What != ScpPart::Kind::Bytes;
            at = Descend(steps, at, part, number ? field++ : -1);
        }
        // A number ends only at the byte after it, which a command's last part cannot wait
        // for.
        assert(steps[static_cast<std::size_t>(at)].Part.What != ScpPart::Kind::Decimal);
        assert(steps[static_cast<std::size_t>(at)].Next.empty());
        steps[static_cast<std::size_t>(at)].Form = static_cast<int>(f);
    }
    return steps;
}

std::vector<State> BuildStates() {
    std::vector<Step> steps = FormTree();
    int count = 0;
    for (Step& step : steps) {
        step.FirstState = count;
        count += Longest(step.Part);
    }
    assert(count <= 256);
    std::vector<State> states(static_cast<std::size_t>(count));
    for (const Step& step : steps) {
        const ScpPart& part = step.Part;
        const int longest = Longest(part);
        const bool number = part.What == ScpPart::Kind::Decimal || part.What == ScpPart::Kind::Hex2;
        for (int n = 1; n <= longest; ++n) {
            State& state = states[static_cast<std::size_t>(step.FirstState + n - 1)];
            state.Base = part.What == ScpPart::Kind::Decimal ? 10
                         : part.What == ScpPart::Kind::Hex2  ? 16
                                                             : 0;
            state.StartsNumber = number && n == 1;
            if (n == longest && step.Form >= 0) {
                state.Form = step.Form;
                state.CompleteField = step.Field;
            }
            // A number may end after any of its digits, the other parts only when whole; one
            // more byte of the part comes before the parts after it.
            const bool mayEnd = part.What == ScpPart::Kind::Decimal || n == longest;
            for (int byte = 0; byte < 256; ++byte) {
                const auto b = static_cast<std::uint8_t>(byte);
                if (n < longest && Fits(part, b)) {
                    state.Next[b] = static_cast<std::uint8_t>(step.FirstState + n);
                    continue;
                }
                if (!mayEnd)
                    continue;
                for (const int child : step.Next) {
                    const Step& next = steps[static_cast<std::size_t>(child)];
                    if (state.Next[b] == 0 && Fits(next.Part, b))
                        state.Next[b] = static_cast<std::uint8_t>(next.FirstState);
                }
            }
        }
        // What leaving this part asks of the byte after it.
        for (const int child : step.Next) {
            State& first =
                states[static_cast<std::size_t>(steps[static_cast<std::size_t>(child)].FirstState)];
            first.Require = part.What == ScpPart::Kind::Decimal ? part.Fixed : -1;
            first.StoreField = step.Field;
        }
    }
    return states;
}

const std::vector<State>& States() {
    static const std::vector<State> states = BuildStates();
    return states;
}

} // namespace

ScpReader::ScpReader() : states_(States().data()) {}

void ScpReader::Begin() {
    state_ = 0;
}

ScpCommand ScpReader::Command() const {
    return ScpForms[static_cast<std::size_t>(states_[state_].Form)].Command;
}
