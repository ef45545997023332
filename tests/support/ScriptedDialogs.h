// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/Dialogs.h"

#include <deque>
#include <string>
#include <vector>

// Dialogs for tests: every question is recorded, answers come from a queue, and a question
// with no answer queued fails the test (and is answered with Cancel, or No/OK without one).
class ScriptedDialogs : public Dialogs {
  public:
    struct Question {
        std::string text;
        std::string title;
        DialogButtons buttons;
        bool operator==(const Question&) const = default;
    };

    void Answer(DialogAnswer answer) { answers_.push_back(answer); }
    void AnswerInput(std::string text) { inputs_.push_back(std::move(text)); }
    // The path the next save-file question returns; the empty text cancels it.
    void AnswerSaveFile(std::string path) { saveFiles_.push_back(std::move(path)); }

    DialogAnswer Ask(const std::string& text, const std::string& title,
                     DialogButtons buttons) override;
    std::string InputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    std::string SaveFileName(const std::string& title, const std::string& suggestedName,
                             const std::string& filter) override;

    struct SaveFileQuestion {
        std::string title;
        std::string suggestedName;
        std::string filter;
        bool operator==(const SaveFileQuestion&) const = default;
    };

    std::vector<Question> asked;                  // message boxes, in order
    std::vector<Question> inputsAsked;            // input boxes (buttons OKCancel), in order
    std::vector<SaveFileQuestion> saveFilesAsked; // save-file questions, in order

    [[nodiscard]] bool AllAnswersUsed() const {
        return answers_.empty() && inputs_.empty() && saveFiles_.empty();
    }

  private:
    std::deque<DialogAnswer> answers_;
    std::deque<std::string> inputs_;
    std::deque<std::string> saveFiles_;
};
