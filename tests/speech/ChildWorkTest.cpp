// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/ChildWork.h"

#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

struct ChildCase : NamedCase {
    std::function<std::string()> work;
    std::optional<std::string> result;
};

class ChildWork : public testing::TestWithParam<ChildCase> {};

// The caller gets the child's result whole or nothing, and never waits past the bound: a child
// that hangs is killed when its time is up.
TEST_P(ChildWork, GivesTheWholeResultOrNothingWithinItsTime) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ResultOfChild(GetParam().work, 500ms), GetParam().result);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

const ChildCase ChildCases[] = {
    {{"a result"},
     [] { return std::string(200'000, 'x') + "end"; },
     std::string(200'000, 'x') + "end"},
    {{"an empty result"}, [] { return std::string(); }, std::string()},
    {{"a child that dies on its way"}, []() -> std::string { std::abort(); }, std::nullopt},
    {{"a child that hangs"},
     []() -> std::string {
         for (;;)
             std::this_thread::sleep_for(1h);
     },
     std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cases, ChildWork, testing::ValuesIn(ChildCases), CaseName<ChildCase>);

} // namespace
