#pragma once

#include "app/ProgramFiles.h"
#include "app/frmUtility.h"
#include "platform/QtSerialPort.h"
#include "tests/support/FindControl.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

// A main window on the program files of a fresh temporary folder and on the real serial port,
// as the program builds it; Start() may be called again after Stop() to see what the next run
// of the program reads.
class MainWindowFixture : public testing::Test {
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
    void TearDown() override { Stop(); }

    template <typename T> T* Control(const char* name) {
        return FindControl<T>(window.get(), name);
    }
    QLineEdit* PortBox() { return Control<QLineEdit>("txtComPort"); }
    QCheckBox* FlowBox() { return Control<QCheckBox>("chkFlow"); }
    QPushButton* DoneButton() { return Control<QPushButton>("btnDone"); }

    TempFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<frmUtility> window;
};
