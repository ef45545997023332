// SPDX-License-Identifier: GPL-3.0-or-later
// A signal ends the program as closing it would: questions answered, windows closed
// innermost first, the settings written; the dictionary editor keeps its unsaved text.
#include "windowkit/EndOnSignal.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/frmDictEdit.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/NamedCase.h"
#include "windowkit/QtDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <filesystem>

namespace {

// Raises real signals in the test process and checks how the program ends: which windows close,
// what open questions are answered and which files are left behind. EndOnSignal is tied to the
// main window, and its work is seen only once an event loop runs, so a test raises the signal and
// then waits for the window to close. Where a modal box blocks the test, a timer set beforehand
// raises the signal from inside the box's own loop. The fixture's dialogs record what was asked;
// tests of real boxes make their own QtDialogs.
class SignalEnding : public MainWindowFixture {
  protected:
    void StartCatching() {
        Start();
        // The window has to exist by now, since EndOnSignal takes a reference to it.
        ending = std::make_unique<EndOnSignal>(*window, [this] { window->Link().StopSending(); });
    }
    void TearDown() override {
        // Goes before the fixture's own teardown, because it refers to the window and its callback
        // reaches through it.
        ending.reset();
        MainWindowFixture::TearDown();
    }
    // Runs the event loop until the main window has closed.
    bool MainWindowClosed() {
        // After 60 seconds this gives false, so a window that stays open fails the test instead of
        // hanging it.
        return QTest::qWaitFor([&] { return !window->isVisible(); }, 60000);
    }
    // Presses the main window's "Dictionary Editor" button; `inside` runs in the open editor.
    void WithDictionaryEditor(const std::function<void(frmDictEdit&)>& inside) {
        bool seen = false;
        // Set before the click, which does not return while the modal editor is open. An ASSERT in
        // here leaves only the lambda, so `seen` tells the outer function whether the editor was
        // found.
        QTimer::singleShot(0, window.get(), [&] {
            auto* editor = qobject_cast<frmDictEdit*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            seen = true;
            inside(*editor);
        });
        QTest::mouseClick(Control<QPushButton>("btnDictEdit"), Qt::LeftButton);
        EXPECT_TRUE(seen);
    }

    std::unique_ptr<EndOnSignal> ending;
};

struct SignalCase : NamedCase {
    int number;
};

const SignalCase Signals[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};

class EachSignal : public SignalEnding, public testing::WithParamInterface<SignalCase> {};

TEST_P(EachSignal, ClosesTheMainWindowWhichWritesTheSettings) {
    StartCatching();
    // Both settings are changed so that closing has something to write; an untouched window writes
    // no file.
    PortBox()->setText("7");
    FlowBox()->setChecked(false);
    std::raise(GetParam().number);
    ASSERT_TRUE(MainWindowClosed());
    EXPECT_TRUE(ending->Ending());
    EXPECT_EQ(folder.Read("Tellomat.ini"), "[Serial]\nPort=7\nFlowControl=0\n");
    EXPECT_TRUE(dialogs.asked.empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, EachSignal, testing::ValuesIn(Signals), CaseName<SignalCase>);

TEST_F(SignalEnding, TheDictionaryEditorKeepsItsUnsavedTextBesideTheDictionary) {
    const std::string dictionary = "[words]\nhello=\\HH\n";
    folder.Write("Tellomat.Dic", dictionary);
    StartCatching();
    WithDictionaryEditor([&](frmDictEdit& editor) {
        auto* box = editor.findChild<QPlainTextEdit*>(QStringLiteral("txtDictionary"));
        // The dictionary ends with a line break, so the typed entry becomes a line of its own, and
        // the kept text has no line break after it.
        box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, "new=\\NU");
        std::raise(SIGTERM);
    });
    ASSERT_TRUE(MainWindowClosed());
    EXPECT_TRUE(dialogs.asked.empty()) << "nobody is asked while the program ends";
    EXPECT_EQ(folder.Read("Tellomat.Dic"), dictionary);
    EXPECT_EQ(folder.Read("Tellomat.Dic.unsaved"), "[words]\nhello=\\HH\nnew=\\NU");
    EXPECT_FALSE(folder.Exists("Tellomat.ini")) << "the main window changed nothing to write";

    // The next run's editor says where the text is.
    Stop();
    Start();
    // The answer must be ready before the editor is opened, as the notice is asked during the next
    // call.
    dialogs.Answer(DialogAnswer::OK);
    WithDictionaryEditor([](frmDictEdit& editor) { editor.close(); });
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_NE(dialogs.asked[0].text.find((folder / "Tellomat.Dic.unsaved").string()),
              std::string::npos)
        << dialogs.asked[0].text;
    EXPECT_EQ(dialogs.asked[0].title, "Tellomat");
    EXPECT_EQ(dialogs.asked[0].buttons, DialogButtons::OK);
}

TEST_F(SignalEnding, ADictionaryEditorWithoutChangesKeepsNothing) {
    folder.Write("Tellomat.Dic", "[words]\nhello=\\HH\n");
    StartCatching();
    WithDictionaryEditor([](frmDictEdit&) { std::raise(SIGTERM); });
    ASSERT_TRUE(MainWindowClosed());
    EXPECT_FALSE(folder.Exists("Tellomat.Dic.unsaved"));
}

struct QuestionCase : NamedCase {
    DialogButtons buttons;
    DialogAnswer answer;
};

// The answer expected is the one that commits to least: Cancel where there is one, otherwise No,
// and OK only where it is the sole button.
const QuestionCase Questions[] = {
    {"yes no is answered no", DialogButtons::YesNo, DialogAnswer::No},
    {"yes no cancel is answered cancel", DialogButtons::YesNoCancel, DialogAnswer::Cancel},
    {"ok cancel is answered cancel", DialogButtons::OKCancel, DialogAnswer::Cancel},
    {"ok is answered ok", DialogButtons::OK, DialogAnswer::OK},
};

class OpenQuestion : public SignalEnding, public testing::WithParamInterface<QuestionCase> {};

TEST_P(OpenQuestion, IsAnsweredCarefullyAndTheProgramEnds) {
    StartCatching();
    QtDialogs real;
    // Ask blocks until the box is answered, so the signal has to be on its way before the call.
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    EXPECT_EQ(real.Ask("Go on?", "Notice", GetParam().buttons), GetParam().answer);
    ASSERT_TRUE(MainWindowClosed());
}

INSTANTIATE_TEST_SUITE_P(Boxes, OpenQuestion, testing::ValuesIn(Questions), CaseName<QuestionCase>);

TEST_F(SignalEnding, AnOpenInputBoxIsCancelled) {
    StartCatching();
    QtDialogs real;
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    // An empty result tells cancelling from accepting, which would give back "default".
    EXPECT_EQ(real.InputBox("Find:", "Find", "default"), "");
    ASSERT_TRUE(MainWindowClosed());
}

TEST_F(SignalEnding, TheDictionaryEditorsOwnQuestionIsCancelledAndItsTextKept) {
    const std::string dictionary = "[words]\nhello=\\HH\n";
    folder.Write("Tellomat.Dic", dictionary);
    StartCatching();
    // The editor's real question box is open when the signal comes.
    QtDialogs real;
    DictionaryFile file(folder / "Tellomat.Dic");
    // Built here rather than through the main window's button, so that it asks through the real
    // dialogs. It is a child of the window but lives on the stack, so it must be destroyed before
    // the window, as it is when the test body ends.
    frmDictEdit editor(file, real, folder / "ImportWords.txt", window.get());
    editor.show();
    auto* box = editor.findChild<QPlainTextEdit*>(QStringLiteral("txtDictionary"));
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, "new=\\NU");
    QString asked;
    QTimer::singleShot(0, [&] {
        if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            asked = question->text();
        // Raised even when no box was found: the test then goes on to fail on the empty `asked`.
        std::raise(SIGTERM);
    });
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("btnDone")), Qt::LeftButton);
    EXPECT_EQ(asked, QStringLiteral("Save changes to the dictionary?"));
    ASSERT_TRUE(MainWindowClosed());
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(folder.Read("Tellomat.Dic"), dictionary) << "Cancel saved nothing";
    EXPECT_EQ(folder.Read("Tellomat.Dic.unsaved"), "[words]\nhello=\\HH\nnew=\\NU");
}

TEST(SignalEndingOfTheMainWindow, AMessageItsClosingShowsIsAnsweredAndSaidOnStandardError) {
    // Settings that nobody, root neither, can write: a link into a "folder" that is a file.
    TempFolder folder;
    folder.Write("plain", "a file");
    // The target is relative to the link's own folder. As "plain" is a file, opening the path
    // fails with "Not a directory", which not even root's rights get round.
    std::filesystem::create_symlink("plain/Tellomat.ini", folder / "Tellomat.ini");
    QtDialogs real;
    frmUtility main(ProgramFilesIn(folder.Path()), real, std::make_unique<QtSerialPort>());
    main.show();
    // A changed port makes the closing window try to save.
    main.findChild<QLineEdit*>(QStringLiteral("txtComPort"))->setText(QStringLiteral("2"));
    const EndOnSignal ending(main, [&main] { main.Link().StopSending(); });
    testing::internal::CaptureStderr();
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    const bool closed = QTest::qWaitFor([&] { return !main.isVisible(); }, 60000);
    // Fetched before the ASSERT, which would otherwise return with standard error still captured.
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(closed);
    EXPECT_NE(said.find("tellomat: The settings could not be saved: " +
                        (folder / "Tellomat.ini").string() + ": Not a directory\n"),
              std::string::npos)
        << said;
}

} // namespace
