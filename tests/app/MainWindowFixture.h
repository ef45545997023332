// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/frmUtility.h"
#include "program/ProgramFiles.h"
#include "serial/QtSerialPort.h"
#include "tests/support/WindowOnPty.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

// A main window on the program files of a fresh temporary folder and on the real serial port,
// as the program builds it; Start() may be called again after Stop() to see what the next run
// of the program reads. The main window makes its own link on the port it is given.
class MainWindowFixture : public WindowOnPty<frmUtility> {
  protected:
    void Start(std::unique_ptr<SerialPort> port = std::make_unique<QtSerialPort>()) {
        window =
            std::make_unique<frmUtility>(ProgramFilesIn(folder.Path()), dialogs, std::move(port));
        window->show();
    }
    void Stop() {
        if (window)
            window->close();
        window.reset();
    }
    void TearDown() override {
        Stop();
        WindowOnPty::TearDown();
    }

    template <typename T> T* Control(const char* name) { return Find<T>(name); }
    QLineEdit* PortBox() { return Control<QLineEdit>("txtComPort"); }
    QCheckBox* FlowBox() { return Control<QCheckBox>("chkFlow"); }
    QPushButton* DoneButton() { return Control<QPushButton>("btnDone"); }
};
