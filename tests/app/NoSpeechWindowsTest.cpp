// SPDX-License-Identifier: GPL-3.0-or-later
// The windows in a run whose speech engine cannot start: espeak-ng's data folder is empty for
// the whole of this executable, set before the engine's first use (it starts once a run).
#include "chipsound/SoundPcm.h"
#include "codes/SpeechLengths.h"
#include "monitor/MonitorText.h"
#include "monitor/frmChipMonitor.h"
#include "phrase/UnknownWordMarks.h"
#include "tests/phrase/PhraseEditorFixture.h"
#include "tests/support/PcmMeasure.h"
#include "tests/support/ShownText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowOnPty.h"
#include "tests/virtualchip/ChipLinkFixture.h"
#include "virtualchip/ChipSoundOutput.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

const TempFolder& EmptySpeechData() {
    static const TempFolder folder;
    return folder;
}

const bool SpeechDataEmptied = [] {
    return setenv("ESPEAK_DATA_PATH", EmptySpeechData().Path().c_str(), 1) == 0;
}();

// What espeak-ng says of its missing data, as the windows show it.
std::string MissingData() {
    return "espeak-ng's data in " + EmptySpeechData().Path().string() +
           ": No such file or directory";
}

// The monitor built hidden with the fixture, as the program builds it; `monitor` names the
// fixture's window.
class NoSpeechMonitorTest : public WindowOnPty<frmChipMonitor>, protected LinkOnChipPort {
  protected:
    NoSpeechMonitorTest() : LinkOnChipPort(dialogs), monitor(Built()) {}
    frmChipMonitor& monitor;

  private:
    frmChipMonitor& Built() {
        window = std::make_unique<frmChipMonitor>(*port, dialogs);
        return *window;
    }
};

// The state pane says why the chip's speech is silent; its effects still sound.
TEST_F(NoSpeechMonitorTest, TheStatePaneSaysWhyThereIsNoSpeechAndEffectsStillSound) {
    ASSERT_TRUE(SpeechDataEmptied);
    monitor.ShowMonitor();
    // IY and EH, then a beep.
    const std::string phrase = "\x80\x83\xdd";
    link.SendToChip(phrase, true);
    const auto statePane = [&] {
        monitor.Refresh();
        return monitor.findChild<QPlainTextEdit*>("txtState")->toPlainText().toStdString();
    };
    ASSERT_TRUE(WaitUntil([&] {
        return port->Chip() &&
               port->Chip()->Look().BytesReceived >= static_cast<long long>(phrase.size()) &&
               PlayStateInWords(port->Chip()->Look().Playing) == "silent" &&
               monitor.Sound()->Drained() && statePane().find("no speech: ") != std::string::npos;
    })) << statePane();
    const std::string state = statePane();
    EXPECT_NE(state.find("\nno speech: " + MissingData() + "\n"), std::string::npos) << state;

    const PcmSamples played = monitor.Sound()->Recording();
    const std::size_t speech = SamplesFor(ChipDuration(SpeechLength(128) + SpeechLength(131)));
    ASSERT_GT(played.size(), speech);
    EXPECT_TRUE(std::all_of(played.begin(), played.begin() + static_cast<long>(speech),
                            [](std::int16_t sample) { return sample == 0; }));
    const std::span<const std::int16_t> beep(played.data() + speech, played.size() - speech);
    EXPECT_GE(PcmRms(beep), 0.01);
}

class NoSpeechProposalTest : public PhraseEditorTest {
  protected:
    void SetUp() override {
        folder.Write("Tellomat.Dic", "[words]\nhello=\\HE \\EH \\LO \\OW\n");
        PhraseEditorTest::SetUp();
    }
};

// The proposal menu of a marked word says why it proposes nothing, instead of offering an
// empty proposal.
TEST_F(NoSpeechProposalTest, TheMenuOfAMarkedWordSaysWhyThereIsNoProposal) {
    ASSERT_TRUE(SpeechDataEmptied);
    SetSayData(QStringLiteral("hello yes"), 0);
    auto* marks = window->findChild<UnknownWordMarks*>(QStringLiteral("UnknownWordMarks"));
    ASSERT_NE(marks, nullptr);
    QTextCursor cursor(SayData()->document());
    cursor.setPosition(7);
    const std::unique_ptr<QMenu> menu(
        marks->ContextMenuAt(SayData()->cursorRect(cursor).center() + QPoint(2, 0)));
    const auto* none = menu->findChild<QAction*>(QStringLiteral("actNoProposal"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(menu->actions().front(), none);
    EXPECT_EQ(ShownText(none), "No proposal: the speech engine cannot start: " + MissingData());
    EXPECT_FALSE(none->isEnabled());
    for (const char* name : {"actAddProposal", "actSayProposal", "actEditProposal"})
        EXPECT_EQ(menu->findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;
}

} // namespace
