// SPDX-License-Identifier: GPL-3.0-or-later
// A port that cannot be opened is said in a message box, where the user looks: at every Test
// Serial Connection, and once for each port the box names at any other send.
#include "app/frmUtility.h"
#include "dictionary/DictionaryFile.h"
#include "eeprom/frmEEPROM.h"
#include "files/SettingsFile.h"
#include "link/frmBaudRate.h"
#include "phrase/frmPhrase.h"
#include "program/ProgramFiles.h"
#include "serial/QtSerialPort.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/support/FindControl.h"
#include "tests/support/NamedCase.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempFolder.h"
#include "windowkit/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Every message box that shows, as the user sees it, answered with its first button as a
// user would click it.
class MessageBoxesAnswered {
  public:
    // Copies of the texts, because the box itself is gone by the time a test looks at them.
    struct Shown {
        QString title;
        QString text;
    };

    // A modal box runs its own event loop while the code that opened it waits. The timer fires in
    // that loop too, so the box can be answered without help from the test.
    MessageBoxesAnswered() {
        QObject::connect(&look_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Other modal windows cast to null and are left alone. The box already being answered
            // is skipped, or a later tick could record and click it twice.
            if (!box || box == answering_)
                return;
            // Set before the screenshot and the click, as either may let events run and bring the
            // next tick in.
            answering_ = box;
            shown.push_back({box->windowTitle(), box->text()});
            SaveScreenshot(box, "frmUtility-port-not-opened");
            QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
        });
        look_.start(1);
    }

    // Waits until `count` boxes have shown.
    [[nodiscard]] bool WaitFor(std::size_t count) {
        // At least `count`, not exactly: a box too many passes here, so the tests also check the
        // number or the list of boxes at the end. Gives false after ten seconds.
        return QTest::qWaitFor([&] { return shown.size() >= count; }, 10000);
    }

    // In the order the boxes appeared.
    std::vector<Shown> shown;

  private:
    QTimer look_;
    QPointer<QMessageBox> answering_; // cleared when it goes: another may take its place
};

class PortNotOpened : public testing::Test {
  protected:
    // Uses the real serial port and the real dialogs, so a failure to open brings up a true
    // QMessageBox. The members, the box watcher among them, are ready before this body runs.
    PortNotOpened() {
        window = std::make_unique<frmUtility>(ProgramFilesIn(folder.Path()), dialogs,
                                              std::make_unique<QtSerialPort>());
        window->show();
    }
    // The window goes first, while the folder and the dialogs it was given still exist.
    ~PortNotOpened() override {
        window->close();
        window.reset();
    }

    QLineEdit* PortBox() { return FindControl<QLineEdit>(window.get(), "txtComPort"); }
    void SetPort(const std::filesystem::path& port) {
        PortBox()->setText(QString::fromStdString(port.string()));
    }
    void ClickTest() {
        QTest::mouseClick(FindControl<QPushButton>(window.get(), "cmdTestSerialPort"),
                          Qt::LeftButton);
    }
    // Clicks the control once it is back from its last send.
    static void ClickWhenReady(QWidget* control) {
        // A click on a disabled control would be lost. A failed ASSERT leaves just this helper,
        // not the test that called it; the missing box then shows up in a later check.
        ASSERT_TRUE(QTest::qWaitFor([control] { return control->isEnabled(); }, 10000));
        QTest::mouseClick(control, Qt::LeftButton);
    }
    // Sends the event that a resting mouse would cause and reads the tooltip afterwards, so a text
    // set only when the tooltip is asked for is seen as well.
    QString ShownToolTip() {
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), PortBox()->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(PortBox(), &help);
        return PortBox()->toolTip();
    }

    TempFolder folder;
    QtDialogs dialogs;
    std::unique_ptr<frmUtility> window;
    MessageBoxesAnswered boxes;
};

struct UnusablePortCase : NamedCase {
    // Makes the port in the folder and gives the reason the message starts with.
    std::function<QString(TempFolder&, const std::filesystem::path&)> make;
};

class UnusablePort : public PortNotOpened, public testing::WithParamInterface<UnusablePortCase> {};

// Root cannot open any of these as a serial port either.
TEST_P(UnusablePort, TestSerialConnectionSaysWhyEveryTimeAndTheBoxStaysRedWithItsTooltip) {
    // Nothing exists at this path until the case's make function puts something there, or leaves
    // it missing.
    const std::filesystem::path port = folder / "port";
    const QString reason = GetParam().make(folder, port);
    SetPort(port);
    // The second click is the point: Test Serial Connection must tell the same failure again.
    for (std::size_t click = 1; click <= 2; ++click) {
        ClickTest();
        ASSERT_TRUE(boxes.WaitFor(click)) << "click " << click;
        // The reference is good until the next box is added to the vector, which cannot happen
        // before the next click.
        const MessageBoxesAnswered::Shown& said = boxes.shown.back();
        EXPECT_EQ(said.title, "Tellomat");
        // The first line names the port and the reason starts the second. Only the start is
        // compared, because the system's own words may follow.
        EXPECT_TRUE(
            said.text.startsWith(QString::fromStdString("Port: " + port.string() + "\n") + reason))
            << said.text.toStdString();
        EXPECT_EQ(PortBox()->palette().color(QPalette::Base), QColor(255, 0, 0));
        EXPECT_EQ(ShownToolTip(), said.text) << "the tooltip tells the same";
    }
    // WaitFor would accept more than two boxes; this does not.
    EXPECT_EQ(boxes.shown.size(), 2U);
}

// A missing device has a full sentence of its own. The other two rows exist but are no serial
// port, and their expected text stops at the colon, before the reason.
const UnusablePortCase UnusablePortCases[] = {
    {{"a device that is not there"},
     [](TempFolder&, const std::filesystem::path& port) {
         return QString::fromStdString("There is no serial port " + port.string() + ".");
     }},
    {{"a regular file"},
     [](TempFolder& folder, const std::filesystem::path& port) {
         folder.Write(port.filename().string(), "not a device");
         return QString::fromStdString("Cannot open " + port.string() + ": ");
     }},
    {{"a folder"},
     [](TempFolder&, const std::filesystem::path& port) {
         std::filesystem::create_directory(port);
         return QString::fromStdString("Cannot open " + port.string() + ": ");
     }},
};

INSTANTIATE_TEST_SUITE_P(Ports, UnusablePort, testing::ValuesIn(UnusablePortCases),
                         CaseName<UnusablePortCase>);

// A window of the run on the main window's link, and the control whose click sends.
struct OtherSendCase : NamedCase {
    // Builds the window that sends. The dictionary and the settings come from the test, which
    // keeps them alive longer than the window.
    std::function<std::unique_ptr<QWidget>(frmUtility&, Dialogs&, DictionaryFile&, SettingsFile&)>
        open;
    const char* control;
};

class OtherSends : public PortNotOpened, public testing::WithParamInterface<OtherSendCase> {};

// The first failure for a port is told; the same port again is not, until the box names
// another; Test Serial Connection tells it all the same.
TEST_P(OtherSends, TellTheFailureOnceForEachPortTheBoxNames) {
    DictionaryFile dictionary(folder / "Tellomat.Dic");
    SettingsFile settings(folder / "Tellomat.ini");
    // The window has the main window as parent and is also owned here. That works because this
    // pointer deletes it at the end of the test, before the fixture destroys the parent, and a
    // deleted child takes itself off its parent's list.
    const std::unique_ptr<QWidget> sender = GetParam().open(*window, dialogs, dictionary, settings);
    sender->show();
    QWidget* control = FindControl<QWidget>(sender.get(), GetParam().control);

    // Three clicks on "first" should give one box, the click on "second" another, and Test Serial
    // Connection a third although "second" has been told already.
    SetPort(folder / "first");
    ClickWhenReady(control);
    ASSERT_TRUE(boxes.WaitFor(1));
    ClickWhenReady(control);
    ClickWhenReady(control);
    SetPort(folder / "second");
    ClickWhenReady(control);
    ASSERT_TRUE(boxes.WaitFor(2));
    ClickTest();
    ASSERT_TRUE(boxes.WaitFor(3));

    std::vector<std::string> told;
    for (const MessageBoxesAnswered::Shown& said : boxes.shown) {
        EXPECT_EQ(said.title, "Tellomat");
        // Takes the second line of the message, the reason, as the first holds "Port: " and the
        // path.
        told.push_back(said.text.section('\n', 1, 1).toStdString());
    }
    const auto noPort = [&](const char* name) {
        return "There is no serial port " + (folder / name).string() + ".";
    };
    // Checks the order as well as the number. A repeat for "first" would satisfy WaitFor(2) too
    // early but would show up here as an extra entry.
    EXPECT_EQ(told,
              (std::vector<std::string>{noPort("first"), noPort("second"), noPort("second")}));
    EXPECT_EQ(PortBox()->palette().color(QPalette::Base), QColor(255, 0, 0));
}

// Each row opens its window on the main window's own link, so the port tried is the one named in
// the main window's box.
const OtherSendCase OtherSendCases[] = {
    {{"Say It"},
     [](frmUtility& main, Dialogs& dialogs, DictionaryFile& dictionary, SettingsFile& settings) {
         auto editor = std::make_unique<frmPhrase>(main.Link(), dialogs, main.State(), dictionary,
                                                   settings, &main);
         // Gives Say It something to send.
         FindControl<QPlainTextEdit>(editor.get(), "txtSayData")->setPlainText("\\IY");
         return std::unique_ptr<QWidget>(std::move(editor));
     },
     "bntSayIt"},
    {{"a palette sound"},
     [](frmUtility& main, Dialogs& dialogs, DictionaryFile& dictionary, SettingsFile& settings) {
         return std::unique_ptr<QWidget>(std::make_unique<frmPhrase>(
             main.Link(), dialogs, main.State(), dictionary, settings, &main));
     },
     "Command1(140)"},
    {{"Shut Up"},
     [](frmUtility& main, Dialogs& dialogs, DictionaryFile& dictionary, SettingsFile& settings) {
         return std::unique_ptr<QWidget>(std::make_unique<frmPhrase>(
             main.Link(), dialogs, main.State(), dictionary, settings, &main));
     },
     "btnShutUp"},
    {{"the EEPROM write"},
     [](frmUtility& main, Dialogs& dialogs, DictionaryFile& dictionary, SettingsFile& settings) {
         return std::unique_ptr<QWidget>(std::make_unique<frmEEPROM>(
             main.Link(), dialogs, main.State(), dictionary, settings, &main));
     },
     "btnWrite"},
    {{"the sync character"},
     [](frmUtility& main, Dialogs& dialogs, DictionaryFile&, SettingsFile& settings) {
         // This window needs no dictionary, so that parameter stays unnamed.
         return std::unique_ptr<QWidget>(
             std::make_unique<frmBaudRate>(main.Link(), dialogs, settings, &main));
     },
     "btnSendSyncChar"},
};

INSTANTIATE_TEST_SUITE_P(Senders, OtherSends, testing::ValuesIn(OtherSendCases),
                         CaseName<OtherSendCase>);

// A port that has worked and fails later under the same name (a device unplugged) is news.
TEST_F(PortNotOpened, APortThatWorkedAndFailsAgainIsToldOnceMore) {
    SettingsFile settings(folder / "Tellomat.ini");
    frmBaudRate sender(window->Link(), dialogs, settings, window.get());
    sender.show();
    QWidget* control = FindControl<QWidget>(&sender, "btnSendSyncChar");
    PseudoTerminal pty;
    // A fixed name that first leads nowhere, then through a link to the pseudo terminal, then
    // nowhere again. The text in the box stays the same throughout, so a change of name cannot
    // explain the second message.
    const std::filesystem::path port = folder / "port";
    SetPort(port);

    ClickWhenReady(control);
    ASSERT_TRUE(boxes.WaitFor(1));
    std::filesystem::create_symlink(pty.SlaveName(), port);
    ClickWhenReady(control);
    // A byte at the other end proves that the port was opened and used, which is what makes the
    // next failure new.
    ASSERT_TRUE(pty.WaitForBytes(1)) << "the port works";
    // Closed before the link is removed: an open port would go on working without its name, and
    // the next send would not have to open it again.
    window->Link().CloseSerialPort();
    std::filesystem::remove(port);
    ClickWhenReady(control);
    ASSERT_TRUE(boxes.WaitFor(2));
    // Still the same failure, so no box is expected; the list at the end would show one.
    ClickWhenReady(control);
    SetPort(folder / "other");
    ClickWhenReady(control);
    ASSERT_TRUE(boxes.WaitFor(3));

    std::vector<std::string> ports;
    for (const MessageBoxesAnswered::Shown& said : boxes.shown)
        ports.push_back(said.text.section('\n', 0, 0).toStdString());
    // "port" twice, once before it worked and once after, then "other". Had the repeated click
    // been told, "port" would stand here three times.
    EXPECT_EQ(ports, (std::vector<std::string>{"Port: " + port.string(), "Port: " + port.string(),
                                               "Port: " + (folder / "other").string()}));
}

} // namespace
