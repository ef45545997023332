// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/frmCodes.h"
#include "codes/CodesLayout.h"
#include "tests/support/CaptionFit.h"
#include "tests/support/FindControl.h"
#include "tests/support/Placement.h"
#include "tests/support/Screenshot.h"
#include "windowkit/WindowGeometry.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the codes window with simulated keys and clicks and checks its text, the places of its
// controls, the clipboard and the ways to close it. Box and Button fetch controls by name, and
// ShowAndWait brings the window up before a test measures or types. Expected places come from
// LayOutCodesWindow in twips and are compared with the pixels on screen. A QApplication has to
// exist before a window is made, and the clipboard belongs to the application, so its contents
// outlast a single test.
QPlainTextEdit* Box(const frmCodes& window) {
    return FindControl<QPlainTextEdit>(&window, "txtCodes");
}
QPushButton* Button(const frmCodes& window, const char* name) {
    return FindControl<QPushButton>(&window, name);
}

void ShowAndWait(QWidget& window) {
    window.show();
    // ASSERT_TRUE needs a function that returns void. On failure it leaves this helper and marks
    // the test as failed, but the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

TEST(frmCodes, LoadShowsTheCodeList) {
    const std::string codes = "20, 96, 21, 114, 22, 88, 23, 5, 128";
    frmCodes window(codes, nullptr);
    ShowAndWait(window);
    ASSERT_NE(Box(window), nullptr);
    EXPECT_EQ(Box(window)->toPlainText(), QStringLiteral("20, 96, 21, 114, 22, 88, 23, 5, 128"));
    EXPECT_FALSE(Box(window)->isReadOnly());
}

TEST(frmCodes, EmptyListShowsAnEmptyBox) {
    const std::string codes;
    frmCodes window(codes, nullptr);
    ShowAndWait(window);
    EXPECT_TRUE(Box(window)->toPlainText().isEmpty());
}

TEST(frmCodes, CaptionsSizesAndPlaces) {
    const std::string codes;
    frmCodes window(codes, nullptr);
    ShowAndWait(window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quelvox Codes"));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::Tool));
    // A Qt window of fixed size has equal minimum and maximum sizes, so a difference shows that it
    // can be resized.
    EXPECT_NE(window.minimumSize(), window.maximumSize()) << "the window is resizable";
    EXPECT_EQ(window.width(), TwipsX(&window, 7335));
    EXPECT_EQ(window.height(), TwipsY(&window, 5265));

    QPushButton* copy = Button(window, "btnCopy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->toolTip(),
              QStringLiteral("Copy the numeric Quelvox codes to the windows Clipboard."));

    const CodesLayout layout = LayOutCodesWindow(7335, 5265);
    // Comparing with an empty list, rather than testing a flag, lets a failure print the entries
    // that were reported.
    EXPECT_EQ(Misplaced(&window, {{"txtCodes", "", layout.codesBox},
                                  {"btnCopy", "Copy to Clipboard", layout.copyButton},
                                  {"btnDone", "Done", layout.doneButton}}),
              std::vector<std::string>{});

    EXPECT_EQ(ClippedCaptions(&window), std::vector<std::string>{});
    SaveScreenshot(&window, QStringLiteral("frmCodes"));
}

TEST(frmCodes, VeryLowWindowKeepsTheBoxAtHeightOneAndTheButtonsInTheCorner) {
    const std::string codes = "128";
    frmCodes window(codes, nullptr);
    ShowAndWait(window);
    // 300 twips are less than the 555 that the button and its margins take up, so the layout has
    // to fall back to its smallest box.
    const int lowHeight = TwipsY(&window, 300);
    window.resize(window.width(), lowHeight);
    // The window system may apply a resize later or adjust it, so the test waits until the new
    // height has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.height() == lowHeight; }));

    // The layout is worked out from the size the window really has. Rounding to whole pixels can
    // move it away from exactly 300 twips.
    const int width = PixelsToTwipsX(&window, window.width());
    const int height = PixelsToTwipsY(&window, window.height());
    const CodesLayout layout = LayOutCodesWindow(width, height);
    EXPECT_EQ(layout.codesBox.height, 1);
    EXPECT_EQ(Misplaced(&window, {{"txtCodes", "128", layout.codesBox}}),
              std::vector<std::string>{});
    // One twip is 1/1440 inch and can round to no pixel at all, so a height of 0 is accepted.
    EXPECT_GE(Box(window)->height(), 0);

    QPushButton* copy = Button(window, "btnCopy");
    QPushButton* done = Button(window, "btnDone");
    const int edgeX = TwipsX(&window, 60);
    const int edgeY = TwipsY(&window, 60);
    // Position and size are rounded to pixels separately, so a distance may be off by one.
    EXPECT_NEAR(window.width() - (done->x() + done->width()), edgeX, 1);
    EXPECT_NEAR(window.height() - (done->y() + done->height()), edgeY, 1);
    EXPECT_NEAR(window.height() - (copy->y() + copy->height()), edgeY, 1);
    EXPECT_NEAR(done->x() - (copy->x() + copy->width()), edgeX, 1);
}

TEST(frmCodes, CopyPutsTheEditedTextOnTheClipboard) {
    const std::string codes = "20, 96";
    frmCodes window(codes, nullptr);
    ShowAndWait(window);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Replaces what an earlier copy may have left, so that old text cannot pass for the result.
    clipboard->setText(QStringLiteral("something else"));

    QPlainTextEdit* box = Box(window);
    box->setFocus();
    // The cursor starts in front of the text; without this move ", 128" would be typed before the
    // 20.
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, ", 128");
    QTest::mouseClick(Button(window, "btnCopy"), Qt::LeftButton);

    EXPECT_EQ(clipboard->text(), QStringLiteral("20, 96, 128"));
    const QMimeData* data = clipboard->mimeData();
    ASSERT_NE(data, nullptr);
    // The copy must be plain text, without the formatted version that a text control could offer
    // as well.
    EXPECT_FALSE(data->hasHtml());
    EXPECT_EQ(codes, "20, 96") << "the list handed in is not changed by editing";
}

TEST(frmCodes, DoneClosesTheWindow) {
    const std::string codes;
    frmCodes window(codes, nullptr);
    // Shown modally as the phrase editor shows it; Done ends the modal loop.
    QTimer::singleShot(0, &window,
                       [&] { QTest::mouseClick(Button(window, "btnDone"), Qt::LeftButton); });
    window.exec();
    EXPECT_FALSE(window.isVisible());
}

TEST(frmCodes, EnterInTheBoxBreaksTheLineAndEnterOnDoneCloses) {
    const std::string codes = "128";
    frmCodes window(codes, nullptr);
    ShowAndWait(window);
    // Return has to reach the text box and not press a button of the window. The cursor is at the
    // start, so the break comes before 128.
    QTest::keyClick(Box(window), Qt::Key_Return);
    EXPECT_EQ(Box(window)->toPlainText(), QStringLiteral("\n128"));
    EXPECT_TRUE(window.isVisible());
    QTest::keyClick(Button(window, "btnDone"), Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
}

TEST(frmCodes, EscapeClosesTheWindow) {
    const std::string codes;
    frmCodes window(codes, nullptr);
    ShowAndWait(window);
    // Sent to the text box, where the focus usually is: the box has to let Escape through to the
    // window.
    QTest::keyClick(Box(window), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
