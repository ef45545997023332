// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/AtomicFile.h"
#include "files/ProfileFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::size_t FilesIn(const TempFolder& folder) {
    // Counts what lies directly in the folder, hidden names and subfolders included, so a leftover
    // temporary file with a leading dot raises the number.
    return static_cast<std::size_t>(std::distance(
        std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()));
}

// Runs the write in a child process whose files may grow to `limit` bytes at most, the way
// a full disk stops a write part way; the limit goes with the child. Returns what the write
// returned.
bool WriteWithFileSizeLimit(rlim_t limit, const std::function<bool()>& write) {
    // The write runs in a copy of the process: files it makes are seen by the test, but changes to
    // captured variables are not. Only the exit code brings its result back.
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG instead of killing us
        // Soft and hard limit alike. They bind the child only, so the test itself can go on
        // writing files of any size.
        const rlimit small{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0)
            _exit(2);
        // Exit code 1 means the write returned true, 0 that it returned false and 2, above, that
        // the limit could not be set. _exit skips the exit handlers and buffers copied from the
        // test process, which would otherwise run or be printed twice.
        _exit(write() ? 1 : 0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
    // A child that failed to set its limit also makes this function return false, which a test
    // expecting a failed write would take for success; this check tells the two apart.
    EXPECT_NE(WEXITSTATUS(status), 2) << "setrlimit failed";
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(AtomicFile, ReplacesTheContentAndLeavesNoTemporaryFile) {
    TempFolder folder;
    // The old text is longer than the new one, so writing over it in place without cutting it off
    // would leave a tail behind.
    folder.Write("File.txt", "old content that is longer");
    EXPECT_TRUE(WriteFileAtomically(folder / "File.txt", "new"));
    EXPECT_EQ(folder.Read("File.txt"), "new");
    EXPECT_EQ(FilesIn(folder), 1u);
}

TEST(AtomicFile, CreatesAMissingFile) {
    TempFolder folder;
    // The length is given because a string built from the literal alone would end at the zero byte
    // and hold just "a". Content must pass through by its length, not up to a zero.
    EXPECT_TRUE(WriteFileAtomically(folder / "New.txt", std::string("a\0b", 3)));
    EXPECT_EQ(folder.Read("New.txt"), std::string("a\0b", 3));
    EXPECT_EQ(ReadWholeFile(folder / "New.txt"), std::string("a\0b", 3));
}

TEST(AtomicFile, KeepsThePermissionsOfTheFile) {
    TempFolder folder;
    folder.Write("File.txt", "old");
    // Mode 0640 differs from the 0644 that a new file gets under the common umask 022, so the mode
    // has to be carried over from the old file to pass.
    std::filesystem::permissions(folder / "File.txt", std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_write |
                                                          std::filesystem::perms::group_read);
    EXPECT_TRUE(WriteFileAtomically(folder / "File.txt", "new"));
    EXPECT_EQ(std::filesystem::status(folder / "File.txt").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

TEST(AtomicFile, FullDiskLeavesTheOldFileIntact) {
    TempFolder folder;
    const std::string old = "[Serial]\nPort=3\n";
    folder.Write("Tellomat.ini", old);
    // 64 KiB is below the control run's limit of 1 MiB and far above the 4096 bytes of the failing
    // runs, so those fail after part of the content has been written.
    const std::string large(64 * 1024, 'x');

    // A control run: the same child without a limit that bites succeeds.
    EXPECT_TRUE(WriteWithFileSizeLimit(
        1024 * 1024, [&] { return WriteFileAtomically(folder / "Control.txt", large); }));
    EXPECT_EQ(folder.Read("Control.txt"), large);
    // Removed so that the counts below see the settings file alone.
    std::filesystem::remove(folder / "Control.txt");

    EXPECT_FALSE(WriteWithFileSizeLimit(
        4096, [&] { return WriteFileAtomically(folder / "Tellomat.ini", large); }));
    EXPECT_EQ(folder.Read("Tellomat.ini"), old);
    EXPECT_EQ(FilesIn(folder), 1u) << "the temporary file was left behind";

    // The same again through the settings file's own writer, with the large text as a value: the
    // failure must come back through it, and the old keys must survive.
    EXPECT_FALSE(WriteWithFileSizeLimit(4096, [&] {
        return WriteProfileString(folder / "Tellomat.ini", "EEPROM", "Phrase0", large);
    }));
    EXPECT_EQ(folder.Read("Tellomat.ini"), old);
    EXPECT_EQ(FilesIn(folder), 1u);
}

TEST(AtomicFile, FullDiskAtTheFirstByteLeavesTheOldFileIntact) {
    TempFolder folder;
    folder.Write("File.txt", "old");
    // With a limit of 0 a file can still be created but takes no byte, so what is left to clean up
    // is an empty temporary file.
    EXPECT_FALSE(WriteWithFileSizeLimit(
        0, [&] { return WriteFileAtomically(folder / "File.txt", "new content"); }));
    EXPECT_EQ(folder.Read("File.txt"), "old");
    EXPECT_EQ(FilesIn(folder), 1u);
}

TEST(AtomicFile, MissingFolderFails) {
    TempFolder folder;
    EXPECT_FALSE(WriteFileAtomically(folder / "gone" / "File.txt", "x"));
    // The write does not create the folders on the way to its file.
    EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
}

TEST(AtomicFile, FolderStandingAtThePathIsLeftAlone) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "File.txt");
    // The content gives the folder something to lose, which the check below then looks for.
    folder.Write("File.txt/inside", "kept");
    EXPECT_FALSE(WriteFileAtomically(folder / "File.txt", "x"));
    EXPECT_EQ(folder.Read("File.txt/inside"), "kept");
    EXPECT_EQ(FilesIn(folder), 1u);
    EXPECT_FALSE(ReadWholeFile(folder / "File.txt").has_value());
}

// Runs the write in a child process as an ordinary user, for whom file permissions hold (root
// may write every file): a child of root gives the folder to the unprivileged user "nobody"
// and becomes it; anyone else's child stays who it is. Returns what the write returned.
bool WriteAsOrdinaryUser(const TempFolder& folder, const std::function<bool()>& write) {
    constexpr uid_t Nobody = 65534;
    const pid_t child = fork();
    if (child == 0) {
        // As root the child can hand the folder over and step down; otherwise permissions already
        // apply to it and nothing needs to change.
        if (geteuid() == 0) {
            std::error_code error;
            bool given = ::chown(folder.Path().c_str(), Nobody, Nobody) == 0;
            // The files inside change owner too, since a mode such as owner-read then applies to
            // the new user. lchown changes a symbolic link itself and not the file it leads to.
            for (const auto& entry :
                 std::filesystem::recursive_directory_iterator(folder.Path(), error))
                given = given && ::lchown(entry.path().c_str(), Nobody, Nobody) == 0;
            // The order matters: groups can be changed only while the process is still root, so
            // setuid comes last. Any step that fails ends the child with 2, so that the write is
            // not tried with root's rights.
            if (error || !given || setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 ||
                setuid(Nobody) != 0)
                _exit(2);
        }
        _exit(write() ? 1 : 0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
    // Without this, a child that could not change its user would look like a write that was
    // refused.
    EXPECT_NE(WEXITSTATUS(status), 2) << "the child could not become an ordinary user";
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(AtomicFile, ReadOnlyFolderFails) {
    TempFolder folder;
    folder.Write("File.txt", "old");
    // A control run: the same user writes into the folder while it may.
    EXPECT_TRUE(WriteAsOrdinaryUser(
        folder, [&] { return WriteFileAtomically(folder / "Control.txt", "written"); }));
    EXPECT_EQ(folder.Read("Control.txt"), "written");

    // Without write permission on the folder no new name can be made in it, and so no temporary
    // file either. The file itself stays writable.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
    EXPECT_FALSE(WriteAsOrdinaryUser(
        folder, [&] { return WriteFileAtomically(folder / "File.txt", "new"); }));
    EXPECT_EQ(folder.Read("File.txt"), "old");
}

TEST(AtomicFile, ReadOnlyFileIsNotReplaced) {
    TempFolder folder;
    folder.Write("File.txt", "old");
    folder.Write("Control.txt", "old");
    EXPECT_TRUE(WriteAsOrdinaryUser(
        folder, [&] { return WriteFileAtomically(folder / "Control.txt", "new"); }));
    EXPECT_EQ(folder.Read("Control.txt"), "new");

    // Renaming over a file asks for permission on the folder, not on the file, so a replacing
    // write would get past this mode unless it looks at the file's own permission.
    std::filesystem::permissions(folder / "File.txt", std::filesystem::perms::owner_read);
    EXPECT_FALSE(WriteAsOrdinaryUser(
        folder, [&] { return WriteFileAtomically(folder / "File.txt", "new"); }));
    EXPECT_EQ(folder.Read("File.txt"), "old");
    // The two are File.txt and Control.txt.
    EXPECT_EQ(FilesIn(folder), 2u) << "no temporary file is left beside the two";
}

// What a save killed part way leaves: its temporary file, named after its process.
std::string LeftByAKilledSave(const TempFolder& folder, const std::string& file) {
    const pid_t child = fork();
    if (child == 0) {
        // The parent builds the same name from the number fork gave it, for example
        // ".Tellomat.Dic.tmp-4711-1" for process 4711.
        const std::string name = "." + file + ".tmp-" + std::to_string(getpid()) + "-1";
        std::FILE* left = std::fopen((folder / name).c_str(), "w");
        if (left != nullptr) {
            std::fputs("half a dictionary", left);
            std::fclose(left);
        }
        // SIGKILL cannot be caught, so no clean-up runs and the file stays, as after a real kill.
        raise(SIGKILL);
    }
    int status = 0;
    // Waiting also reaps the child. Until then its number would still belong to a process, and its
    // file could pass for one of a save under way.
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    return "." + file + ".tmp-" + std::to_string(child) + "-1";
}

TEST(AtomicFile, SaveRemovesTemporaryFilesOfKilledSaves) {
    TempFolder folder;
    folder.Write("Tellomat.Dic", "[words]\n");
    const std::string stale = LeftByAKilledSave(folder, "Tellomat.Dic");
    const std::string otherFiles = LeftByAKilledSave(folder, "Tellomat.ini");
    // Makes sure the stale file was there, since otherwise its absence after the save would prove
    // nothing.
    ASSERT_TRUE(folder.Exists(stale));

    // A save under way in a process that still runs (this one) keeps its file, and so do
    // names that only look alike.
    const std::string running = ".Tellomat.Dic.tmp-" + std::to_string(getpid()) + "-999999";
    // In turn: a process that is alive, a dead process but another file's save, no process number,
    // a missing last part, and no leading dot. The save must leave each of them alone.
    const std::vector<std::string> kept = {running, otherFiles, ".Tellomat.Dic.tmp-x-1",
                                           ".Tellomat.Dic.tmp-1", "Tellomat.Dic.tmp-99999999-1"};
    for (const std::string& name : kept)
        folder.Write(name, "kept");

    EXPECT_TRUE(WriteFileAtomically(folder / "Tellomat.Dic", "[words]\na=\\AY\n"));
    EXPECT_FALSE(folder.Exists(stale));
    for (const std::string& name : kept)
        EXPECT_TRUE(folder.Exists(name)) << name;
    EXPECT_EQ(folder.Read("Tellomat.Dic"), "[words]\na=\\AY\n");
}

TEST(AtomicFile, MissingFileReadsAsNothing) {
    TempFolder folder;
    EXPECT_FALSE(ReadWholeFile(folder / "None.txt").has_value());
}

// One way a symbolic link can lead to a file. The test builds the link in "links", writes through
// it and then looks for the content at landsIn.
struct LinkCase {
    const char* name;
    const char* target;  // what the link holds, relative to the link's folder or absolute
    const char* landsIn; // the file the write must reach, relative to the temporary folder
};

const LinkCase LinkCases[] = {
    {"RelativeIntoAnotherFolder", "real/File.txt", "real/File.txt"},
    {"UpAndAcross", "../real/File.txt", "real/File.txt"},
    {"Absolute", "", "real/File.txt"},
    {"ThroughASecondLink", "second.txt", "real/File.txt"},
    {"DanglingCreatesItsTarget", "real/New.txt", "real/New.txt"},
};

class SymbolicLink : public testing::TestWithParam<LinkCase> {};

TEST_P(SymbolicLink, WriteReplacesTheTargetAndTheLinkStays) {
    const LinkCase& c = GetParam();
    TempFolder folder;
    std::filesystem::create_directory(folder / "real");
    std::filesystem::create_directory(folder / "links");
    folder.Write("real/File.txt", "old");
    // Sets a known mode, which the target must still have after it has been replaced through the
    // link.
    std::filesystem::permissions(folder / "real/File.txt", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write);
    // The absolute path cannot stand in the table, as the temporary folder gets its place only
    // when the test runs; it is put together here.
    std::string target = c.target;
    if (target.empty())
        target = (folder / "real/File.txt").string();
    if (target.starts_with("../")) {
        std::filesystem::create_symlink(target, folder / "links/link.txt");
    } else if (target == "second.txt") {
        // Two links in a row: link.txt leads to second.txt beside it, and that one to the file.
        // Stopping after the first step would replace second.txt with a plain file.
        std::filesystem::create_symlink("../real/File.txt", folder / "links/second.txt");
        std::filesystem::create_symlink("second.txt", folder / "links/link.txt");
    } else if (std::filesystem::path(target).is_absolute()) {
        std::filesystem::create_symlink(target, folder / "links/link.txt");
    } else {
        // A relative target counts from the link's own folder, so "real/New.txt" has to be held as
        // "../real/New.txt" to lead out of "links".
        std::filesystem::create_symlink("../" + target, folder / "links/link.txt");
    }

    EXPECT_TRUE(WriteFileAtomically(folder / "links/link.txt", "new"));
    // is_symlink looks at the name itself without following it, so it turns false if the write put
    // a plain file in the link's place.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "links/link.txt"));
    EXPECT_EQ(folder.Read(c.landsIn), "new");
    EXPECT_EQ(ReadWholeFile(folder / "links/link.txt"), "new");
    // The dangling case makes a new file, which has no earlier mode to keep.
    if (std::string(c.landsIn) == "real/File.txt") {
        EXPECT_EQ(std::filesystem::status(folder / "real/File.txt").permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    // No temporary file was left beside the link or the target.
    for (const char* sub : {"real", "links"})
        for (const auto& entry : std::filesystem::directory_iterator(folder / sub)) {
            // The temporary files have a leading dot, and the test makes no such name itself, so
            // any found here was left by the write.
            EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
        }
}

INSTANTIATE_TEST_SUITE_P(Links, SymbolicLink, testing::ValuesIn(LinkCases),
                         [](const testing::TestParamInfo<LinkCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(AtomicFile, ALinkLoopIsNotReplaced) {
    TempFolder folder;
    // Each link leads to the other, so following them reaches no file. The write has to give up
    // with a reason and not replace one of the links.
    std::filesystem::create_symlink("b", folder / "a");
    std::filesystem::create_symlink("a", folder / "b");
    std::string failure;
    EXPECT_FALSE(WriteFileAtomically(folder / "a", "x", &failure));
    EXPECT_FALSE(failure.empty());
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "a"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "b"));
}

TEST(AtomicFile, AFifoReadsAsNoFileWithoutBlockingAndIsNeverReplaced) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "Tellomat.ini").c_str(), 0600), 0);
    // A blocking open would wait here for a writer for good; the test's time-out would end it.
    const FileRead read = ReadRegularFile(folder / "Tellomat.ini");
    EXPECT_EQ(read.state, FileReadState::NotRegular);
    EXPECT_EQ(read.failure, "it is not a regular file");
    EXPECT_FALSE(ReadWholeFile(folder / "Tellomat.ini").has_value());

    std::string failure;
    EXPECT_FALSE(WriteFileAtomically(folder / "Tellomat.ini", "[Serial]\n", &failure));
    EXPECT_EQ(failure, "it is not a regular file");
    struct stat info {};
    // lstat reports on the name itself, so a plain file or a link put in the FIFO's place would
    // show up.
    ASSERT_EQ(::lstat((folder / "Tellomat.ini").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(FilesIn(folder), 1u);
}

TEST(AtomicFile, AFailedWriteSaysWhy) {
    TempFolder folder;
    folder.Write("plain", "a file, not a folder");
    std::string failure;
    // A path that goes through a plain file fails with ENOTDIR; the text expected below is the
    // system's message for that error in English.
    EXPECT_FALSE(WriteFileAtomically(folder / "plain" / "Tellomat.ini", "x", &failure));
    EXPECT_EQ(failure, "Not a directory");
    EXPECT_EQ(folder.Read("plain"), "a file, not a folder");
}

TEST(AtomicFile, ReadStatesTellMissingFromUnreadable) {
    TempFolder folder;
    folder.Write("plain", "x");
    // The line drawn here: a name that does not exist is Missing, a path that cannot be followed
    // is Unreadable with a reason, and something other than a file is NotRegular. A caller can so
    // start afresh on the first without mistaking the others for it.
    EXPECT_EQ(ReadRegularFile(folder / "none").state, FileReadState::Missing);
    const FileRead through = ReadRegularFile(folder / "plain" / "Tellomat.Dic");
    EXPECT_EQ(through.state, FileReadState::Unreadable);
    EXPECT_EQ(through.failure, "Not a directory");
    std::filesystem::create_directory(folder / "dir");
    EXPECT_EQ(ReadRegularFile(folder / "dir").state, FileReadState::NotRegular);
    const FileRead plain = ReadRegularFile(folder / "plain");
    EXPECT_EQ(plain.state, FileReadState::Read);
    EXPECT_EQ(plain.content, "x");
}

TEST(AtomicFile, ANewFileNeverReplacesOneThatExists) {
    TempFolder folder;
    folder.Write("Kept.txt", "older rescue");
    // Differs from WriteFileAtomically, which would replace the file: here a name already taken
    // makes the write fail and the older content stays.
    EXPECT_FALSE(WriteNewFileAtomically(folder / "Kept.txt", "newer"));
    EXPECT_EQ(folder.Read("Kept.txt"), "older rescue");
    EXPECT_TRUE(WriteNewFileAtomically(folder / "Fresh.txt", "newer"));
    EXPECT_EQ(folder.Read("Fresh.txt"), "newer");
    // Kept.txt and Fresh.txt; neither the refused write nor the successful one left a temporary
    // file.
    EXPECT_EQ(FilesIn(folder), 2u);
}

} // namespace
