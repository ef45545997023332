// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipmodel/TrafficTap.h"
#include "link/ScpStrings.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Meanings(TrafficTap& tap) {
    std::vector<std::string> meanings;
    for (const ChipNote& note : tap.Take())
        meanings.push_back(note.Meaning);
    return meanings;
}

void WriteAll(TrafficTap& tap, const std::string& text) {
    for (const char character : text)
        tap.Written(character);
}

TEST(TrafficTapTest, DecodesOnlyWhileWatched) {
    TrafficTap tap;
    WriteAll(tap, RegisterWrite(7, 96));
    tap.Tell("port closed: 3 bytes not sent");
    EXPECT_EQ(Meanings(tap), (std::vector<std::string>{"port closed: 3 bytes not sent"}));
    // Watching begins a fresh reading: the rest of a command it missed is no command.
    WriteAll(tap, RegisterWrite(7, 96).substr(0, 4));
    tap.Watch(true);
    WriteAll(tap, StopString() + RegisterWrite(7, 96));
    EXPECT_EQ(Meanings(tap), (std::vector<std::string>{"stop: buffer emptied, playing stopped",
                                                       "register 7 <- 96 (Master Volume)"}));
    tap.Watch(false);
    WriteAll(tap, StopString());
    EXPECT_TRUE(tap.Take().empty());
}

TEST(TrafficTapTest, KeepsTheNewestWhenNobodyTakesThem) {
    TrafficTap tap;
    tap.Watch(true);
    for (std::size_t i = 0; i < TrafficTap::NotesKept + 5; ++i)
        tap.Written(static_cast<char>(i % 2 == 0 ? 0x80 : 0x81));
    const std::vector<ChipNote> notes = tap.Take();
    ASSERT_EQ(notes.size(), TrafficTap::NotesKept);
    // The first five went: the oldest kept is the sixth, IH; the newest, IY.
    EXPECT_EQ(notes.front().Meaning, "IH (129) vowel");
    EXPECT_EQ(notes.back().Meaning, "IY (128) vowel");
}

} // namespace
