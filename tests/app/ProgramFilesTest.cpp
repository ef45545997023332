// SPDX-License-Identifier: GPL-3.0-or-later
// Where the three program files live for each kind of copy.
#include "program/ProgramFiles.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

namespace {

// Checks which folder is chosen for the program's files and what paths are built inside it. Each
// table row becomes one parameterized test that fills a ProgramFolders, calls ProgramFilesFolder
// and compares the result with the expected path. A separate test gives ProgramFilesIn a folder
// directly and checks the names it builds.
struct FolderCase : NamedCase {
    const char* executable;
    const char* installedBin;
    // Empty means no data folder was given; a value overrides whatever the other two paths would
    // lead to.
    std::optional<std::filesystem::path> dataDir;
    const char* expected;
};

// Without a data dir, the per-user folder is expected only when the executable's folder ends in
// the whole folder names of installedBin: /tmp/stage/usr/bin ends in usr, bin and matches, while
// /tmp/xusr/local/bin fails on xusr. An empty installedBin matches nothing, and a mismatch yields
// the executable's own folder.
const FolderCase FolderCases[] = {
    {"installed copy", "/usr/local/bin", "/usr/local/bin", {}, "/home/ada/.local/share/tellomat"},
    {"installed copy below a staging folder",
     "/tmp/stage/usr/bin",
     "/usr/bin",
     {},
     "/home/ada/.local/share/tellomat"},
    {"installed bin written with a trailing slash",
     "/usr/bin",
     "/usr/bin/",
     {},
     "/home/ada/.local/share/tellomat"},
    {"build folder",
     "/home/ada/tellomat/build/app",
     "/usr/local/bin",
     {},
     "/home/ada/tellomat/build/app"},
    {"portable folder", "/media/stick/tellomat", "/usr/local/bin", {}, "/media/stick/tellomat"},
    {"only the last folder name matching", "/opt/bin", "/usr/local/bin", {}, "/opt/bin"},
    {"bin folder of another prefix", "/usr/bin", "/usr/local/bin", {}, "/usr/bin"},
    {"part of a folder name is no match",
     "/tmp/xusr/local/bin",
     "/usr/local/bin",
     {},
     "/tmp/xusr/local/bin"},
    {"data dir wins over an installed copy", "/usr/bin", "/usr/bin", "/srv/quelvox",
     "/srv/quelvox"},
    {"data dir wins over a build folder", "/home/ada/build", "/usr/bin", "/srv/quelvox",
     "/srv/quelvox"},
    {"no known install folder", "/usr/bin", "", {}, "/usr/bin"},
};

class ProgramFilesFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(ProgramFilesFolderTest, Chooses) {
    const FolderCase& c = GetParam();
    const ProgramFolders folders{c.executable, c.installedBin, "/home/ada/.local/share/tellomat",
                                 c.dataDir};
    EXPECT_EQ(ProgramFilesFolder(folders), std::filesystem::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Copies, ProgramFilesFolderTest, testing::ValuesIn(FolderCases),
                         CaseName<FolderCase>);

TEST(ProgramFiles, NamesTheFilesInTheFolder) {
    const ProgramFiles files = ProgramFilesIn("/srv/quelvox");
    EXPECT_EQ(files.settings, "/srv/quelvox/Tellomat.ini");
    EXPECT_EQ(files.dictionary, "/srv/quelvox/Tellomat.Dic");
    EXPECT_EQ(files.presets, "/srv/quelvox/QVSounds.txt");
    EXPECT_EQ(files.chipMemory, "/srv/quelvox/VirtualChip.bin");
}

} // namespace
