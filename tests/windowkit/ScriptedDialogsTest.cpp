// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

TEST(ScriptedDialogs, AnswersSaveFileQuestionsFromItsQueueAndRecordsThem) {
    ScriptedDialogs dialogs;
    dialogs.AnswerSaveFile("/tmp/first.log");
    dialogs.AnswerSaveFile(""); // a cancel
    // Asked through the base class, as code that knows only Dialogs would ask.
    Dialogs& asked = dialogs;
    EXPECT_EQ(asked.SaveFileName("Save Log", "QuelvoxChip.log", "All files (*)"), "/tmp/first.log");
    EXPECT_EQ(asked.SaveFileName("Save Log", "other.log", "Text files (*.txt)"), "");
    EXPECT_TRUE(dialogs.AllAnswersUsed());
    EXPECT_EQ(dialogs.saveFilesAsked, (std::vector<ScriptedDialogs::SaveFileQuestion>{
                                          {"Save Log", "QuelvoxChip.log", "All files (*)"},
                                          {"Save Log", "other.log", "Text files (*.txt)"}}));
}

TEST(ScriptedDialogs, AnUnexpectedSaveFileQuestionFailsTheTestAndCancels) {
    ScriptedDialogs dialogs;
    std::string answer = "not asked";
    // The macro catches the failure and matches part of its message, so this test passes only if
    // the failure is raised.
    EXPECT_NONFATAL_FAILURE(answer = dialogs.SaveFileName("Save Log", "QuelvoxChip.log", ""),
                            "Unexpected save-file question \"Save Log\"");
    EXPECT_EQ(answer, "");
    EXPECT_EQ(dialogs.saveFilesAsked.size(), 1U);
}

TEST(ScriptedDialogs, AQueuedSaveFileAnswerCountsAsUnused) {
    ScriptedDialogs dialogs;
    dialogs.AnswerSaveFile("/tmp/left.log");
    EXPECT_FALSE(dialogs.AllAnswersUsed());
}

} // namespace
