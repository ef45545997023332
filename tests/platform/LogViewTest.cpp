/*
 * Drives a log view through its own calls and through simulated clicks and keys, then compares its
 * text, scroll bar and clipboard with what a user would expect. Lines go in at the end and push
 * out the oldest once the limit is passed, and both scrolling and selection have to survive that.
 * The tests that scroll or click first wait for the window to be exposed, because positions depend
 * on a laid-out view.
 */
#include "platform/LogView.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A point inside the given line of the view, counted from the top line in sight.
QPoint PointOnLine(const LogView& view, int line) {
    const int height = view.fontMetrics().lineSpacing();
    return {20, 4 + line * height + height / 2};
}

TEST(LogView, KeepsTheLastLinesInTheOrderTheyCame) {
    LogView view;
    view.SetLinesKept(3);
    view.AppendLines({QStringLiteral("one"), QStringLiteral("two")});
    EXPECT_EQ(view.Text(), "one\ntwo");
    // A text with a line break is two lines, each counted against the lines kept.
    view.AppendLines({QStringLiteral("three\nfour"), QStringLiteral("five")});
    // Five lines have come by now, so a limit of three drops "one" and "two".
    EXPECT_EQ(view.Text(), "three\nfour\nfive");
    EXPECT_EQ(view.LineCount(), 3);
    view.Clear();
    EXPECT_EQ(view.Text(), "");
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
    // Without a scroll range the value and the maximum would both be 0, and the checks below would
    // prove nothing.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    bar->setValue(10);
    view.AppendLines({QStringLiteral("more")});
    EXPECT_EQ(bar->value(), 10);
}

TEST(LogView, SelectedLinesAreCopiedAsText) {
    LogView view;
    view.SetLinesKept(5);
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.AppendLines(
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "before") << "nothing selected, nothing copied";

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, PointOnLine(view, 1));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, PointOnLine(view, 2));
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "b\nc");

    // Older lines scroll away; the selection stays on what is left of the same lines.
    view.AppendLines({QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g")});
    // Seven lines against a limit of five drop "a" and "b", so of the selected pair "b" and "c"
    // just "c" remains.
    EXPECT_EQ(view.SelectedText(), "c");

    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "c\nd\ne\nf\ng");

    view.Clear();
    EXPECT_EQ(view.SelectedText(), "");
}

} // namespace
