// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

// Answers dialogs from queues filled beforehand by the test, one queue for each kind of question,
// so the order of answers matters only within a kind. The question is recorded before the queue is
// looked at, so an unexpected one is listed too. An empty queue adds a test failure that does not
// stop the test, and a fallback answer lets the calling code run on.
DialogAnswer ScriptedDialogs::Ask(const std::string& text, const std::string& title,
                                  DialogButtons buttons) {
    asked.push_back({text, title, buttons});
    if (answers_.empty()) {
        ADD_FAILURE() << "Unexpected message box \"" << title << "\": " << text;
        switch (buttons) {
        case DialogButtons::OK:
            return DialogAnswer::OK;
        case DialogButtons::YesNo:
            return DialogAnswer::No;
        default:
            return DialogAnswer::Cancel;
        }
    }
    const DialogAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

// The default text is neither recorded nor returned; a test that wants it accepted queues it as
// the answer.
std::string ScriptedDialogs::InputBox(const std::string& prompt, const std::string& title,
                                      const std::string&) {
    inputsAsked.push_back({prompt, title, DialogButtons::OKCancel});
    if (inputs_.empty()) {
        ADD_FAILURE() << "Unexpected input box \"" << title << "\": " << prompt;
        return {};
    }
    std::string text = inputs_.front();
    inputs_.pop_front();
    return text;
}

std::string ScriptedDialogs::SaveFileName(const std::string& title,
                                          const std::string& suggestedName,
                                          const std::string& filter) {
    saveFilesAsked.push_back({title, suggestedName, filter});
    if (saveFiles_.empty()) {
        ADD_FAILURE() << "Unexpected save-file question \"" << title << "\"";
        return {};
    }
    std::string path = saveFiles_.front();
    saveFiles_.pop_front();
    return path;
}
