// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtualchip/ChipMemoryFile.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A memory unlike a fresh one in every byte's place: 0, 1, ..., 255.
ChipMemory Counting() {
    ChipMemory memory{};
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] = static_cast<std::uint8_t>(i);
    return memory;
}

std::string BytesOf(const ChipMemory& memory) {
    return {reinterpret_cast<const char*>(memory.data()), memory.size()};
}

bool IsFifo(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

struct LoadCase : NamedCase {
    // Puts something at the path.
    std::function<void(const TempFolder&, const std::filesystem::path&)> make;
    bool loads;
};

class ChipMemoryFileLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(ChipMemoryFileLoad, TakesOnlyAWholeMemoryFromARegularFile) {
    const TempFolder folder;
    const std::filesystem::path file = folder / "VirtualChip.bin";
    GetParam().make(folder, file);
    ChipMemoryFile memory(file);
    const std::optional<ChipMemory> loaded = memory.Load();
    if (GetParam().loads) {
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(*loaded, Counting());
    } else {
        EXPECT_FALSE(loaded.has_value());
    }
}

const LoadCase LoadCases[] = {
    {{"the memory's 256 bytes"},
     [](const TempFolder& folder, const auto&) {
         folder.Write("VirtualChip.bin", BytesOf(Counting()));
     },
     true},
    {{"no file"}, [](const TempFolder&, const auto&) {}, false},
    {{"an empty file"},
     [](const TempFolder& folder, const auto&) { folder.Write("VirtualChip.bin", ""); },
     false},
    {{"a byte short"},
     [](const TempFolder& folder, const auto&) {
         folder.Write("VirtualChip.bin", BytesOf(Counting()).substr(0, 255));
     },
     false},
    {{"a byte over"},
     [](const TempFolder& folder, const auto&) {
         folder.Write("VirtualChip.bin", BytesOf(Counting()) + "x");
     },
     false},
    {{"a folder"},
     [](const TempFolder&, const std::filesystem::path& file) {
         std::filesystem::create_directory(file);
     },
     false},
    // Opened as a file, a FIFO would block until another program wrote to it.
    {{"a FIFO"},
     [](const TempFolder&, const std::filesystem::path& file) {
         ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ChipMemoryFileLoad, testing::ValuesIn(LoadCases),
                         CaseName<LoadCase>);

TEST(ChipMemoryFile, WritesTheLastMemoryKeptAndMakesItsFolder) {
    const TempFolder folder;
    const std::filesystem::path file = folder.Path() / "made" / "VirtualChip.bin";
    ChipMemoryFile memory(file);
    ChipMemory fresh{};
    fresh.fill(0xFF);
    memory.Keep(fresh);
    memory.Keep(Counting());
    memory.Flush();
    EXPECT_EQ(folder.Read("made/VirtualChip.bin"), BytesOf(Counting()));
    EXPECT_EQ(memory.TakeWriteFailure(), std::nullopt);
    // Read back by a memory file of its own, as the next run reads it.
    EXPECT_EQ(ChipMemoryFile(file).Load(), Counting());
}

TEST(ChipMemoryFile, WritesWhatIsStillToBeWrittenWhenItGoes) {
    const TempFolder folder;
    {
        ChipMemoryFile memory(folder / "VirtualChip.bin");
        memory.Keep(Counting());
    }
    EXPECT_EQ(folder.Read("VirtualChip.bin"), BytesOf(Counting()));
}

struct FailureCase : NamedCase {
    std::function<void(const TempFolder&)> make;
    std::string file; // in the folder
    std::string reason;
};

class ChipMemoryFileFailure : public testing::TestWithParam<FailureCase> {};

// Both ways hold for root as for anyone: root replaces a read-only file, but not what is no
// regular file, nor a file under a file.
TEST_P(ChipMemoryFileFailure, IsToldWithTheFileAndTheReason) {
    const TempFolder folder;
    GetParam().make(folder);
    const std::filesystem::path file = folder / GetParam().file;
    ChipMemoryFile memory(file);
    memory.Keep(Counting());
    memory.Keep(Counting());
    memory.Flush();
    EXPECT_EQ(memory.TakeWriteFailure(), file.string() + ": " + GetParam().reason);
    EXPECT_EQ(memory.TakeWriteFailure(), std::nullopt) << "taking it forgets it";
    memory.Keep(Counting());
    memory.Flush();
    EXPECT_EQ(memory.TakeWriteFailure(), file.string() + ": " + GetParam().reason)
        << "a later write that fails is told again";
}

const FailureCase FailureCases[] = {
    {{"a FIFO at the path"},
     [](const TempFolder& folder) {
         ASSERT_EQ(::mkfifo((folder / "VirtualChip.bin").c_str(), 0644), 0);
     },
     "VirtualChip.bin",
     "it is not a regular file"},
    {{"a plain file where its folder should be"},
     [](const TempFolder& folder) { folder.Write("plain", "text"); },
     "plain/VirtualChip.bin",
     "Not a directory"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ChipMemoryFileFailure, testing::ValuesIn(FailureCases),
                         CaseName<FailureCase>);

TEST(ChipMemoryFile, NeverReplacesAFifo) {
    const TempFolder folder;
    const std::filesystem::path file = folder / "VirtualChip.bin";
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    {
        ChipMemoryFile memory(file);
        memory.Keep(Counting());
    }
    EXPECT_TRUE(IsFifo(file));
}

} // namespace

namespace {

// Two chips of one process on one data folder: the first owns the memory until it goes, the
// second runs on a copy and tells why its writes are not kept; the folder's file holds only
// what the owner stored. Spelling the folder another way changes nothing.
TEST(ChipMemoryFile, OneChipOfAProcessOwnsAFoldersMemory) {
    const TempFolder folder;
    const std::filesystem::path file = folder / "VirtualChip.bin";
    ChipMemory stored{};
    stored.fill(0x11);
    auto owner = std::make_unique<ChipMemoryFile>(file);
    EXPECT_EQ(owner->InUseElsewhere(), std::nullopt);
    owner->Keep(stored);
    owner->Flush();
    {
        ChipMemoryFile second(folder / "." / "VirtualChip.bin");
        const std::string inUse = "the virtual chip's memory in " + (folder / ".").string() +
                                  " is in use by process " + std::to_string(::getpid());
        EXPECT_EQ(second.InUseElsewhere(), inUse);
        EXPECT_EQ(second.Load(), stored) << "it runs on a copy of what the owner holds";
        second.Keep(Counting());
        second.Flush();
        EXPECT_EQ(second.TakeWriteFailure(), inUse);
        EXPECT_EQ(folder.Read("VirtualChip.bin"), BytesOf(stored));
        EXPECT_EQ(ChipMemoryHolder(file), std::nullopt) << "no other process holds it";
    }
    owner->Keep(Counting());
    owner.reset();
    EXPECT_EQ(folder.Read("VirtualChip.bin"), BytesOf(Counting()));
    // Gone, the owner leaves the memory to the next chip.
    const ChipMemoryFile next(file);
    EXPECT_EQ(next.InUseElsewhere(), std::nullopt);
}

} // namespace
