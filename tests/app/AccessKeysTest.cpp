// SPDX-License-Identifier: GPL-3.0-or-later
// Every window's buttons, check boxes and option buttons, and the context menus' items, have
// an access key of their own (Alt+letter), and the key presses the button as a click does.
#include "app/ProgramWindows.h"
#include "dictionary/frmDictEdit.h"
#include "phrase/frmPhrase.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/support/AccessKeyCheck.h"
#include "tests/support/CaseName.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/NamedCase.h"
#include "tests/support/OnceWhen.h"
#include "tests/support/PopUpMenu.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

#include <QCheckBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono;

QPushButton* ButtonOf(QWidget& window, const char* name) {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Makes the window the active one, as the window system does for a window the user opens,
// so that its keys reach it.
bool Activate(QWidget& window) {
    window.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 5000);
}

class AccessKeys : public testing::Test {
  protected:
    AccessKeys() {
        // The virtual chip on a fast line; words the dictionary lacks are underlined.
        folder.Write("Tellomat.ini", "[Serial]\nBaudRate=115200\n");
        folder.Write("Tellomat.Dic", "[Words]\nhello=\\HH \\EH \\LL \\OW\n");
        windows = std::make_unique<ProgramWindows>(ProgramFilesIn(folder.Path()), dialogs,
                                                   RunOptions{.VirtualChip = true});
        windows->Show();
    }
    ~AccessKeys() override { windows->Main().close(); }

    // Opens the windows one from the other, clicking each button of `path` in turn in the
    // window the last one opened (the first in the main window), runs `inside` on the last
    // window and closes them all again.
    void Reach(QWidget& from, const std::vector<const char*>& path, std::size_t step,
               const std::function<void(QWidget&)>& inside) {
        if (step == path.size()) {
            inside(from);
            return;
        }
        QPushButton* button = ButtonOf(from, path[step]);
        ASSERT_NE(button, nullptr) << path[step];
        WithModalWindow<QDialog>(button, &from, [&](QDialog& window) {
            Reach(window, path, step + 1, inside);
            window.close();
        });
    }

    TempFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramWindows> windows;
};

struct WindowCase : NamedCase {
    std::vector<const char*> path; // the buttons that open it, from the main window
};

class EachWindow : public AccessKeys, public testing::WithParamInterface<WindowCase> {};

TEST_P(EachWindow, GivesEveryCaptionAKeyOfItsOwn) {
    bool checked = false;
    Reach(windows->Main(), GetParam().path, 0, [&](QWidget& window) {
        EXPECT_THAT(AccessKeyFaults(window), testing::IsEmpty())
            << window.objectName().toStdString();
        checked = true;
    });
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(Windows, EachWindow,
                         testing::Values(WindowCase{{"main window"}, {}},
                                         WindowCase{{"phrase editor"}, {"EditPhrases"}},
                                         WindowCase{{"code listing"}, {"EditPhrases", "btnCodes"}},
                                         WindowCase{{"dictionary editor"}, {"btnDictEdit"}},
                                         WindowCase{{"EEPROM editor"}, {"EditEEPROM"}},
                                         WindowCase{{"event configuration"}, {"btnSetSerialPort"}},
                                         WindowCase{{"synth control"}, {"btnSynth"}},
                                         WindowCase{{"baud rate and detune"}, {"Command1"}}),
                         CaseName<WindowCase>);

TEST_F(AccessKeys, TheMonitorGivesEveryCaptionAKeyOfItsOwn) {
    windows->Monitor().ShowMonitor();
    EXPECT_THAT(AccessKeyFaults(windows->Monitor()), testing::IsEmpty());
}

// The context menus, popped with a right-click as the user pops them: the items of Qt's own
// text box menus and the program's, together.
struct MenuCase : NamedCase {
    std::vector<const char*> path;
    const char* box;
    QString text; // put in the box first unless empty; the menu is popped on its third character
};

class EachMenu : public AccessKeys, public testing::WithParamInterface<MenuCase> {};

TEST_P(EachMenu, GivesEveryItemAKeyOfItsOwn) {
    const MenuCase& c = GetParam();
    bool checked = false;
    Reach(windows->Main(), c.path, 0, [&](QWidget& window) {
        auto* box = window.findChild<QPlainTextEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr) << c.box;
        if (!c.text.isEmpty())
            box->setPlainText(c.text);
        QTextCursor cursor(box->document());
        cursor.setPosition(2);
        ASSERT_TRUE(RightClick(box->viewport(), box->cursorRect(cursor).center()));
        const QMenu* menu = OpenMenu();
        EXPECT_GT(menu->actions().size(), 3);
        EXPECT_THAT(AccessKeyFaults(*menu), testing::IsEmpty());
        CloseMenu();
        checked = true;
    });
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, EachMenu,
    testing::Values(
        // On a word the dictionary lacks: the proposal's items join the box's own.
        MenuCase{{"Say Data box on an unknown word"},
                 {"EditPhrases"},
                 "txtSayData",
                 QStringLiteral("zebra hello")},
        MenuCase{{"Say Data box"}, {"EditPhrases"}, "txtSayData", QStringLiteral("hello")},
        MenuCase{{"dictionary editor"}, {"btnDictEdit"}, "txtDictionary", QString()}),
    CaseName<MenuCase>);

TEST_F(AccessKeys, TheTrafficViewsMenuGivesEveryItemAKey) {
    windows->Monitor().ShowMonitor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows->Monitor()));
    auto* traffic = windows->Monitor().findChild<QWidget*>(QStringLiteral("txtTraffic"));
    ASSERT_NE(traffic, nullptr);
    ASSERT_TRUE(RightClick(traffic, traffic->rect().center()));
    EXPECT_THAT(AccessKeyFaults(*OpenMenu()), testing::IsEmpty());
    CloseMenu();
}

// Alt and a caption's key press its control: in the main window and in the windows it opens,
// on an ordinary button, on a button whose caption wraps and on a check box.
TEST_F(AccessKeys, AltAndTheKeyPressTheButton) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows->Main()));
    ASSERT_TRUE(Activate(windows->Main()));
    auto* flow = windows->Main().findChild<QCheckBox*>(QStringLiteral("chkFlow"));
    const bool flowBefore = flow->isChecked();
    QTest::keyClick(&windows->Main(), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return flow->isChecked() != flowBefore; }, 5000))
        << "Alt+C toggles Use Flow Control";

    struct Opened : NamedCase {
        Qt::Key opener;
        const char* windowName;
    };
    for (const Opened& c :
         {Opened{{"Alt+P opens the phrase editor"}, Qt::Key_P, "frmPhrase"},
          // Its Done caption wraps: the key is the caption label's.
          Opened{{"Alt+I opens the dictionary editor"}, Qt::Key_I, "frmDictEdit"}}) {
        bool opened = false;
        bool closedByAltD = false;
        const OnceWhen inside(
            [&] {
                const QWidget* modal = QApplication::activeModalWidget();
                return modal && modal->objectName() == QLatin1String(c.windowName);
            },
            [&] {
                QWidget* window = QApplication::activeModalWidget();
                opened = true;
                if (!Activate(*window)) {
                    window->close();
                    return;
                }
                QTest::keyClick(window, Qt::Key_D, Qt::AltModifier);
                closedByAltD = QTest::qWaitFor([&] { return !window->isVisible(); }, 5000);
                if (!closedByAltD)
                    window->close();
            });
        QTest::keyClick(&windows->Main(), c.opener, Qt::AltModifier);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return opened && !QApplication::activeModalWidget(); }, 10000))
            << c.what;
        EXPECT_TRUE(opened) << c.what;
        EXPECT_TRUE(closedByAltD) << c.what << ": Alt+D is Done";
        ASSERT_TRUE(Activate(windows->Main()));
    }
}

} // namespace
