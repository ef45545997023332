// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/Dialogs.h"

class QWidget;

// The real message boxes: QMessageBox without an icon, QInputDialog for the input box,
// QFileDialog for the save-file question. Each shows the ordinary pointer, also when it is
// asked in the middle of a busy step.
class QtDialogs : public Dialogs {
  public:
    DialogAnswer Ask(const std::string& text, const std::string& title,
                     DialogButtons buttons) override;
    std::string InputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    std::string SaveFileName(const std::string& title, const std::string& suggestedName,
                             const std::string& filter) override;
};
