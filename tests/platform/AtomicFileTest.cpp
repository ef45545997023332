/*
 * Checks that a file save either replaces the whole content or leaves the old file as it was, with
 * no temporary file left behind. Each test works in its own temporary folder and compares the
 * returned result with what is then on disk. Faults such as a size limit, a lesser user or a kill
 * are set up in forked children, because they would otherwise stay with the test process. Two of
 * the helpers pass the write's result back as an exit status, and the parent waits for the child
 * before it looks at the folder.
 */
#include "platform/AtomicFile.h"
#include "platform/ProfileFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Counts the entries directly in the folder, names with a leading dot included, so a forgotten
// temporary file raises the number.
std::size_t FilesIn(const TempFolder& folder) {
    return static_cast<std::size_t>(std::distance(
        std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()));
}

// Runs the write in a child process whose files may grow to `limit` bytes at most, the way
// a full disk stops a write part way; the limit goes with the child. Returns what the write
// returned.
bool WriteWithFileSizeLimit(rlim_t limit, const std::function<bool()>& write) {
    // The child has its own copy of the test's memory, so the callback can use the folder as it
    // stands. It must leave through _exit, or it would go on running the parent's tests.
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG instead of killing us
        const rlimit small{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0)
            _exit(2);
        // The status is 1 for a write that succeeded and 0 for one that failed. 2 is kept for a
        // failed setup, so that it is not mistaken for a refused write.
        _exit(write() ? 1 : 0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
    EXPECT_NE(WEXITSTATUS(status), 2) << "setrlimit failed";
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

// The new content is shorter than the old, so writing over the file without cutting it would leave
// a tail of old text.
TEST(AtomicFile, ReplacesTheContentAndLeavesNoTemporaryFile) {
    TempFolder folder;
    folder.Write("File.txt", "old content that is longer");
    EXPECT_TRUE(WriteFileAtomically(folder / "File.txt", "new"));
    EXPECT_EQ(folder.Read("File.txt"), "new");
    EXPECT_EQ(FilesIn(folder), 1u);
}

TEST(AtomicFile, CreatesAMissingFile) {
    TempFolder folder;
    // The length is given because a string made from the bare literal would end at the zero byte.
    // All three bytes must come back through both ways of reading.
    EXPECT_TRUE(WriteFileAtomically(folder / "New.txt", std::string("a\0b", 3)));
    EXPECT_EQ(folder.Read("New.txt"), std::string("a\0b", 3));
    EXPECT_EQ(ReadWholeFile(folder / "New.txt"), std::string("a\0b", 3));
}

TEST(AtomicFile, KeepsThePermissionsOfTheFile) {
    TempFolder folder;
    folder.Write("File.txt", "old");
    // This is mode 0640. A file newly created to take the old one's place would get its mode from
    // its creation and the umask, so the old mode has to be carried over.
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
    // 64 KiB fits under the control run's limit of 1 MiB but not under 4096 bytes, so the same
    // content succeeds first and then fails part way.
    const std::string large(64 * 1024, 'x');

    // A control run: the same child without a limit that bites succeeds.
    EXPECT_TRUE(WriteWithFileSizeLimit(
        1024 * 1024, [&] { return WriteFileAtomically(folder / "Control.txt", large); }));
    EXPECT_EQ(folder.Read("Control.txt"), large);
    // Removed so that the counts below expect Tellomat.ini alone.
    std::filesystem::remove(folder / "Control.txt");

    EXPECT_FALSE(WriteWithFileSizeLimit(
        4096, [&] { return WriteFileAtomically(folder / "Tellomat.ini", large); }));
    EXPECT_EQ(folder.Read("Tellomat.ini"), old);
    EXPECT_EQ(FilesIn(folder), 1u) << "the temporary file was left behind";

    // Changing one profile entry must keep the same promise: the large value takes the file past
    // the limit, and the Port entry has to survive.
    EXPECT_FALSE(WriteWithFileSizeLimit(4096, [&] {
        return WriteProfileString(folder / "Tellomat.ini", "EEPROM", "Phrase0", large);
    }));
    EXPECT_EQ(folder.Read("Tellomat.ini"), old);
    EXPECT_EQ(FilesIn(folder), 1u);
}

// A limit of 0 still lets a file be created but refuses its first byte, so an empty temporary file
// is what might be left over.
TEST(AtomicFile, FullDiskAtTheFirstByteLeavesTheOldFileIntact) {
    TempFolder folder;
    folder.Write("File.txt", "old");
    EXPECT_FALSE(WriteWithFileSizeLimit(
        0, [&] { return WriteFileAtomically(folder / "File.txt", "new content"); }));
    EXPECT_EQ(folder.Read("File.txt"), "old");
    EXPECT_EQ(FilesIn(folder), 1u);
}

// The write must not create the missing folder on its way to failing.
TEST(AtomicFile, MissingFolderFails) {
    TempFolder folder;
    EXPECT_FALSE(WriteFileAtomically(folder / "gone" / "File.txt", "x"));
    EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
}

// The folder has something in it, so a loss would show. The count of 1 also proves that the failed
// write left no temporary file beside it, and reading a folder gives no value.
TEST(AtomicFile, FolderStandingAtThePathIsLeftAlone) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "File.txt");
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
        // The files are handed over while the child is still root, since an ordinary user may not
        // give files away.
        if (geteuid() == 0) {
            std::error_code error;
            bool given = ::chown(folder.Path().c_str(), Nobody, Nobody) == 0;
            for (const auto& entry :
                 std::filesystem::recursive_directory_iterator(folder.Path(), error))
                given = given && ::lchown(entry.path().c_str(), Nobody, Nobody) == 0;
            // The order matters: groups first, then the group id, the user id last. After setuid
            // the process is no longer root and could not change its groups.
            if (error || !given || setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 ||
                setuid(Nobody) != 0)
                _exit(2);
        }
        _exit(write() ? 1 : 0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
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

    // Read and execute let the user list the folder and reach its files, but not create, rename or
    // remove entries in it.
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

    // The folder stays writable here. Renaming a file over another asks for write permission on
    // the folder, not on the file replaced, so the refusal has to come from looking at the file's
    // own mode.
    std::filesystem::permissions(folder / "File.txt", std::filesystem::perms::owner_read);
    EXPECT_FALSE(WriteAsOrdinaryUser(
        folder, [&] { return WriteFileAtomically(folder / "File.txt", "new"); }));
    EXPECT_EQ(folder.Read("File.txt"), "old");
}

// What a save killed part way leaves: its temporary file, named after its process.
std::string LeftByAKilledSave(const TempFolder& folder, const std::string& file) {
    const pid_t child = fork();
    if (child == 0) {
        // The name is built from the child's own process number; the parent builds the same name
        // below from what fork returned.
        const std::string name = "." + file + ".tmp-" + std::to_string(getpid()) + "-1";
        std::FILE* left = std::fopen((folder / name).c_str(), "w");
        if (left != nullptr) {
            std::fputs("half a dictionary", left);
            std::fclose(left);
        }
        // SIGKILL cannot be caught, so no cleanup runs, and the child never reaches the parent's
        // code below.
        raise(SIGKILL);
    }
    int status = 0;
    // Waiting also removes the dead child from the process table. Until then its number would
    // still count as an existing process.
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    return "." + file + ".tmp-" + std::to_string(child) + "-1";
}

TEST(AtomicFile, SaveRemovesTemporaryFilesOfKilledSaves) {
    TempFolder folder;
    folder.Write("Tellomat.Dic", "[words]\n");
    const std::string stale = LeftByAKilledSave(folder, "Tellomat.Dic");
    // This one's process is dead too, but it belongs to Tellomat.ini, so saving Tellomat.Dic must
    // leave it.
    const std::string otherFiles = LeftByAKilledSave(folder, "Tellomat.ini");
    ASSERT_TRUE(folder.Exists(stale));

    // A save under way in a process that still runs (this one) keeps its file, and so do
    // names that only look alike.
    const std::string running = ".Tellomat.Dic.tmp-" + std::to_string(getpid()) + "-999999";
    // After the running save and the other file's leftover come three near misses: no process
    // number, no closing counter, and no leading dot.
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

// An absent file gives no value, which a caller can tell from an empty one.
TEST(AtomicFile, MissingFileReadsAsNothing) {
    TempFolder folder;
    EXPECT_FALSE(ReadWholeFile(folder / "None.txt").has_value());
}

} // namespace
