// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/ToolWindow.h"
#include "tests/support/Placement.h"
#include "windowkit/FocusLineEdit.h"
#include "windowkit/WindowControls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A small tool window of the kind the program builds: a text box whose focus loss is
// handled, and a Done button.
class SampleWindow : public ToolWindow {
  public:
    explicit SampleWindow(QWidget* opener, EscapeKey escape = EscapeKey::Closes)
        : ToolWindow(opener, "frmSample", "Sample Window", escape) {
        // Measures are in twips, 1440 to the inch: at 96 dots per inch 3000 by 1500 become 200 by
        // 100 pixels. A control's four numbers are left, top, width and height.
        SetFixedClientSize(3000, 1500);
        txtValue = MakeTextBox(this, "txtValue", "5", {120, 120, 1200, 285});
        btnDone = MakeButton(this, "btnDone", "Done", {1800, 900, 975, 435});
        connect(txtValue, &FocusLineEdit::focusLost, this, [this] { txtValue_LostFocus(); });
        connect(btnDone, &QPushButton::clicked, this, [this] { accept(); });
    }

    // Static, so that it can still be read after the window is gone.
    static inline int lostFocusRuns = 0;
    int closeEvents = 0;
    FocusLineEdit* txtValue;
    CommandButton* btnDone;

  protected:
    // Counts the event and passes it on, so the window closes as it would without the counter.
    void closeEvent(QCloseEvent* event) override {
        ++closeEvents;
        ToolWindow::closeEvent(event);
    }

  private:
    // Needs a living window: shown_ is destroyed before the QWidget base deletes the child
    // controls, so this must not run from a focus loss during destruction.
    void txtValue_LostFocus() {
        ++lostFocusRuns;
        shown_ = txtValue->text().toStdString();
    }
    std::string shown_;
};

// Returns nothing because the ASSERT macros need a void function; a failure leaves this helper,
// not the calling test.
void ShowAndWait(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST(ToolWindow, FixedSizeInTwipsCentredWithToolWindowFlags) {
    SampleWindow window(nullptr);
    ShowAndWait(window);
    EXPECT_EQ(window.objectName(), "frmSample");
    EXPECT_EQ(window.windowTitle(), "Sample Window");
    // The expected size is worked out at the window's own resolution, so the check does not depend
    // on the screen.
    EXPECT_EQ(window.size(), QSize(TwipsToPixels(3000, window.logicalDpiX()),
                                   TwipsToPixels(1500, window.logicalDpiY())));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "fixed size";
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    const QPoint offset =
        window.frameGeometry().center() - window.screen()->availableGeometry().center();
    // Allows a small offset, summed over both directions: 3 across and 5 down pass, 4 and 5 do
    // not.
    EXPECT_LE(offset.manhattanLength(), 8);
}

TEST(ToolWindow, EscapeClosesTheWindowAsTheCloseBoxDoes) {
    SampleWindow window(nullptr);
    ShowAndWait(window);
    // Sent to the text box, so the key has to reach the window through the control that receives
    // it.
    QTest::keyClick(window.txtValue, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    // The window must go through closeEvent exactly once, not merely be hidden.
    EXPECT_EQ(window.closeEvents, 1);
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST(ToolWindow, EscapeCanBeMadeToDoNothing) {
    SampleWindow window(nullptr, EscapeKey::DoesNothing);
    ShowAndWait(window);
    QTest::keyClick(window.txtValue, Qt::Key_Escape);
    // Tried on both controls, since each could treat the key in its own way.
    QTest::keyClick(window.btnDone, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.closeEvents, 0);
}

TEST(ToolWindow, ShownModallyItBlocksItsOpenerButNotAWindowWithoutOwner) {
    QWidget opener;
    auto* openerButton = MakeButton(&opener, "btnOpener", "Opener", {0, 0, 1500, 435});
    QWidget unowned;
    auto* unownedButton = MakeButton(&unowned, "btnUnowned", "Unowned", {0, 0, 1500, 435});
    int openerClicks = 0;
    int unownedClicks = 0;
    QObject::connect(openerButton, &QPushButton::clicked, [&] { ++openerClicks; });
    QObject::connect(unownedButton, &QPushButton::clicked, [&] { ++unownedClicks; });
    opener.show();
    unowned.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opener));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&unowned));

    SampleWindow window(&opener);
    bool checked = false;
    // exec() blocks until the window is done, so the checks are queued beforehand and run from its
    // event loop.
    QTimer::singleShot(0, [&] {
        checked = true;
        EXPECT_EQ(QApplication::activeModalWidget(), &window);
        EXPECT_EQ(window.windowModality(), Qt::WindowModal);
        // Clicks as the window system delivers them, which a modal window can block.
        const QPoint middle(10, 10);
        // The click goes to the native window, so the button's point is mapped to that window's
        // coordinates.
        QTest::mouseClick(opener.windowHandle(), Qt::LeftButton, {},
                          openerButton->mapTo(&opener, middle));
        QTest::mouseClick(unowned.windowHandle(), Qt::LeftButton, {},
                          unownedButton->mapTo(&unowned, middle));
        // Done ends exec() with Accepted; without this click the test would hang.
        QTest::mouseClick(window.btnDone, Qt::LeftButton);
    });
    EXPECT_EQ(window.exec(), QDialog::Accepted);
    // Shows that the queued checks ran at all.
    EXPECT_TRUE(checked);
    // A window-modal dialog blocks only its own chain of parents, so the opener's click is lost
    // and the unowned window's click arrives.
    EXPECT_EQ(openerClicks, 0);
    EXPECT_EQ(unownedClicks, 1);
}

TEST(ToolWindow, NoFocusLossHandlerRunsWhileTheWindowIsDestroyed) {
    auto window = std::make_unique<SampleWindow>(nullptr);
    ShowAndWait(*window);
    window->txtValue->setFocus();
    // The box must really hold the focus, or destroying the window would take none away and the
    // test would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->txtValue->hasFocus(); }));
    // The count is shared by all sample windows, so it is cleared just before the destruction
    // being tested.
    SampleWindow::lostFocusRuns = 0;
    window.reset();
    EXPECT_EQ(SampleWindow::lostFocusRuns, 0);
}

TEST(PlacementCheck, NamesWhatIsMissingMisplacedOrMiscaptioned) {
    SampleWindow window(nullptr);
    EXPECT_EQ(Misplaced(&window, {{"btnDone", "Done", {1800, 900, 975, 435}},
                                  {"txtValue", "5", {120, 120, 1200, 285}}}),
              std::vector<std::string>{});
    // One fault of each kind: another caption, a top of 135 instead of 120, and a name that no
    // control has. The reports come in the order of the list.
    const std::vector<std::string> wrong =
        Misplaced(&window, {{"btnDone", "Close", {1800, 900, 975, 435}},
                            {"txtValue", "5", {120, 135, 1200, 285}},
                            {"btnMissing", "", {0, 0, 0, 0}}});
    ASSERT_EQ(wrong.size(), 3u);
    EXPECT_EQ(wrong[0], "btnDone: caption \"Done\", not \"Close\"");
    // A match at position 0 means the text starts this way; the rest of the message is left open.
    EXPECT_EQ(wrong[1].rfind("txtValue: at ", 0), 0u) << wrong[1];
    EXPECT_EQ(wrong[2], "btnMissing: missing");
}

} // namespace
