// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipmodel/PacedFeed.h"

#include "chipfacts/LineRates.h"
#include "chipmodel/ChipModel.h"

#include <chrono>

// Runs a byte string through a chip model made for this call and returns the activities that
// PlaysOrStores accepts. The first loop feeds the bytes at the line's pace and the second lets the
// chip play out what it holds; both move chip time on in steps and collect after them.
std::vector<ChipActivity> PlayedOnFreshChip(const std::string& bytes, int baudRate,
                                            ChipDuration longest, bool* cut,
                                            const ChipMemory* memory) {
    using namespace std::chrono_literals;
    ChipModel chip;
    if (memory)
        chip.LoadMemory(*memory);
    std::vector<ChipActivity> played;
    const auto characterTime = std::chrono::duration_cast<ChipDuration>(CharacterTime(baudRate));
    const auto collect = [&] {
        for (ChipActivity& activity : chip.TakeActivity())
            if (PlaysOrStores(activity.What))
                played.push_back(std::move(activity));
    };
    bool allFed = true;
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        chip.Advance(characterTime);
        while (!chip.TakesNow(byte) && chip.Now() < longest)
            chip.Advance(characterTime);
        // Reaching `longest` here leaves this byte and the rest unfed, and the play-out loop below
        // then does not run.
        if (chip.Now() >= longest) {
            allFed = false;
            break;
        }
        chip.Receive(byte);
        collect();
    }
    chip.LineQuiet();
    while ((chip.Playing() || !chip.Buffered().empty()) && !chip.Waiting() &&
           chip.Now() < longest) {
        // The last step is shortened to end exactly on `longest`: with 4 ms left it advances 4 ms,
        // not 10.
        chip.Advance(std::min<ChipDuration>(10ms, longest - chip.Now()));
        collect();
    }
    collect();
    if (cut)
        *cut = !allFed || ((chip.Playing() || !chip.Buffered().empty()) && !chip.Waiting());
    return played;
}
