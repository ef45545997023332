// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/LogView.h"
#include "tests/support/CaseName.h"
#include "tests/support/PopUpMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A point inside the given line of the view, counted from the top line in sight.
QPoint PointOnLine(const LogView& view, int line) {
    const int height = view.fontMetrics().lineSpacing();
    return {20, 4 + line * height + height / 2};
}

// The limit is set before the first lines come, and the second append runs over it, so the oldest
// lines must go first.
TEST(LogView, KeepsTheLastLinesInTheOrderTheyCame) {
    LogView view;
    view.SetLinesKept(3);
    view.AppendLines({QStringLiteral("one"), QStringLiteral("two")});
    EXPECT_EQ(view.Text(), "one\ntwo");
    // A text with a line break is two lines, each counted against the lines kept.
    view.AppendLines({QStringLiteral("three\nfour"), QStringLiteral("five")});
    // Five lines have come in against a limit of three, so "one" and "two" are gone.
    EXPECT_EQ(view.Text(), "three\nfour\nfive");
    EXPECT_EQ(view.LineCount(), 3);
    view.Clear();
    EXPECT_EQ(view.Text(), "");
    // An emptied view counts no lines, not one empty line.
    EXPECT_EQ(view.LineCount(), 0);
}

TEST(LogView, FollowsTheEndUnlessScrolledBack) {
    LogView view;
    view.resize(300, 120);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    std::vector<QString> lines;
    for (int line = 0; line < 100; ++line)
        lines.push_back(QString::number(line));
    view.AppendLines(lines);
    QScrollBar* bar = view.verticalScrollBar();
    // Without a scroll range, the next check would hold trivially as 0 == 0.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    // Leaving the end is what stops the following: the next append must not move the bar from 10.
    bar->setValue(10);
    view.AppendLines({QStringLiteral("more")});
    EXPECT_EQ(bar->value(), 10);
}

TEST(LogView, SelectedLinesAreCopiedAsText) {
    LogView view;
    // Five is chosen so that the later append overflows: four lines and three more make seven, and
    // "a" and "b" drop out.
    view.SetLinesKept(5);
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.AppendLines(
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    // A marker on the clipboard shows whether a copy wrote anything, even an empty text.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "before") << "nothing selected, nothing copied";

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, PointOnLine(view, 1));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, PointOnLine(view, 2));
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "b\nc");

    // Older lines scroll away; the selection stays on what is left of the same lines.
    view.AppendLines({QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g")});
    // Of the selected "b" and "c", only "c" is still among the five lines kept.
    EXPECT_EQ(view.SelectedText(), "c");

    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "c\nd\ne\nf\ng");

    // Everything is selected at this point, so clearing has to drop the selection along with the
    // lines.
    view.Clear();
    EXPECT_EQ(view.SelectedText(), "");
}

// The view's context menu, right-clicked on a line, for each of its actions.
struct MenuCase {
    const char* what;
    // The object name of the menu action, not its caption.
    const char* action;
    int firstLine; // the lines selected before the right-click; none: -1
    int lastLine;
    const char* clipboard; // after the action, with "before" in it first
    const char* selected;  // the lines selected after the action
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of MenuCase.
void PrintTo(const MenuCase& c, std::ostream* out) {
    *out << c.what;
}

class LogViewMenu : public testing::TestWithParam<MenuCase> {};

TEST_P(LogViewMenu, ActsOnTheLinesAfterTheMenuCloses) {
    const MenuCase& c = GetParam();
    LogView view;
    view.resize(300, 200);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.AppendLines(
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    // With -1 the view starts without a selection; equal values, such as 2 and 2, select a single
    // line.
    if (c.firstLine >= 0) {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, PointOnLine(view, c.firstLine));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          PointOnLine(view, c.lastLine));
    }
    QApplication::clipboard()->setText(QStringLiteral("before"));
    ASSERT_TRUE(RightClick(view.viewport(), PointOnLine(view, 3)));
    ChooseFromMenu(c.action);
    // The action takes effect only after the menu closes, so both results are polled for up to
    // five seconds instead of being read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.SelectedText() == c.selected; }, 5000))
        << view.SelectedText().toStdString();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QApplication::clipboard()->text() == c.clipboard; }, 5000))
        << QApplication::clipboard()->text().toStdString();
}

// Selecting does not copy, so the "select all" cases expect the marker "before" to be still on the
// clipboard.
INSTANTIATE_TEST_SUITE_P(
    Table, LogViewMenu,
    testing::Values(MenuCase{"copy the selection", "actCopy", 1, 2, "b\nc", "b\nc"},
                    MenuCase{"select all", "actSelectAll", -1, -1, "before", "a\nb\nc\nd"},
                    MenuCase{"select all over a selection", "actSelectAll", 2, 2, "before",
                             "a\nb\nc\nd"}),
    CaseName<MenuCase>);

TEST(LogView, CopyIsOfferedOnlyWithASelection) {
    LogView view;
    view.resize(300, 200);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    ASSERT_TRUE(RightClick(view.viewport(), PointOnLine(view, 0)));
    QMenu* menu = OpenMenu();
    // The menu is dereferenced next, so the test has to stop here if none is open.
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("actCopy"))->isEnabled());
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("actSelectAll"))->isEnabled())
        << "an empty log has nothing to select";
    // The menu is closed and waited for before the view goes out of scope, so it does not reach
    // into the next test.
    CloseMenu();
    EXPECT_TRUE(QTest::qWaitFor([] { return OpenMenu() == nullptr; }, 5000));
}

} // namespace
