// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/SettingsFile.h"
#include "tests/link/LinkOnPty.h"
#include "tests/support/FindControl.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A window under test on a real chip link to a pseudo-terminal, its files (the settings file
// among them) in a temporary folder and the dialogs answered by the test. A fixture makes
// `window` with what its window takes and calls Show(); at the end the window goes first,
// and every answer the test queued must have been asked for.
template <class Window> class WindowOnPty : public testing::Test {
  protected:
    void TearDown() override {
        window.reset();
        EXPECT_TRUE(dialogs.AllAnswersUsed());
    }

    // Shows the window and waits until it is the active one, as a window the user opened.
    void Show() {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <class Control, class Name> Control* Find(const Name& name) const {
        return FindControl<Control>(window.get(), name);
    }

    void Click(QWidget* control) const { QTest::mouseClick(control, Qt::LeftButton); }

    // Everything the link has handed to the port, once the sends have ended: a click only
    // starts its send, which goes on from the event loop.
    std::string Sent() {
        EXPECT_TRUE(chip.WaitUntilSent()) << "the send did not end";
        return chip.Written();
    }

    // Runs the event loop until the button is enabled again; true when so. A button whose
    // step is a send comes back only once that send has ended, so the link, looked at after
    // every batch of events, must have nothing left to send at that moment.
    bool WaitUntilBack(const QWidget* button) {
        bool sendingWhenBack = false;
        const bool back = PseudoTerminal::WaitUntil([&] {
            if (!button->isEnabled())
                return false;
            sendingWhenBack = chip.link.Sending();
            return true;
        });
        EXPECT_FALSE(sendingWhenBack) << "the button came back while a send still ran";
        return back;
    }

    TempFolder folder;
    SettingsFile settings{folder / "Tellomat.ini"};
    ScriptedDialogs dialogs;
    LinkOnPty chip{dialogs};
    std::unique_ptr<Window> window;
};
