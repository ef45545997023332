// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipfacts/ChipCodes.h"
#include "chipfacts/ChipMemoryMap.h"
#include "dictionary/DictionaryFile.h"
#include "eeprom/EepromImage.h"
#include "eeprom/EepromSettings.h"
#include "files/SettingsFile.h"
#include "link/ScpStrings.h"
#include "tests/app/TellomatProcess.h"
#include "tests/monitor/MixedStream.h"
#include "tests/monitor/MixedStreamNotes.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TerminalClient.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// `tellomat chip` as a developer runs it beside a program of their own: its standard output
// read as it comes.
class ChipRun {
  public:
    // The process starts in the initialiser list, so the program is already running when the
    // constructor returns. `options` go after the `chip` subcommand.
    explicit ChipRun(const TempFolder& data, const QStringList& options = {})
        : process_(StartTellomat(data, QStringList{"chip"} + options)) {}

    // The lines printed so far, waiting until one holds `text` (or the time is up).
    QString WaitFor(const QString& text, std::chrono::milliseconds patience = 30s) {
        // The loop ends when the text has come, the time is up or the process has ended. The
        // caller gets the output in each of these cases, so a return does not prove that `text`
        // was printed; tests check for it afterwards.
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!out_.contains(text) && std::chrono::steady_clock::now() < deadline &&
               process_->state() != QProcess::NotRunning) {
            // Short waits let the deadline and the process state be looked at again even when
            // nothing is printed. The call also does the reading from the pipe, as no event loop
            // runs here.
            process_->waitForReadyRead(50);
            out_ += QString::fromLocal8Bit(process_->readAllStandardOutput());
        }
        // A last read picks up what arrived before the process ended but was not yet taken in the
        // loop.
        out_ += QString::fromLocal8Bit(process_->readAllStandardOutput());
        return out_;
    }

    // The device name on the first line.
    std::string Device() {
        // Without a newline in the output, `indexOf` gives -1 and `left(-1)` returns the whole
        // text. A chip that printed nothing thus yields an empty name, which fails the callers'
        // check for `/dev/`.
        const QString out = WaitFor("\n");
        return out.left(out.indexOf('\n')).toStdString();
    }

    [[nodiscard]] pid_t Pid() const { return static_cast<pid_t>(process_->processId()); }

    // Ends it with a signal; its exit code and all it printed.
    Finished End(int signalNumber) {
        ::kill(static_cast<pid_t>(process_->processId()), signalNumber);
        // `WaitFor` has already drained part of the output from the process, so `finished.out`
        // holds just the rest. It is appended to `out_`, and the whole is put back so that callers
        // see the run from its first line.
        Finished finished = WaitForEnd(*process_);
        out_ += QString::fromLocal8Bit(finished.out);
        finished.out = out_.toLocal8Bit();
        return finished;
    }

  private:
    std::unique_ptr<QProcess> process_;
    // Everything read so far. Reading empties the process's buffer, so text not kept here would be
    // lost to later searches. `WaitFor` searches all of it, so a text printed earlier is found at
    // once.
    QString out_;
};

// A signal and the exit code it must lead to, 128 plus the signal's number: SIGINT is 2 and gives
// 130, SIGTERM is 15 and gives 143.
struct SignalCase {
    // Becomes part of the test's name, where GoogleTest takes just letters, digits and
    // underscores, hence `Ctrl_C`.
    const char* what;
    int signalNumber;
    int exitCode;
};

// GoogleTest builds a new fixture for each parameter, so the runs for the two signals do not share
// a data folder.
class ChipSubcommand : public testing::TestWithParam<SignalCase> {
  protected:
    TempFolder data;
};

TEST_P(ChipSubcommand, PrintsItsDeviceThenWhatAnotherProgramSendsUntilASignal) {
    // The chip starts at 2400 baud and the client later sets 4800, so the change of rate shows up
    // as a line of its own.
    ChipRun chip(data, {"--baud", "2400"});
    const std::string device = chip.Device();
    ASSERT_TRUE(device.starts_with("/dev/")) << device;
    // The opening line must be out before the client touches the terminal; otherwise the client's
    // 4800 could be what the chip reports first.
    chip.WaitFor("line: 2400 baud, no flow control");

    TerminalClient client(device);
    ASSERT_TRUE(client.IsOpen()) << device;
    ASSERT_TRUE(client.SetLine(B4800, false));
    // In decimal the three bytes are 22 55 128: the chip lists the first two as `PITCH 55` and the
    // third as the vowel IY. The register write follows as text, `\07J 96NX`.
    ASSERT_TRUE(client.Write(std::string("\x16\x37\x80", 3) + RegisterWrite(7, 96)));
    // Both texts have to be seen before the signal goes out, or the chip could end with part of
    // the stream still unread.
    chip.WaitFor("register 7 <- 96 (Master Volume)");
    chip.WaitFor("  plays IY (128) vowel for 160 ms");

    const Finished run = chip.End(GetParam().signalNumber);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_EQ(run.err, "");
    const QStringList lines = QString::fromLocal8Bit(run.out).split('\n', Qt::SkipEmptyParts);
    // Stops the test here if output is short, as `lines[0]` and `lines[1]` are indexed below.
    ASSERT_GE(lines.size(), 6) << run.out.toStdString();
    EXPECT_EQ(lines[0].toStdString(), device);
    // Each line as the chip monitor's traffic view has it: chip time, the bytes, the meaning.
    EXPECT_TRUE(lines[1].contains(QRegularExpression("^ +0\\.\\d{3} s  line: 2400 baud, no flow "
                                                     "control$")))
        << lines[1].toStdString();
    // `contains` with an expression asks whether some whole line matches, so this and the checks
    // below leave the position of the line open. Just the first two lines have a fixed place.
    EXPECT_TRUE(lines.contains(QRegularExpression("^ +\\d+\\.\\d{3} s  line: 4800 baud, no flow "
                                                  "control$")))
        << run.out.toStdString() << " follows the rate the program sets";
    EXPECT_TRUE(lines.contains(QRegularExpression("^ +\\d+\\.\\d{3} s  22 55  PITCH 55$")))
        << run.out.toStdString();
    EXPECT_TRUE(lines.contains(QRegularExpression("^ +\\d+\\.\\d{3} s  128  IY \\(128\\) vowel$")))
        << run.out.toStdString();
    EXPECT_TRUE(lines.contains(QRegularExpression(
        "^ +\\d+\\.\\d{3} s  \\\\07J 96NX  register 7 <- 96 \\(Master Volume\\)$")))
        << run.out.toStdString();
}

const SignalCase SignalCases[] = {
    {"Ctrl_C", SIGINT, 130},
    {"SIGTERM", SIGTERM, 143},
};

INSTANTIATE_TEST_SUITE_P(Signals, ChipSubcommand, testing::ValuesIn(SignalCases),
                         [](const auto& info) { return std::string(info.param.what); });

// The folder outlives the single processes of a test, so what one run saves in `VirtualChip.bin`
// is there for the next one to load.
class ChipMemoryAcrossRuns : public testing::Test {
  protected:
    TempFolder data;
};

TEST_F(ChipMemoryAcrossRuns, AFreshChipPlaysWhatEepromWriteStored) {
    ASSERT_EQ(Tellomat(data, {"eeprom", "set", "0", "\\IY \\EH"}).exitCode, 0);
    const Finished written = Tellomat(data, {"eeprom", "write", "--port", "virtual"});
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    // The expected image is built from the same settings and dictionary files that the `eeprom
    // write` process used, not from bytes written out here.
    const std::string image =
        GetEEPROMPhraseString(LoadEepromPhrases(SettingsFile(data.Path() / "Tellomat.ini")),
                              DictionaryFile(data.Path() / "Tellomat.Dic"));
    // The file holds the whole memory, not just the image: bytes behind the image stay at 255, the
    // value of a fresh chip.
    std::string memory(ChipMemorySize, '\xff');
    memory.replace(0, image.size(), image);
    EXPECT_EQ(data.Read("VirtualChip.bin"), memory);

    ChipRun chip(data);
    TerminalClient client(chip.Device());
    ASSERT_TRUE(client.IsOpen());
    ASSERT_TRUE(client.SetLine(B9600, false));
    // The braces build a two-byte string, 29 and 0. A string literal would end at the zero and
    // lose the phrase number.
    ASSERT_TRUE(client.Write({static_cast<char>(PlayCode), 0}));
    // EH is the phrase's last sound, so once it is listed the IY before it is listed too.
    chip.WaitFor("stored phrase 0: plays EH (131) vowel");
    const Finished run = chip.End(SIGINT);
    EXPECT_EQ(run.exitCode, 130);
    const QString out = QString::fromLocal8Bit(run.out);
    EXPECT_TRUE(out.contains("  29 0  PLAY 0\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("      stored phrase 0: plays IY (128) vowel for 160 ms\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("      stored phrase 0: plays EH (131) vowel for 100 ms\n"))
        << out.toStdString();
    EXPECT_EQ(data.Read("VirtualChip.bin"), memory) << "playing stores nothing";
}

TEST_F(ChipMemoryAcrossRuns, WhatAProgramStoresOnTheChipIsKeptForTheNextRun) {
    {
        ChipRun chip(data);
        TerminalClient client(chip.Device());
        ASSERT_TRUE(client.SetLine(B19200, false));
        ASSERT_TRUE(client.Write(DetuneWrite(0x42)));
        chip.WaitFor("memory 235 <- 42");
        // `End` returns after the process has finished, so the file is compared below when nothing
        // writes to it any more.
        EXPECT_EQ(chip.End(SIGTERM).exitCode, 143);
    }
    std::string memory(ChipMemorySize, '\xff');
    // The chip's message gives the address in decimal and the value in hexadecimal: `memory 235 <-
    // 42` is the byte 0x42 at `DetuneOffset`. The other 255 bytes must still be those of a fresh
    // chip.
    memory[DetuneOffset] = 0x42;
    EXPECT_EQ(data.Read("VirtualChip.bin"), memory);
}

// A running `tellomat chip` owns the folder's memory: a send that would store into it from
// another process is refused and names the owner; a second chip runs on a copy it does not
// save; and what the owner stores is what the file holds.
TEST_F(ChipMemoryAcrossRuns, OneChipOwnsTheFoldersMemoryAtATime) {
    ASSERT_EQ(Tellomat(data, {"eeprom", "set", "0", "\\IY \\EH"}).exitCode, 0);
    ChipRun owner(data);
    // Waiting for the first line lets the owner get going before others try for the memory; the
    // refusals below rely on it holding the memory by then.
    const std::string device = owner.Device();
    const QString inUse =
        QString::fromStdString("the virtual chip's memory in " + data.Path().string() +
                               " is in use by process " + std::to_string(owner.Pid()));
    for (const QStringList& send : {QStringList{"eeprom", "write", "--port", "virtual"},
                                    QStringList{"events", "write", "--port", "virtual"}}) {
        const Finished refused = Tellomat(data, send);
        EXPECT_EQ(refused.exitCode, 1) << send.join(' ').toStdString();
        EXPECT_TRUE(refused.err.contains(inUse)) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains("send to that chip's device"))
            << refused.err.toStdString();
    }
    // Neither the refused sends nor the owner, which has stored nothing yet, may have created the
    // file.
    EXPECT_FALSE(std::filesystem::exists(data / "VirtualChip.bin"));

    {
        ChipRun second(data);
        TerminalClient client(second.Device());
        ASSERT_TRUE(client.SetLine(B19200, false));
        ASSERT_TRUE(client.Write(DetuneWrite(0x42)));
        // The second chip carries out the write in its own copy and reports it as usual. What sets
        // it apart is the notice on its standard error and the file that still does not exist.
        second.WaitFor("memory 235 <- 42");
        const Finished ended = second.End(SIGTERM);
        EXPECT_EQ(ended.exitCode, 143);
        EXPECT_TRUE(ended.err.contains(inUse)) << ended.err.toStdString();
    }
    EXPECT_FALSE(std::filesystem::exists(data / "VirtualChip.bin"));

    TerminalClient client(device);
    ASSERT_TRUE(client.SetLine(B19200, false));
    // 0x24 differs from the 0x42 sent to the second chip, so the file's content tells whose write
    // was saved.
    ASSERT_TRUE(client.Write(DetuneWrite(0x24)));
    owner.WaitFor("memory 235 <- 24");
    EXPECT_EQ(owner.End(SIGTERM).exitCode, 143);
    std::string memory(ChipMemorySize, '\xff');
    memory[DetuneOffset] = 0x24;
    EXPECT_EQ(data.Read("VirtualChip.bin"), memory);

    // With the owner gone, the next write is kept.
    const Finished written = Tellomat(data, {"eeprom", "write", "--port", "virtual"});
    EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
    EXPECT_NE(data.Read("VirtualChip.bin"), memory);
}

// Opening a FIFO normally blocks until the other end is opened too. A chip that opened this one in
// the plain way would hang, and the waits below would run out.
TEST_F(ChipMemoryAcrossRuns, AFifoAtTheMemoryFileHoldsNothingUp) {
    ASSERT_EQ(::mkfifo((data / "VirtualChip.bin").c_str(), 0644), 0);
    ChipRun chip(data);
    const std::string device = chip.Device();
    ASSERT_TRUE(device.starts_with("/dev/")) << device;
    TerminalClient client(device);
    ASSERT_TRUE(client.SetLine(B19200, false));
    // Two writes give the chip two occasions to save, yet the exact comparison of standard error
    // below allows the message just once.
    ASSERT_TRUE(client.Write(DetuneWrite(0x42) + DetuneWrite(0x43)));
    chip.WaitFor("memory 235 <- 43");
    const Finished run = chip.End(SIGINT);
    EXPECT_EQ(run.exitCode, 130);
    EXPECT_EQ(run.err, "tellomat chip: the virtual chip's memory could not be saved: " +
                           QString::fromStdString((data / "VirtualChip.bin").string()) +
                           ": it is not a regular file\n");
    struct stat info {};
    // `lstat` looks at the entry itself, so this shows that the FIFO is still in place and no
    // regular file was put there instead.
    ASSERT_EQ(::lstat((data / "VirtualChip.bin").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// `tellomat chip | head -1`: once nobody reads what it prints, the chip goes on serving the
// programs on its terminal.
TEST_F(ChipMemoryAcrossRuns, TheChipServesItsClientsWhenNobodyReadsWhatItPrints) {
    // This test sets up its own processes because the chip's output goes to `head`. Without these
    // three variables the chip gets neither a display nor a Qt platform from the session the tests
    // run in.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    QProcess chip;
    QProcess head;
    chip.setProcessEnvironment(environment);
    // The pipe has to be set up before either process starts. From then on the chip's output goes
    // to `head` and cannot be read from `chip`.
    chip.setStandardOutputProcess(&head);
    head.start("head", {"-1"});
    chip.start(QStringLiteral(TELLOMAT_EXECUTABLE),
               {"--data-dir", QString::fromStdString(data.Path().string()), "chip", "--no-sound"});
    // `head` ends after one line and closes the reading end, so the chip's later prints go into a
    // broken pipe.
    ASSERT_TRUE(head.waitForFinished(30000));
    const std::string device = head.readAllStandardOutput().trimmed().toStdString();
    ASSERT_TRUE(device.starts_with("/dev/")) << device;

    TerminalClient client(device);
    ASSERT_TRUE(client.SetLine(B19200, false));
    // With no output to wait for, the memory file is the sign that a write was carried out. This
    // polls it until the value is there, the time is up or the chip has ended.
    const auto stored = [&](char value) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < deadline &&
               chip.state() != QProcess::NotRunning) {
            const std::string memory = data.Read("VirtualChip.bin");
            // The size is compared first, so an absent or incomplete file is never indexed and
            // simply counts as not stored yet.
            if (memory.size() == ChipMemorySize && memory[DetuneOffset] == value)
                return true;
            // Serves as the pause between two looks at the file, and lets `QProcess` notice if the
            // chip has ended.
            chip.waitForFinished(10);
        }
        return false;
    };
    // Each memory write is printed too, into the pipe nobody reads.
    ASSERT_TRUE(client.Write(DetuneWrite(0x42)));
    EXPECT_TRUE(stored(0x42));
    ASSERT_TRUE(client.Write(DetuneWrite(0x43)));
    EXPECT_TRUE(stored(0x43)) << "the chip went on after its output was gone";
    ::kill(static_cast<pid_t>(chip.processId()), SIGTERM);
    const Finished run = WaitForEnd(chip);
    // 143 shows that the chip ended through SIGTERM; death by SIGPIPE from the broken pipe would
    // look different.
    EXPECT_EQ(run.exitCode, 143);
    EXPECT_EQ(run.err, "");
}

struct OddFileCase : NamedCase {
    off_t size;
};

class AnOddMemoryFile : public testing::TestWithParam<OddFileCase> {
  protected:
    TempFolder data;
};

// A VirtualChip.bin of another size is not read: the chip starts fresh, says so once, and the
// file stays as it is until the first memory write replaces it.
TEST_P(AnOddMemoryFile, IsNotReadAndStaysUntilTheFirstMemoryWrite) {
    const std::filesystem::path file = data / "VirtualChip.bin";
    {
        // Made with ftruncate: a gigabyte that takes no disk.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        // The 0x11 is neither the 255 of a fresh memory nor the 0 that `ftruncate` fills in, so a
        // chip that took over the file's content would not match `fresh` below.
        ASSERT_EQ(::write(fd, "\x11", 1), 1);
        ASSERT_EQ(::ftruncate(fd, GetParam().size), 0);
        ::close(fd);
    }
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    // The part of the notice that `say` and `chip` share; each puts its own name in front.
    // Comparing the whole of standard error with it also proves that it is said once.
    const QString said =
        QString::fromStdString(file.string()) + " holds " + QString::number(GetParam().size) +
        " bytes, not the chip's 256: the virtual chip starts with a fresh memory (every byte "
        "255), and its first memory write replaces the file\n";
    // The inode number reveals a file replaced by another of the same name, and the modification
    // time, down to the nanosecond, one that was rewritten in place.
    const auto unchanged = [&] {
        struct stat now {};
        return ::stat(file.c_str(), &now) == 0 && now.st_ino == before.st_ino &&
               now.st_size == before.st_size && now.st_mtim.tv_sec == before.st_mtim.tv_sec &&
               now.st_mtim.tv_nsec == before.st_mtim.tv_nsec;
    };

    const Finished say =
        Tellomat(data, {"say", "\\IY", "--port", "virtual", "--no-sound", "--no-prefix"});
    EXPECT_EQ(say.exitCode, 0) << say.err.toStdString();
    EXPECT_EQ(say.err, "tellomat say: " + said);
    EXPECT_TRUE(unchanged()) << "playing stores nothing";

    ChipRun chip(data, {"--no-sound"});
    TerminalClient client(chip.Device());
    ASSERT_TRUE(client.SetLine(B19200, false));
    // Asks for a stored phrase, which reads the chip's memory without changing it, so the file
    // must still be untouched afterwards.
    ASSERT_TRUE(client.Write({static_cast<char>(PlayCode), 0}));
    chip.WaitFor("PLAY 0");
    EXPECT_TRUE(unchanged());
    ASSERT_TRUE(client.Write(DetuneWrite(0x42)));
    chip.WaitFor("memory 235 <- 42");
    const Finished run = chip.End(SIGTERM);
    EXPECT_EQ(run.exitCode, 143);
    EXPECT_EQ(run.err, "tellomat chip: " + said);
    const QString out = QString::fromLocal8Bit(run.out);
    EXPECT_FALSE(out.contains("stored phrase 0: plays")) << "a fresh memory holds no phrase";
    std::string fresh(ChipMemorySize, '\xff');
    fresh[DetuneOffset] = 0x42;
    EXPECT_EQ(data.Read("VirtualChip.bin"), fresh);

    // Neither run read the file into memory.
    rusage children{};
    // For children, `ru_maxrss` is the peak of the largest one waited for, not a sum, so both runs
    // must have ended before this call. On Linux it counts kilobytes: 512 * 1024 is half a
    // gigabyte, well below the sparse file's full size.
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &children), 0);
    EXPECT_LT(children.ru_maxrss, 512 * 1024) << "kilobytes at the peak";
}

// The gigabyte would show in the memory use if it were read; 257 is the nearest size above the
// chip's 256 and shows that the size must match exactly.
const OddFileCase OddFileCases[] = {
    {{"a sparse gigabyte"}, off_t{1} << 30},
    {{"one byte too many"}, 257},
};

INSTANTIATE_TEST_SUITE_P(Sizes, AnOddMemoryFile, testing::ValuesIn(OddFileCases),
                         CaseName<OddFileCase>);

// A phrase that flow control holds at the line for good: WAIT, then more than the chip's
// buffer takes. `say` returns once it has handed it all over, the rest still at the
// terminal; each later client is a program of its own, as a script runs them.
struct HeldLineCase : NamedCase {
    std::vector<QStringList> later; // what new clients send next, one after the other
    QStringList heardAfter;         // what the chip then shows, in this order
};

class ChipHeldByFlowControl : public testing::TestWithParam<HeldLineCase> {
  protected:
    TempFolder data;
};

TEST_P(ChipHeldByFlowControl, LaterClientsAreStillHeard) {
    ChipRun chip(data, {"--no-sound"});
    const QString device = QString::fromStdString(chip.Device());
    ASSERT_TRUE(device.startsWith("/dev/")) << device.toStdString();
    chip.WaitFor("line: 9600 baud, no flow control");
    // WAIT comes first and is followed by 200 sounds, so the chip stops taking more while most of
    // the phrase is still on its way.
    QString held = "\\WAIT";
    for (int i = 0; i < 200; ++i)
        held += " \\IY";
    const Finished said =
        Tellomat(data, {"say", held, "--flow", "--port", device, "--baud", "9600"});
    ASSERT_EQ(said.exitCode, 0) << said.err.toStdString();

    // Each client must end with 0 before the next one starts, so the order in the table is the
    // order in which the chip is addressed.
    for (const QStringList& later : GetParam().later) {
        const Finished run = Tellomat(data, later + QStringList{"--port", device});
        ASSERT_EQ(run.exitCode, 0)
            << later.join(' ').toStdString() << ": " << run.err.toStdString();
    }
    // The result is dropped because the order is checked on the complete output below. These waits
    // just give the chip time to get that far before the signal.
    for (const QString& heard : GetParam().heardAfter)
        (void)chip.WaitFor(heard, 10s);
    const Finished run = chip.End(SIGTERM);
    EXPECT_EQ(run.exitCode, 143);
    const QString out = QString::fromLocal8Bit(run.out);
    // The search begins at the WAIT, so the `line: 9600 baud, no flow control` printed at the
    // start does not count; the chip has to print it again.
    qsizetype at = out.indexOf("  WAIT (16) wait\n");
    ASSERT_GE(at, 0) << out.toStdString();
    for (const QString& heard : GetParam().heardAfter) {
        const qsizetype found = out.indexOf(heard, at);
        ASSERT_GE(found, 0) << heard.toStdString() << " after the WAIT in\n"
                            << out.mid(at).toStdString();
        // Moving past each find makes the texts follow one another without overlapping. Whatever
        // lies between them is skipped, which is how the table leaves out the byte counts in
        // `buffer overrun: `.
        at = found + heard.size();
    }
}

const HeldLineCase HeldLineCases[] = {
    {{"a stop discards what was held, then a phrase without flow control"},
     {{"stop"}, {"say", "\\HE \\EH", "--no-flow", "--no-prefix"}},
     {" bytes discarded by the sender\n", "  stop: buffer emptied, playing stopped\n",
      "  plays HE (183)", "  plays EH (131)"}},
    {{"a phrase without flow control is heard behind what was held"},
     {{"say", "\\HE", "--no-flow", "--no-prefix"}},
     // Taken again without flow control, while the WAIT still holds the buffer full.
     {"  line: 9600 baud, no flow control\n", "  buffer overrun: ", " bytes lost (IY x",
      ", HE)\n"}},
};

INSTANTIATE_TEST_SUITE_P(Table, ChipHeldByFlowControl, testing::ValuesIn(HeldLineCases),
                         CaseName<HeldLineCase>);

// The chip that is heard loads the sound module, the one built beside the program, and Qt
// Multimedia with it; with --no-sound it loads neither.
// What `tellomat chip` prints of another program's commands and codes is, line for line after
// the time, what the monitor lists of them.
TEST(ChipOutput, ReadsAsTheMonitorsLinesOfTheSameStream) {
    TempFolder data;
    ChipRun chip(data, {"--baud", "19200", "--no-sound"});
    TerminalClient client(chip.Device());
    ASSERT_TRUE(client.IsOpen());
    ASSERT_TRUE(client.SetLine(B19200, false));
    const std::vector<std::string> parts = MixedStream();
    // The commands, the first of which set the memory, and one sound, which plays at once.
    ASSERT_TRUE(client.Write(parts[0] + parts[1]));
    // Serves twice: as the text to wait for in the chip's output, and as the place where the
    // monitor's longer list is cut off.
    const std::string lastLine = "\\07J 9  broken command";
    chip.WaitFor(QString::fromStdString(lastLine));
    const Finished run = chip.End(SIGTERM);
    EXPECT_EQ(run.err, "");

    const QRegularExpression time("^ +\\d+\\.\\d{3} s  ");
    // Makes both listings comparable. Lines without a time, such as the device name, are dropped;
    // the time is cut from the rest, so `  0.120 s  22 55  PITCH 55` becomes `22 55  PITCH 55`;
    // and reports on the line's settings are left out.
    const auto withoutTimes = [&](const QString& text) {
        QStringList lines;
        for (QString line : text.split('\n', Qt::SkipEmptyParts)) {
            if (!line.contains(time))
                continue;
            line.remove(time);
            if (!line.startsWith("line: "))
                lines.push_back(line);
        }
        return lines;
    };
    const std::string notes(MixedStreamWithoutFlowControl);
    const QStringList expected = withoutTimes(
        QString::fromStdString(notes.substr(0, notes.find(lastLine) + lastLine.size())));
    // Guards the comparison below: two empty lists would be equal too.
    ASSERT_GT(expected.size(), 60);
    EXPECT_EQ(withoutTimes(QString::fromLocal8Bit(run.out)).join('\n').toStdString(),
              expected.join('\n').toStdString());
}

TEST(ChipSound, TheHeardChipLoadsTheSoundModuleAndTheSilentOneDoesNot) {
    for (const bool noSound : {false, true}) {
        SCOPED_TRACE(noSound ? "--no-sound" : "sound on");
        TempFolder data;
        ChipRun chip(data, noSound ? QStringList{"--no-sound"} : QStringList{});
        // Once the device name is printed the chip is past its start, so its libraries can be
        // looked up.
        ASSERT_TRUE(chip.Device().starts_with("/dev/"));
        // Linux lists here the files mapped into a process, shared libraries among them. The list
        // exists just while the process runs, so it is read before `End`.
        QFile maps(QStringLiteral("/proc/%1/maps").arg(chip.Pid()));
        ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
        const QString mapped = QString::fromLocal8Bit(maps.readAll());
        // Comparing with `!noSound` covers both passes: the module must be mapped when sound is on
        // and absent when it is off. The same goes for PulseAudio's client library below.
        EXPECT_EQ(mapped.contains(QStringLiteral(TELLOMAT_SOUND_OUTPUT_MODULE_FILE)), !noSound);
        EXPECT_EQ(mapped.contains(QStringLiteral("libpulse.so")), !noSound);
        EXPECT_EQ(chip.End(SIGTERM).exitCode, 143);
    }
}

} // namespace
