// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Context menus used as a person uses them: a right-click where the program's own code pops
// its menu, then a left click on one of the menu's actions.
//
//     RightClick(box->viewport(), point);
//     ChooseFromMenu("actSayProposal");
//     EXPECT_TRUE(chip.pty.WaitForBytes(2)); // what the action did, once it has run

// The menu that has popped up and is open now, or nullptr.
inline QMenu* OpenMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// A right-click at `point` of `control`, delivered through its window as the platform
// delivers it, so that the context menu comes the way it comes to the user: the press makes
// the context menu event. True when a menu has popped up.
inline bool RightClick(QWidget* control, QPoint point) {
    QWidget* top = control->window();
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, control->mapTo(top, point));
    return OpenMenu() != nullptr;
}

// Clicks the open menu's action of that object name with the mouse, and waits until the
// menu, closed by the click, has deleted itself. The action's work runs from the event loop:
// the test waits for what it does. A missing menu, a missing or disabled action, or a menu
// still there afterwards fails the test.
inline void ChooseFromMenu(const char* name) {
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr) << "no menu is open to choose " << name << " from";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* action = menu->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name << " is not on the menu";
    ASSERT_TRUE(menu->actions().contains(action)) << name << " is not shown on the menu";
    ASSERT_TRUE(action->isEnabled()) << name << " is disabled";
    const QPointer<QMenu> closing(menu);
    // Connected last, so it hears the choice only when every earlier receiver has returned
    // with the action still there: a handler that lets window events run lets the closed
    // menu delete itself, and its action with it, in the middle of the signal.
    bool heard = false;
    QObject::connect(action, &QAction::triggered, [&heard] { heard = true; });
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    EXPECT_TRUE(heard) << "the menu was destroyed inside its own signal for " << name;
    EXPECT_FALSE(closing && closing->isVisible()) << "the menu stays open after " << name;
    EXPECT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 5000))
        << "the menu is not deleted after it closed";
}

// Closes the open menu without choosing, as Escape does.
inline void CloseMenu() {
    if (QMenu* menu = OpenMenu())
        QTest::keyClick(menu, Qt::Key_Escape);
}
