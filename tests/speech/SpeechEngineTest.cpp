// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/SpeechEngine.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Whether libespeak-ng is loaded in this process now.
bool SpeechLibraryLoaded() {
    void* loaded = dlopen(TELLOMAT_ESPEAK_NG_LIBRARY, RTLD_LAZY | RTLD_NOLOAD);
    if (loaded)
        dlclose(loaded);
    return loaded != nullptr;
}

// The first test of the file, so the first use of the engine in the process: the library, with
// the sound libraries it brings, is loaded then and not at the program's start.
TEST(SpeechEngine, LoadsTheLibraryAtItsFirstUseOnly) {
    EXPECT_FALSE(SpeechLibraryLoaded());
    ASSERT_TRUE(SpeechEngine::Shared().Available());
    EXPECT_TRUE(SpeechLibraryLoaded());
}

TEST(SpeechEngine, StartsOnFirstUseWithTheAmericanVoice) {
    ASSERT_TRUE(SpeechEngine::Shared().Available());
    EXPECT_GT(SpeechEngine::Shared().SampleRate(), 0);
    // en-us: the vowels of "bob" and "father" differ, and "r" colours "car".
    EXPECT_EQ(SpeechEngine::Shared().Phonemes("bob"), "b_'0_b");
    EXPECT_EQ(SpeechEngine::Shared().Phonemes("father"), "f_'A:_D_3");
    EXPECT_EQ(SpeechEngine::Shared().Phonemes("car"), "k_'A@");
}

TEST(SpeechEngine, GivesEveryClauseOfAText) {
    EXPECT_EQ(SpeechEngine::Shared().Phonemes("hello world"), "h_@_l_'oU w_'3:_l_d");
    EXPECT_EQ(SpeechEngine::Shared().Phonemes("yes, no. go"), "j_'E_s n_'oU g_'oU");
    EXPECT_EQ(SpeechEngine::Shared().Phonemes("12"), "t_w_'E_l_v");
    EXPECT_EQ(SpeechEngine::Shared().Phonemes(""), "");
}

// espeak-ng reads "[[...]]" as phonemes and "<...>" as markup; a text reaches it as plain
// English only: such characters, signs it would say by name ("!", ":"), control characters and
// bytes beyond ASCII separate words.
TEST(SpeechEngine, ReadsOnlyPlainCharacters) {
    struct Case {
        const char* text;
        const char* asPlain;
    };
    for (const Case& c : {Case{"go[[bVb]]key", "go bVb key"}, Case{"go<speak>key", "go speak key"},
                          Case{"go!key:yes", "go key yes"}, Case{"go\x01\xff\nkey", "go key"},
                          Case{"go\xc3\xa9key", "go key"}})
        EXPECT_EQ(SpeechEngine::Shared().Phonemes(c.text),
                  SpeechEngine::Shared().Phonemes(c.asPlain))
            << c.text;
    EXPECT_NE(SpeechEngine::Shared().Phonemes("[[bVb]]"), "b_'V_b");
}

TEST(SpeechEngine, ServesThreadsOneAtATime) {
    const std::vector<std::string> words = {"yes", "hello", "computer", "thousand"};
    std::vector<std::string> expected;
    for (const std::string& word : words)
        expected.push_back(SpeechEngine::Shared().Phonemes(word));
    std::vector<std::vector<std::string>> heard(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < heard.size(); ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round)
                for (const std::string& word : words)
                    heard[t].push_back(SpeechEngine::Shared().Phonemes(word));
        });
    bool used = false;
    EXPECT_TRUE(SpeechEngine::Shared().Use([&](const SpeechLibrary&) { used = true; }));
    EXPECT_TRUE(used);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::vector<std::string>& results : heard)
        for (std::size_t i = 0; i < results.size(); ++i)
            ASSERT_EQ(results[i], expected[i % words.size()]);
}

} // namespace
