// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipfacts/ChipCodes.h"
#include "link/ChipLink.h"
#include "link/ScpStrings.h"
#include "tests/link/LinkOnPty.h"
#include "tests/support/ScriptedDialogs.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Events = std::vector<ChipEvent>;

// A phrase with every code that takes a parameter, each value chosen so that a backslash or
// a stop taken as the value would show: the value of VOLUME is a backslash itself.
std::string EveryParameterCode() {
    std::string codes = "\x80";
    for (const int code : {VolumeCode, SpeedCode, PitchCode, BendCode, PCtrlCode, POutCode,
                           RepeatCode, CallCode, PlayCode, DelayCode}) {
        codes += CodeByte(code);
        codes += code == VolumeCode ? '\\' : CodeByte(3);
    }
    return codes + "\x81";
}

struct Sent {
    const char* what;
    std::string text;
    bool phrase;
};

std::vector<Sent> EverythingThatIsSent() {
    EventConfigurationBytes configuration;
    configuration.Events.fill(0x5A);
    return {
        {"a phrase with every parameter code", EveryParameterCode(), true},
        {"a memory byte write", MemoryByteWrite(7, 0x1A), false},
        {"a register write", RegisterWrite(12, 3999), false},
        {"the stop and reset", StopAndResetString(), false},
        {"the test string", TestString(), false},
        {"an EEPROM image write", EepromPhraseImageWrite("\x10\xFF\x80\x1D\x03"), false},
        {"a detune write", DetuneWrite(0x42), false},
        {"the event configuration write", EventConfigurationWrite(configuration), false},
    };
}

// What cuts the send short, as a handler running between two of its characters.
enum class Interruption { ShutUp, ReplacingSend };

class ChipLinkStopTest : public testing::TestWithParam<Interruption> {
  protected:
    ChipLinkStopTest() { chip.baudRate = "115200"; }

    ScriptedDialogs dialogs;
    LinkOnPty chip{dialogs};
};

// Stopped after each of its characters in turn, every text the program sends leaves the chip
// reading a whole stop: what was cut is finished first, nothing is taken as part of it.
TEST_P(ChipLinkStopTest, AStopAfterAnyCharacterIsHeardWhole) {
    const bool shutUp = GetParam() == Interruption::ShutUp;
    const std::string stop = shutUp ? StopAndResetString() : StopString();
    const Events stopEvents =
        shutUp ? Events{ChipEvent::R(), ChipEvent::Sound(ResetCode), ChipEvent::Sound(0)}
               : Events{ChipEvent::R()};
    for (const Sent& sent : EverythingThatIsSent()) {
        const Events whole = DecodeChipStream(sent.text);
        for (std::size_t cut = 1; cut < sent.text.size(); ++cut) {
            SCOPED_TRACE(std::string(sent.what) + ", stopped after character " +
                         std::to_string(cut));
            chip.pty.Clear();
            chip.port->writes.clear();
            bool clicked = false;
            chip.port->afterWrite = [&, cut](std::size_t written) {
                if (written != cut)
                    return;
                // A click: it runs at the event loop's next turn, while the send is running
                // or, when the link could hand over the whole text at once, after it.
                QTimer::singleShot(0, [&] {
                    clicked = true;
                    if (shutUp)
                        chip.link.ShutUp();
                    else
                        chip.link.SendToChip(stop, false);
                });
            };
            chip.link.SendToChip(sent.text, sent.phrase);
            ASSERT_TRUE(PseudoTerminal::WaitUntil([&] { return clicked && !chip.link.Sending(); }));
            // Everything written arrives, but for what a Shut Up discarded: a pseudo-terminal
            // counts nothing queued, and its discard (on a line opened with flow control, where
            // a held line needs it) also takes the last pieces still on their way. The stop,
            // written last, arrives last.
            if (shutUp) {
                const auto stopWritten = chip.port->writes.back().At;
                ASSERT_TRUE(PseudoTerminal::WaitUntil([&] {
                    const auto arrivals = chip.pty.Arrivals();
                    return !arrivals.empty() && arrivals.back().At >= stopWritten &&
                           chip.pty.Bytes().ends_with(stop);
                })) << PrintableBytes(chip.pty.Bytes());
            } else {
                ASSERT_TRUE(chip.pty.WaitForBytes(chip.Written().size()));
                ASSERT_EQ(chip.pty.Bytes(), chip.Written());
            }
            const Events heard = chip.Events();
            ASSERT_GE(heard.size(), stopEvents.size()) << PrintableBytes(chip.pty.Bytes());
            // Whole pieces of the text, then the stop: nothing broken, nothing eaten.
            const std::size_t before = heard.size() - stopEvents.size();
            ASSERT_LE(before, whole.size());
            EXPECT_TRUE(
                std::equal(heard.begin(), heard.begin() + static_cast<long>(before), whole.begin()))
                << PrintableBytes(chip.pty.Bytes());
            EXPECT_TRUE(std::equal(stopEvents.begin(), stopEvents.end(),
                                   heard.begin() + static_cast<long>(before)))
                << PrintableBytes(chip.pty.Bytes());
            // Before the stop, the text as it was written, up to the end of a piece: a
            // replacing send finishes the piece the cut fell in; a Shut Up may also have
            // dropped what the port still held.
            const std::string bytes = chip.pty.Bytes();
            const std::size_t ahead = bytes.size() - stop.size();
            EXPECT_EQ(bytes.substr(0, ahead), sent.text.substr(0, ahead));
            if (!shutUp) {
                EXPECT_GE(ahead, cut);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Interruptions, ChipLinkStopTest,
                         testing::Values(Interruption::ShutUp, Interruption::ReplacingSend),
                         [](const testing::TestParamInfo<Interruption>& info) {
                             return info.param == Interruption::ShutUp ? "ShutUp" : "ReplacingSend";
                         });

} // namespace
