#pragma once

#include "platform/Dialogs.h"

class QWidget;

// The real message boxes: QMessageBox without an icon, QInputDialog for the input box.
class QtDialogs : public Dialogs {
  public:
    DialogAnswer Ask(const std::string& text, const std::string& title,
                     DialogButtons buttons) override;
    std::string InputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
};
