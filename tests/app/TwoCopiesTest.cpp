// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the program on one data folder, and the command line beside a window: what one
// stores, the other's closing leaves as it is, unless the other changed the same key itself.

#include "app/frmUtility.h"
#include "dictionary/DictionaryFile.h"
#include "eeprom/frmButtons.h"
#include "eeprom/frmEEPROM.h"
#include "files/SettingsFile.h"
#include "phrase/frmPhrase.h"
#include "program/ProgramFiles.h"
#include "serial/QtSerialPort.h"
#include "tests/app/TellomatProcess.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"
#include "windowkit/IndexedName.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// One running copy of the program: its main window and the files it keeps, each object its
// own, on the folder both copies share.
struct ProgramCopy {
    explicit ProgramCopy(const TempFolder& folder)
        : files(ProgramFilesIn(folder.Path())),
          main(files, dialogs, std::make_unique<QtSerialPort>()) {
        main.show();
    }
    ~ProgramCopy() { EXPECT_TRUE(dialogs.AllAnswersUsed()); }

    template <typename Window> Window& Open(std::unique_ptr<Window>& window) {
        if constexpr (std::is_same_v<Window, frmEEPROM>)
            window = std::make_unique<frmEEPROM>(main.Link(), dialogs, main.State(), dictionary,
                                                 settings);
        else
            window = std::make_unique<frmButtons>(main.Link(), dialogs, settings);
        window->show();
        return *window;
    }

    ProgramFiles files;
    ScriptedDialogs dialogs;
    SettingsFile settings{files.settings};
    DictionaryFile dictionary{files.dictionary};
    frmUtility main;
};

template <typename Control> Control* Find(const QWidget& window, const std::string& name) {
    auto* control = window.findChild<Control*>(QString::fromStdString(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

void ClickDone(QWidget& window) {
    QTest::mouseClick(Find<QPushButton>(window, "btnDone"), Qt::LeftButton);
}

// Stores phrase `index` through the phrase editor and its Done, as a user does.
void StorePhrase(frmEEPROM& editor, int index, const QString& sayData) {
    WithModalWindow<frmPhrase>(
        Find<QLabel>(editor, IndexedName("Phrase", index)), &editor, [&](frmPhrase& phrase) {
            Find<QPlainTextEdit>(phrase, "txtSayData")->setPlainText(sayData);
            ClickDone(phrase);
        });
}

std::string Stored(const TempFolder& folder, const char* section, const std::string& key) {
    return SettingsFile(folder / "Tellomat.ini").ReadIniSetting(section, key, "(missing)");
}

TEST(TwoCopies, MainWindowsEachWriteOnlyWhatTheyChanged) {
    TempFolder folder;
    ProgramCopy a(folder);
    ProgramCopy b(folder);
    QTest::mouseClick(Find<QCheckBox>(a.main, "chkFlow"), Qt::LeftButton);
    ClickDone(a.main);
    EXPECT_EQ(folder.Read("Tellomat.ini"), "[Serial]\nFlowControl=0\n");
    // B started before A stored its flow setting and changed nothing of it.
    ClickDone(b.main);
    EXPECT_EQ(folder.Read("Tellomat.ini"), "[Serial]\nFlowControl=0\n");

    // A later copy changes only the port: the flow setting stays as the first one left it.
    ProgramCopy c(folder);
    ProgramCopy d(folder);
    Find<QLineEdit>(c.main, "txtComPort")->setText("3");
    ClickDone(c.main);
    ClickDone(d.main);
    EXPECT_EQ(folder.Read("Tellomat.ini"), "[Serial]\nFlowControl=0\nPort=3\n");
}

TEST(TwoCopies, EepromEditorsKeepEachOthersPhrases) {
    TempFolder folder;
    ProgramCopy a(folder);
    ProgramCopy b(folder);
    std::unique_ptr<frmEEPROM> editorA;
    std::unique_ptr<frmEEPROM> editorB;
    a.Open(editorA);
    b.Open(editorB);
    StorePhrase(*editorA, 0, QStringLiteral("\\IY"));
    StorePhrase(*editorB, 1, QStringLiteral("\\EH"));
    ClickDone(*editorA);
    ClickDone(*editorB);
    EXPECT_EQ(Stored(folder, "EEPROM", "Phrase0"), "\\IY");
    EXPECT_EQ(Stored(folder, "EEPROM", "Phrase1"), "\\EH");

    // Both change the same phrase: the last to close has the last word, as one copy would.
    a.Open(editorA);
    b.Open(editorB);
    StorePhrase(*editorA, 0, QStringLiteral("\\OW"));
    StorePhrase(*editorB, 0, QStringLiteral("\\AY"));
    ClickDone(*editorA);
    ClickDone(*editorB);
    EXPECT_EQ(Stored(folder, "EEPROM", "Phrase0"), "\\AY");
    EXPECT_EQ(Stored(folder, "EEPROM", "Phrase1"), "\\EH");
}

TEST(TwoCopies, ThePhraseTheCommandLineStoresOutlivesAnEepromEditorOpenMeanwhile) {
    TempFolder folder;
    ProgramCopy a(folder);
    std::unique_ptr<frmEEPROM> editor;
    a.Open(editor);
    const Finished set = Tellomat(folder, {"eeprom", "set", "5", "hello"});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    ASSERT_EQ(Stored(folder, "EEPROM", "Phrase5"), "hello");
    EXPECT_EQ(Find<QLabel>(*editor, IndexedName("Phrase", 5))->text(), "") << "opened before";
    ClickDone(*editor);
    EXPECT_EQ(Stored(folder, "EEPROM", "Phrase5"), "hello");
}

TEST(TwoCopies, EventConfigurationsKeepEachOthersSettings) {
    TempFolder folder;
    ProgramCopy a(folder);
    ProgramCopy b(folder);
    std::unique_ptr<frmButtons> windowA;
    std::unique_ptr<frmButtons> windowB;
    a.Open(windowA);
    b.Open(windowB);
    QTest::mouseClick(Find<QCheckBox>(*windowA, IndexedName("chPlay", 0)), Qt::LeftButton);
    QTest::mouseClick(Find<QCheckBox>(*windowA, "chAutoSil"), Qt::LeftButton);
    QTest::mouseClick(Find<QCheckBox>(*windowB, IndexedName("chClear", 3)), Qt::LeftButton);
    ClickDone(*windowA);
    ClickDone(*windowB);
    EXPECT_EQ(Stored(folder, "EEPROM", "Play0"), "1");
    EXPECT_EQ(Stored(folder, "EEPROM", "AutoSilence"), "0");
    EXPECT_EQ(Stored(folder, "EEPROM", "Clear3"), "1");
    EXPECT_EQ(Stored(folder, "EEPROM", "Play1"), "(missing)") << "nothing else is written";
}

} // namespace
