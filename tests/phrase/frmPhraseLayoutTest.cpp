// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/SoundPalette.h"
#include "tests/phrase/PhraseEditorFixture.h"
#include "tests/support/CaptionFit.h"
#include "tests/support/Placement.h"
#include "tests/support/Screenshot.h"
#include "windowkit/ClickableLabel.h"
#include "windowkit/PaletteCell.h"
#include "windowkit/WindowGeometry.h"
#include "windowkit/WrappingButton.h"
#include "windowkit/WrappingCheckBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QScreen>

#include <vector>

namespace {

using PhraseLayoutTest = PhraseEditorTest;

TEST_F(PhraseLayoutTest, WindowCaptionAndSize) {
    SaveScreenshot(window.get(), QStringLiteral("frmPhrase"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Quelvox Phrase Editor"));
    // A twip is 1/1440 inch. At 96 dots per inch 15 of them make a pixel, so the window measures
    // 780 by 529 pixels there; converting through the window keeps the test valid at other
    // resolutions.
    EXPECT_EQ(window->size(), QSize(TwipsX(window.get(), 11700), TwipsY(window.get(), 7935)));
    // Equal smallest and largest sizes mean that the user cannot resize the window, on which the
    // fixed places below depend.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->isModal() || window->windowFlags().testFlag(Qt::Dialog));
}

TEST_F(PhraseLayoutTest, OpensCentredOnTheScreen) {
    const QRect screen = window->screen()->availableGeometry();
    // The outer frame with the title bar is what gets centred, so its centre is used and not that
    // of the client area. The length adds both distances: 5 across and 3 down still pass.
    const QPoint offset = window->frameGeometry().center() - screen.center();
    EXPECT_LE(offset.manhattanLength(), 8); // rounding of odd sizes and of the frame
}

TEST_F(PhraseLayoutTest, EscapeDoesNotCloseTheWindow) {
    SayData()->setPlainText(QStringLiteral("\\IY"));
    // Qt dialogs close on Escape unless told otherwise, which would lose the text being written.
    QTest::keyClick(SayData(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(SayData()->toPlainText(), "\\IY");
}

TEST_F(PhraseLayoutTest, SixteenFramesAtTheirPlaces) {
    // The fixed count catches an extra frame, which the list of places below would not notice.
    ASSERT_EQ(window->findChildren<QGroupBox*>().size(), 16);
    // Each row holds left, top, width and height in twips, and an empty result means that no frame
    // deviates. The doubled ampersand is needed in a group box title, where a single one would
    // mark a shortcut key and not be shown.
    EXPECT_EQ(Misplaced(window.get(), {{"Frame1", "Pauses", {60, 60, 2055, 1665}},
                                       {"Frame2", "Vowels", {2160, 60, 2175, 1665}},
                                       {"Frame3", "Diphthongs", {4380, 60, 3225, 1125}},
                                       {"Frame4", "Resonate && Nasal", {7650, 60, 2175, 1125}},
                                       {"Frame5", "R's", {9870, 60, 1755, 1125}},
                                       {"Frame6", "Voiced Stops", {4380, 1200, 2175, 1425}},
                                       {"Frame7", "Voiceless Stops", {6600, 1200, 2295, 1425}},
                                       {"Frame8", "Voiceless Fricatives", {8940, 1200, 2685, 1425}},
                                       {"Frame9", "Musical Scale", {60, 1740, 2055, 4125}},
                                       {"Frame10", "Voiced Fricatives", {2160, 1740, 2175, 885}},
                                       {"Frame11", "Misc Sounds", {2160, 2640, 7935, 1695}},
                                       {"Frame12", "Commands", {10140, 2640, 1455, 1695}},
                                       {"Frame13", "Controls", {2160, 4350, 7935, 1515}},
                                       {"Frame14", "Modifiers", {10140, 4350, 1455, 1515}},
                                       {"Frame15", "Say Data", {60, 5880, 11565, 1365}},
                                       {"Frame16", "Dictionary", {60, 7260, 8865, 615}}}),
              std::vector<std::string>{});
    // Frames nested in one another would have places counted from different corners, so each must
    // be a direct child of the window.
    for (const QGroupBox* frame : window->findChildren<QGroupBox*>())
        EXPECT_EQ(frame->parentWidget(), window.get()) << frame->title().toStdString();
}

TEST_F(PhraseLayoutTest, EveryPaletteCellWithCaptionTooltipAndPlace) {
    // The count rules out cells that are in the window but not in the table; the loop then covers
    // the opposite case.
    ASSERT_EQ(window->findChildren<PaletteCell*>().size(), qsizetype(SoundPalette().size()));
    for (const PaletteEntry& entry : SoundPalette()) {
        auto* cell = qobject_cast<PaletteCell*>(Cell(entry.index));
        ASSERT_NE(cell, nullptr) << entry.index;
        EXPECT_EQ(cell->text().toStdString(), entry.caption);
        EXPECT_EQ(cell->toolTip().toStdString(), entry.tooltip);
        // A click on a cell must not take the focus, so the widget that had it before keeps it.
        EXPECT_EQ(cell->focusPolicy(), Qt::NoFocus);
        EXPECT_NE(cell->frameShape(), QFrame::NoFrame);
        auto* frame = qobject_cast<QGroupBox*>(cell->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->title().toStdString(), FrameOf(entry.place.frame).caption);
        // Both rectangles count from the frame's corner. This repeats the table's own check on the
        // real widgets, after twips have been rounded to pixels.
        EXPECT_TRUE(frame->rect().contains(cell->geometry())) << entry.caption;
    }
}

TEST_F(PhraseLayoutTest, CellsThatTheTableNames) {
    struct Named {
        int index;
        const char* caption;
        const char* tooltip;
        const char* frame;
    };
    // These texts are written out here instead of taken from the table, so a wrong caption,
    // tooltip or frame in the table itself shows up too.
    for (const Named& named : {
             Named{128, "P0", "0ms Pause /wout transition", "Pauses"},
             Named{139, "Wait", "Stop sound until restarted.", "Pauses"},
             Named{158, "Delay", "Delay 10xMS before playing the next sound.", "Pauses"},
             Named{0, "IY", "See, Even, Feed", "Vowels"},
             Named{32, "UX", "Blue, Food", "Vowels"},
             Named{34, "IHWW", "Two, New, Zoo", "Diphthongs"},
             Named{11, "MM", "Milk, Famous, Broom", "Resonate && Nasal"},
             Named{24, "OWRR", "Corn, Four, Your", "R's"},
             Named{50, "GE", "Get, Gate, Guest,", "Voiced Stops"},
             Named{69, "OK", "Book, Took, October", "Voiceless Stops"},
             Named{57, "WH", "who, whale, White", "Voiceless Fricatives"},
             Named{41, "DH", "There, That, This", "Voiced Fricatives"},
             Named{190, "NTA2", "Set the Pitch to the Frequency for A2", "Musical Scale"},
             Named{197, "NTF#3", "Set the Pitch to the Frequency for F#3", "Musical Scale"},
             Named{72, "R0", "", "Misc Sounds"},
             Named{123, "D11", "", "Misc Sounds"},
             Named{126, "M2", "WOW effect", "Misc Sounds"},
             Named{156, "Call", "Call EEPROM Phrase x.", "Commands"},
             Named{138, "POut", "Set the Output Pin's Output state to x.", "Commands"},
             Named{154, "Repeat", "Repeat the following Sound x Times", "Modifiers"},
             Named{140, "Reset", "Reset all controls back to defaults", "Controls"},
         }) {
        auto* cell = qobject_cast<QLabel*>(Cell(named.index));
        ASSERT_NE(cell, nullptr) << named.index;
        EXPECT_EQ(cell->text(), QString::fromUtf8(named.caption));
        EXPECT_EQ(cell->toolTip(), QString::fromUtf8(named.tooltip));
        EXPECT_EQ(qobject_cast<QGroupBox*>(cell->parentWidget())->title(),
                  QString::fromUtf8(named.frame));
    }
    // The place counts from the corner of the Controls frame: that frame begins at 4350 in the
    // window, far below the 1140 given here.
    EXPECT_EQ(Misplaced(window.get(), {{"Command1(140)", "Reset", {5880, 1140, 645, 255}}}),
              std::vector<std::string>{});
}

TEST_F(PhraseLayoutTest, ValueBoxesBesideTheirCommands) {
    struct ValueBoxCase {
        const char* name;
        const char* text;
        int cell;
    };
    for (const ValueBoxCase& box :
         {ValueBoxCase{"txtPCtrl", "7", 137}, ValueBoxCase{"txtPOut", "7", 138},
          ValueBoxCase{"txtRepeat", "5", 154}, ValueBoxCase{"txtCall", "0", 156},
          ValueBoxCase{"txtPlay", "0", 127}, ValueBoxCase{"TxtDelay", "100", 158}}) {
        QLineEdit* edit = Box(box.name);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QString::fromUtf8(box.text));
        QWidget* cell = Cell(box.cell);
        // Sharing a parent is checked first because the positions compared afterwards are relative
        // to it and would mean nothing across two frames.
        EXPECT_EQ(edit->parentWidget(), cell->parentWidget()) << box.name;
        // To the right of its cell, on the same row.
        EXPECT_GE(edit->x(), cell->geometry().right()) << box.name;
        // Box and label may differ in height, so their centres are compared, and two pixels are
        // allowed for rounding.
        EXPECT_LE(std::abs(edit->geometry().center().y() - cell->geometry().center().y()), 2)
            << box.name;
        EXPECT_TRUE(edit->parentWidget()->rect().contains(edit->geometry())) << box.name;
    }
}

TEST_F(PhraseLayoutTest, VoiceControlsRowByRow) {
    struct Row {
        const char* name;
        const char* tooltip;
        int maximum;
        const char* shown;
    };
    // The maxima and the texts shown are those of the voice settings, so the window must open with
    // the defaults 96, 114, 88 and 5.
    const std::vector<Row> rows{{"Volume", "Set the Master Volume Level", 127, "96"},
                                {"Speed", "Set the Play Speed", 127, "114"},
                                {"Pitch", "Set the Vocalization Pitch", 255, "88"},
                                {"Bend", "Set the Frequency Bend", 15, "5"}};
    for (int i = 0; i < 4; ++i) {
        const Row& row = rows[static_cast<std::size_t>(i)];
        const QString name = QString::fromUtf8(row.name);
        // Rows are 300 twips apart, which puts them at 240, 540, 840 and 1140.
        const int top = 240 + 300 * i;
        // The three widgets of a row share one name behind a prefix: lblVolume, txtVolume and
        // scVolume, for example.
        auto* label = Find<ClickableLabel>(QStringLiteral("lbl") + name);
        auto* box = Find<QLineEdit>(QStringLiteral("txt") + name);
        auto* slider = Find<QSlider>(QStringLiteral("sc") + name);
        // The lines below use these pointers, so a missing widget has to end the test here.
        ASSERT_TRUE(label && box && slider);
        EXPECT_EQ(label->toolTip(), QString::fromUtf8(row.tooltip));
        // The names are kept in local strings because the rows below hold only pointers into them;
        // a temporary would be gone before Misplaced reads it.
        const std::string lbl = "lbl" + name.toStdString();
        const std::string txt = "txt" + name.toStdString();
        const std::string sc = "sc" + name.toStdString();
        EXPECT_EQ(Misplaced(window.get(), {{lbl.c_str(), row.name, {120, top, 675, 255}},
                                           {txt.c_str(), row.shown, {790, top, 435, 285}},
                                           {sc.c_str(), "", {1320, top, 4155, 255}}}),
                  std::vector<std::string>{});
        EXPECT_EQ(slider->orientation(), Qt::Horizontal);
        // The slider runs from 0 to the setting's maximum, so it cannot produce a value outside
        // the range: Bend stops at 15, Pitch at 255.
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), row.maximum);
        EXPECT_EQ(qobject_cast<QGroupBox*>(label->parentWidget())->title(), "Controls");
    }
    auto* sounds = Find<WrappingCheckBox>(QStringLiteral("chkApplyControlsBeforeSounds"));
    auto* sayData = Find<WrappingCheckBox>(QStringLiteral("chkApplyControlsBeforeSayData"));
    ASSERT_TRUE(sounds && sayData);
    EXPECT_EQ(Misplaced(window.get(), {{"chkApplyControlsBeforeSounds",
                                        "Apply Controls Before Playing Individual Sounds",
                                        {5580, 180, 2235, 435}},
                                       {"chkApplyControlsBeforeSayData",
                                        "Apply Controls Before Playing 'Say Data'",
                                        {5580, 660, 2115, 375}}}),
              std::vector<std::string>{});
    // Both boxes start checked, so unless the user changes that, the voice settings are sent ahead
    // of single sounds and of the Say Data.
    EXPECT_TRUE(sounds->isChecked());
    EXPECT_TRUE(sayData->isChecked());
}

TEST_F(PhraseLayoutTest, SayDataDictionaryAndTheTwoButtons) {
    struct Tooltip {
        const char* name;
        const char* tooltip;
    };
    const char* sayTip = "Send the sound codes in the Say Data window to the Quelvox.";
    const char* codesTip = "View the sound codes in the Say Data window.";
    const char* loadTip = "Load the dictionary words into the Say Data window.";
    // Places count from each widget's parent. Shut Up and Done stand directly in the window, hence
    // their tops of 7410, while the other rows are relative to the Say Data or Dictionary frame.
    EXPECT_EQ(
        Misplaced(window.get(), {{"bntSayIt", "Say It", {8970, 300, 1275, 255}},
                                 {"btnSaySelection", "Say Selection", {8970, 600, 1275, 255}},
                                 {"btnClear", "Clear Say Data", {8970, 900, 1275, 255}},
                                 {"btnCodes", "View Codes", {10320, 300, 1155, 255}},
                                 {"Command2", "View Codes for Selection", {10320, 600, 1155, 555}},
                                 {"cmdLoadOver", "Load Overwrite", {2190, 240, 1275, 285}},
                                 {"cmdLoadInsert", "Load Insert", {3510, 240, 1035, 285}},
                                 {"btnNextWord", "Load & Say  Next Word", {4620, 240, 1905, 285}},
                                 {"cmdSave", "Save", {8130, 240, 525, 285}},
                                 {"btnShutUp", "Shut Up", {9330, 7410, 975, 435}},
                                 {"btnDone", "Done", {10380, 7410, 975, 435}},
                                 {"txtSayData", "", {120, 210, 8775, 1065}},
                                 {"txtDict", "", {120, 240, 1995, 285}}}),
        std::vector<std::string>{});
    for (const Tooltip& c : {
             Tooltip{"bntSayIt", sayTip},
             Tooltip{"btnSaySelection", sayTip},
             Tooltip{"btnClear", "Clear the Say Data window."},
             Tooltip{"btnCodes", codesTip},
             Tooltip{"Command2", codesTip},
             Tooltip{"cmdLoadOver", loadTip},
             Tooltip{"cmdLoadInsert", loadTip},
             Tooltip{"btnNextWord", "Find and load the next word in the Dictionary"},
             Tooltip{"cmdSave", "Save the Say Data to the Dictionary."},
             Tooltip{"btnShutUp", "Stop the Quelvox now."},
             Tooltip{"btnDone", ""},
         }) {
        // The names are looked up exactly as written, including bntSayIt and Command2, so renaming
        // a widget breaks this test.
        QPushButton* button = Button(c.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.tooltip)) << c.name;
    }
    // View Codes for Selection is 555 twips high where its neighbours have 255, and its caption
    // has to run over more than one line, which takes a WrappingButton.
    EXPECT_NE(Find<WrappingButton>(QStringLiteral("Command2")), nullptr);
    EXPECT_EQ(qobject_cast<QGroupBox*>(Box("txtDict")->parentWidget())->title(), "Dictionary");
}

TEST_F(PhraseLayoutTest, NoCaptionClipped) {
    // The result lists the captions that do not fit their widgets, so a failure names them. Places
    // alone would not show this, as text width depends on the font.
    EXPECT_EQ(ClippedCaptions(window.get()), std::vector<std::string>{});
}

TEST_F(PhraseLayoutTest, ScaleAndMiscLabels) {
    QStringList captions;
    // Clickable labels, such as those of the voice controls, are left out, so a heading made
    // clickable by mistake would be missed here and fail.
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (!qobject_cast<const ClickableLabel*>(label))
            captions << label->text();
    for (const char* caption : {"Octive1", "Octive2", "Octive3",
                                "Robot:", "Alarms:", "Beeps:", "Bio Sounds:", "Touch Tone:"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;
}

TEST_F(PhraseLayoutTest, VoiceControlsComeFirstInTheTabOrder) {
    std::vector<QString> order;
    // The focus chain is a ring that starts and ends at the window, so the walk stops on coming
    // back to it, or after eight hits. Widgets that Tab skips or that are hidden stay in the ring
    // and are filtered out.
    for (QWidget* widget = window->nextInFocusChain(); widget != window.get() && order.size() < 8;
         widget = widget->nextInFocusChain())
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(window.get()))
            order.push_back(widget->objectName());
    // In each row the text box comes before its slider, and the rows follow one another from top
    // to bottom.
    EXPECT_EQ(order, (std::vector<QString>{"txtVolume", "scVolume", "txtSpeed", "scSpeed",
                                           "txtPitch", "scPitch", "txtBend", "scBend"}));
}

TEST_F(PhraseLayoutTest, OpeningPutsTheFocusIntoTheSayData) {
    // The first stop of the Tab key is the volume box, so the focus does not land in the Say Data
    // by itself and has to be set on opening.
    EXPECT_EQ(QApplication::focusWidget(), SayData());
}

} // namespace
