// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/phrase/PhraseEditorFixture.h"

#include "codes/CodeText.h"
#include "dictionary/Pronunciation.h"
#include "tests/support/CaseName.h"
#include "tests/support/NamedCase.h"
#include "tests/support/PopUpMenu.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ShownText.h"

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QTextCharFormat>
#include <QToolTip>

#include <ostream>
#include <vector>

namespace {

const char* const Words = "[words]\n"
                          "hello=\\HE \\EH \\LO \\OW\n"
                          "empty=\n";

// A marked stretch of the Say Data as the user sees it: its text and its underline.
struct Mark {
    QString text;
    QTextCharFormat::UnderlineStyle style;
    bool operator==(const Mark&) const = default;
};
void PrintTo(const Mark& mark, std::ostream* out) {
    *out << '"' << mark.text.toStdString() << '"'
         << (mark.style == QTextCharFormat::DotLine         ? " dotted"
             : mark.style == QTextCharFormat::WaveUnderline ? " wavy"
                                                            : " other");
}

constexpr auto Dotted = QTextCharFormat::DotLine;
constexpr auto Wavy = QTextCharFormat::WaveUnderline;

class SaidByProposalTest : public PhraseEditorTest {
  protected:
    void SetUp() override {
        folder.Write("Tellomat.Dic", Words);
        PhraseEditorTest::SetUp();
    }

    std::vector<Mark> Marks() const {
        std::vector<Mark> marks;
        for (const QTextEdit::ExtraSelection& selection : SayData()->extraSelections())
            marks.push_back({selection.cursor.selectedText(), selection.format.underlineStyle()});
        return marks;
    }

    // Waits until the marks are these: proposals are made off the window thread.
    bool MarksBecome(const std::vector<Mark>& expected) const {
        return QTest::qWaitFor([&] { return Marks() == expected; }, 10000);
    }

    // The point inside the character at `position`.
    QPoint PointAt(int position) const {
        QTextCursor cursor(SayData()->document());
        cursor.setPosition(position);
        return SayData()->cursorRect(cursor).center() + QPoint(2, 0);
    }

    // The tooltip that shows when the mouse rests inside the character at `position`.
    QString TooltipAt(int position) const {
        QWidget* viewport = SayData()->viewport();
        const QPoint point = PointAt(position);
        QHelpEvent event(QEvent::ToolTip, point, viewport->mapToGlobal(point));
        QApplication::sendEvent(viewport, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    // The check item of the menu a right-click at `position` pops up, as the menu shows it.
    bool SayProposalsChecked(int position) const {
        EXPECT_TRUE(RightClick(SayData()->viewport(), PointAt(position)));
        QMenu* menu = OpenMenu();
        EXPECT_NE(menu, nullptr);
        if (!menu)
            return false;
        auto* item = menu->findChild<QAction*>(QStringLiteral("actSayProposals"));
        EXPECT_NE(item, nullptr);
        const bool checked = item && item->isCheckable() && item->isChecked();
        EXPECT_EQ(item ? ShownText(item) : std::string(), "Say Missing Words by Their Proposals");
        CloseMenu();
        return checked;
    }
};

struct MarkCase : NamedCase {
    const char* settings; // Tellomat.ini; nullptr for none
    std::vector<Mark> marks;
};

class SaidByProposalMarks : public SaidByProposalTest,
                            public testing::WithParamInterface<MarkCase> {};

TEST_P(SaidByProposalMarks, TellWhatIsSaidByProposalFromWhatSaysNothing) {
    if (GetParam().settings)
        folder.Write("Tellomat.ini", GetParam().settings);
    window.reset();
    Open();
    SetSayData(QStringLiteral("hello yes \\XX \\300 empty"), 0);
    EXPECT_TRUE(MarksBecome(GetParam().marks)) << testing::PrintToString(Marks());
    SaveScreenshot(window.get(), QStringLiteral("frmPhrase-said-by-proposal"));
}

const MarkCase MarkCases[] = {
    {{"the setting absent"},
     nullptr,
     {{"yes", Dotted}, {"\\XX", Wavy}, {"\\300", Wavy}, {"empty", Wavy}}},
    {{"the setting on"},
     "[Dictionary]\nSayProposals=1\n",
     {{"yes", Dotted}, {"\\XX", Wavy}, {"\\300", Wavy}, {"empty", Wavy}}},
    {{"the setting off"},
     "[Dictionary]\nSayProposals=0\n",
     {{"yes", Wavy}, {"\\XX", Wavy}, {"\\300", Wavy}, {"empty", Wavy}}},
};

INSTANTIATE_TEST_SUITE_P(Table, SaidByProposalMarks, testing::ValuesIn(MarkCases),
                         CaseName<MarkCase>);

TEST_F(SaidByProposalTest, AMarkedWordsTooltipSaysHowItIsSaid) {
    SetSayData(QStringLiteral("yes \\XX hello empty"), 0);
    ASSERT_TRUE(MarksBecome({{"yes", Dotted}, {"\\XX", Wavy}, {"empty", Wavy}}));
    EXPECT_EQ(TooltipAt(10), "") << "hello is said by its entry";
    EXPECT_EQ(TooltipAt(1), "yes is not in the dictionary; said by its proposal.");
    EXPECT_EQ(TooltipAt(5), "\\XX names no code; left out.");
    EXPECT_EQ(TooltipAt(16), "empty has a dictionary entry that says nothing; left out.");
}

TEST_F(SaidByProposalTest, AMnemonicThatNamesNoCodeOffersNoProposal) {
    SetSayData(QStringLiteral("\\XX"), 0);
    ASSERT_TRUE(RightClick(SayData()->viewport(), PointAt(1)));
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("actAddProposal")), nullptr);
    EXPECT_NE(menu->findChild<QAction*>(QStringLiteral("actSayProposals")), nullptr);
    CloseMenu();
}

// The check item, used through the Say Data box's context menu, turns the setting off and on,
// stores it, and the marks and Say It follow.
TEST_F(SaidByProposalTest, TheCheckItemTogglesAndStoresTheSetting) {
    SetSayData(QStringLiteral("yes"), 0);
    ASSERT_TRUE(MarksBecome({{"yes", Dotted}}));
    EXPECT_TRUE(SayProposalsChecked(1));

    ASSERT_TRUE(RightClick(SayData()->viewport(), PointAt(1)));
    ChooseFromMenu("actSayProposals");
    EXPECT_TRUE(MarksBecome({{"yes", Wavy}}));
    EXPECT_EQ(
        SettingsFile(folder / "Tellomat.ini").ReadIniSetting("Dictionary", "SayProposals", ""),
        "0");
    EXPECT_FALSE(SayProposalsChecked(1));
    Click(Button("bntSayIt"));
    EXPECT_EQ(Received(8), DefaultPrefix()) << "a missing word says nothing";

    ASSERT_TRUE(RightClick(SayData()->viewport(), PointAt(1)));
    ChooseFromMenu("actSayProposals");
    EXPECT_TRUE(MarksBecome({{"yes", Dotted}}));
    EXPECT_EQ(
        SettingsFile(folder / "Tellomat.ini").ReadIniSetting("Dictionary", "SayProposals", ""),
        "1");
    EXPECT_TRUE(SayProposalsChecked(1));
}

// Say It of words whose proposals are not made yet sends once they are: the Say Data as it was
// when the button was pressed, each word by its proposal, the user's own entry first.
TEST_F(SaidByProposalTest, SayItSaysMissingWordsByTheirProposals) {
    // Set without the box's notice, so that no proposal is asked for before the click.
    SayData()->blockSignals(true);
    SetSayData(QStringLiteral("zebra hello yes empty"), 0);
    SayData()->blockSignals(false);
    Click(Button("bntSayIt"));
    EXPECT_FALSE(Button("bntSayIt")->isEnabled()) << "resting until the phrase is sent";
    SetSayData(QStringLiteral("typed after the click"), 0);
    const std::string hello = Codes({183, 131, 146, 137});
    const std::string zebra = EncodeCodeText(ProposeSayData("zebra"));
    const std::string yes = EncodeCodeText(ProposeSayData("yes"));
    ASSERT_FALSE(zebra.empty() || yes.empty());
    EXPECT_EQ(Received(8 + zebra.size() + hello.size() + yes.size()),
              DefaultPrefix() + zebra + hello + yes);
    EXPECT_TRUE(WaitUntilBack(Button("bntSayIt")));
}

} // namespace
