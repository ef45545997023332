// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Message boxes and the input box, as one narrow interface so that windows can be driven by
// tests that answer the questions. Texts are UTF-8.
enum class DialogButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class DialogAnswer { OK, Cancel, Yes, No };

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // Shows a message box with no icon and returns the button pressed. Closing the box
    // without a button counts as Cancel where there is one, otherwise as No or OK.
    virtual DialogAnswer Ask(const std::string& text, const std::string& title,
                             DialogButtons buttons) = 0;

    // Shows an input box; returns the typed text, or the empty text on Cancel.
    virtual std::string InputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;

    // Asks where to save a file: `suggestedName` is offered, `filter` lists the kinds of file
    // as "Text files (*.log *.txt);;All files (*)". Returns the chosen path, or the empty
    // text on Cancel.
    virtual std::string SaveFileName(const std::string& title, const std::string& suggestedName,
                                     const std::string& filter) = 0;
};
