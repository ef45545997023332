// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipfacts/ChipMemoryMap.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/EncodeSayData.h"
#include "eeprom/EepromImage.h"
#include "eeprom/EepromSettings.h"
#include "eeprom/EventConfiguration.h"
#include "files/SettingsFile.h"
#include "link/ScpStrings.h"
#include "phrase/VoiceSettings.h"
#include "serial/QtSerialPort.h"
#include "tests/app/TellomatProcess.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The bytes a say sends ahead of its codes when no voice option is given. They are built from the
// same defaults table and encoder as the program's own headers offer, so a changed default does
// not break these tests. The prefix is eight bytes long: a control byte and a value for each of
// volume, speed, pitch and bend.
std::string DefaultPrefix() {
    using enum VoiceSettingIndex;
    return VoiceControlPrefix(
        VoiceSettingOf(Volume).defaultValue, VoiceSettingOf(Speed).defaultValue,
        VoiceSettingOf(Pitch).defaultValue, VoiceSettingOf(Bend).defaultValue);
}

// Each test runs the real program as a child against a pseudo-terminal that stands for the serial
// port. The stored settings name its slave side, so a subcommand without --port sends there, and
// the test reads the far end through pty. The child and the test share nothing but that line and
// the data folder.
class SendingSubcommands : public testing::Test {
  protected:
    // Both members are constructed before this body runs, so the slave's name is known when the
    // settings are written.
    SendingSubcommands() {
        // Flow control stays off, so that the pseudo-terminal's lines do not hold the send.
        data.Write("Tellomat.ini", "[Serial]\nPort=" + pty.SlaveName() + "\nFlowControl=0\n");
    }
    // The bytes at the far end once the program has ended: everything it sent has arrived
    // when it returns, the reader may only not have taken it yet.
    std::string BytesOnceSettled(std::size_t expected) {
        (void)pty.WaitForBytes(expected, std::chrono::seconds(10));
        // The extra wait gives surplus bytes time to show up. Returning as soon as the expected
        // count is reached would let a send that goes on too long pass the comparison. The result
        // of the wait before it is dropped, since a shortfall shows in that comparison too.
        PseudoTerminal::RunEventsFor(std::chrono::milliseconds(100));
        return pty.Bytes();
    }
    PseudoTerminal pty;
    TempFolder data;
};

// Encodes in the test's own process what the child has stored in the data folder, from the same
// settings and dictionary files. Call it after the "eeprom set" runs it is to reflect, because it
// reads the files anew at each call.
std::string StoredImage(const TempFolder& data) {
    const SettingsFile settings(data.Path() / "Tellomat.ini");
    return GetEEPROMPhraseString(LoadEepromPhrases(settings),
                                 DictionaryFile(data.Path() / "Tellomat.Dic"));
}

TEST_F(SendingSubcommands, StopAndTestSendTheWindowsStringsToTheStoredPort) {
    Finished run = Tellomat(data, {"stop"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "");
    // The length is given because the string ends in a zero byte, which a plain literal would
    // lose. The six bytes are a backslash, the digit 0, R, X, 0x1f and 0x00.
    EXPECT_EQ(BytesOnceSettled(6), std::string("\\0RX\x1f\x00", 6));
    EXPECT_EQ(pty.Bytes(), StopAndResetString());

    // The far end gathers bytes across runs, so it is emptied before the next send is compared
    // from its first byte.
    pty.Clear();
    run = Tellomat(data, {"test"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(BytesOnceSettled(TestString().size()), TestString());
}

TEST_F(SendingSubcommands, PortAndBaudOptionsOverrideTheStoredOnes) {
    // The stored port cannot be opened, so the run can succeed only if --port takes precedence
    // over it.
    data.Write("Tellomat.ini", "[Serial]\nPort=/dev/no-such-port\nBaudRate=9600\n");
    const Finished run = Tellomat(
        data, {"test", "--port", QString::fromStdString(pty.SlaveName()), "--baud", "2400"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(BytesOnceSettled(TestString().size()), TestString());
}

TEST_F(SendingSubcommands, SayWritesThePhraseWithTheVoicePrefixAsAsked) {
    // One byte for each phoneme: \IY is 0x80 and \EH is 0x83. The pipe test below sends them the
    // other way round and expects 0x83 0x80.
    const std::string codes = "\x80\x83";
    Finished run = Tellomat(data, {"say", "\\IY \\EH"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(BytesOnceSettled(DefaultPrefix().size() + 2), DefaultPrefix() + codes);

    pty.Clear();
    // The values sit at the ends of their ranges, so a byte that was clipped, signed or taken for
    // a terminator would show: 127 becomes 0x7f, 0 becomes 0x00, 255 becomes 0xff and 15 becomes
    // 0x0f.
    run = Tellomat(data, {"say", "\\IY \\EH", "--volume", "127", "--speed", "0", "--pitch", "255",
                          "--bend", "15"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The length 8 keeps the zero byte of the speed inside the string. With the two codes that
    // makes the ten bytes waited for.
    EXPECT_EQ(BytesOnceSettled(10), std::string("\x14\x7f\x15\x00\x16\xff\x17\x0f", 8) + codes);

    pty.Clear();
    run = Tellomat(data, {"say", "\\IY \\EH", "--no-prefix"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(BytesOnceSettled(2), codes);
}

TEST_F(SendingSubcommands, SayReadsItsTextFromAPipe) {
    // The lone "-" makes say take its phrase from standard input. The newline that ends the piped
    // text must add no code, so two bytes are expected.
    const Finished run =
        WaitForEnd(*StartTellomat(data, {"say", "-", "--no-prefix"}, {}, "\\EH \\IY\n"));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(BytesOnceSettled(2), "\x83\x80");
}

TEST_F(SendingSubcommands, ALongPhraseWithoutFlowControlGoesOutOnlyWithYes) {
    // Seventy phonemes give seventy codes, which is past the 64 at which the program wants --yes
    // when flow control is off.
    const QString phrase = QString("\\IY ").repeated(70);
    Finished run = Tellomat(data, {"say", phrase, "--no-flow"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("64 codes or more")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("--yes")) << run.err.toStdString();
    // That nothing was sent can be claimed only after a pause in which stray bytes could have
    // arrived.
    PseudoTerminal::RunEventsFor(std::chrono::milliseconds(200));
    EXPECT_EQ(pty.Count(), 0U);

    run = Tellomat(data, {"say", phrase, "--no-flow", "--yes"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The same phrase now goes out in full: eight prefix bytes and 70 codes, 78 in all.
    EXPECT_EQ(BytesOnceSettled(DefaultPrefix().size() + 70),
              DefaultPrefix() + std::string(70, '\x80'));
}

TEST_F(SendingSubcommands, EepromWriteSendsTheStoredImage) {
    ASSERT_EQ(Tellomat(data, {"eeprom", "set", "0", "\\IY \\EH"}).exitCode, 0);
    ASSERT_EQ(Tellomat(data, {"eeprom", "set", "5", "\\OWWW"}).exitCode, 0);
    // The expected bytes are worked out before the write, from the phrases the two runs above have
    // stored.
    const std::string expected = EepromPhraseImageWrite(StoredImage(data));
    // A guard on the test itself. Both sides of the comparison come from the same stored phrases,
    // so an image with next to nothing in it would match as well.
    ASSERT_GT(StoredImage(data).size(), 3U);
    const Finished run = Tellomat(data, {"eeprom", "write"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(BytesOnceSettled(expected.size()), expected);
    // Checks the ending against a literal, apart from the helper that built the expected string.
    EXPECT_TRUE(expected.ends_with("\\0VX"));
}

TEST_F(SendingSubcommands, AnImageTooLargeIsRefusedAndNothingIsSent) {
    // Setting the phrases succeeds even though together they outgrow the chip. The size is judged
    // when the image is to be written, not when a phrase is stored.
    for (int phrase = 0; phrase < PhraseCount; ++phrase)
        ASSERT_EQ(Tellomat(data, {"eeprom", "set", QString::number(phrase),
                                  QString("\\IY ").repeated(16)})
                      .exitCode,
                  0);
    // Makes sure that the image really is over the limit, so that the refusal below has the cause
    // the test means.
    ASSERT_GT(StoredImage(data).size(), MaximumImageSize);
    const Finished run = Tellomat(data, {"eeprom", "write"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("EEPROM Phrases too large.\nReduce and try again."))
        << run.err.toStdString();
    EXPECT_EQ(run.out, "");
    PseudoTerminal::RunEventsFor(std::chrono::milliseconds(200));
    EXPECT_EQ(pty.Count(), 0U);
}

TEST_F(SendingSubcommands, EventsWriteSendsTheStoredConfigurationOnTheNodeGiven) {
    // The serial lines are repeated because this text takes the place of the settings the fixture
    // wrote.
    data.Write("Tellomat.ini", "[Serial]\nPort=" + pty.SlaveName() +
                                   "\nFlowControl=0\n[EEPROM]\nPlay3=1\nPhraseToPlay3=5\n");
    EventSettings settings = LoadEventSettings(SettingsFile(data.Path() / "Tellomat.ini"));
    for (const char* node : {"0", "5"}) {
        pty.Clear();
        // The stored settings stay as they are and just the expected node changes, so the second
        // round shows that --node alone decides it.
        settings.ScpNode = node;
        const std::string expected = EventConfigurationWrite(EncodeEventConfiguration(settings));
        QStringList arguments{"events", "write"};
        // Node 0 is run without the option, which shows that it is the node used when none is
        // given. The std::string makes this a comparison of text; two const char* would be
        // compared by address.
        if (std::string(node) != "0")
            arguments += {"--node", node};
        const Finished run = Tellomat(data, arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(BytesOnceSettled(expected.size()), expected) << "node " << node;
        // A fixed length, independent of the encoder that both the test and the program use.
        EXPECT_EQ(expected.size(), 244U);
    }
}

// A command line that must fail. The name in what becomes the test's name, and says is a piece of
// the message looked for on standard error.
struct SendErrorCase {
    const char* what;
    QStringList arguments;
    int exitCode;
    const char* says;
};

// Adds the parameter to the fixture, so the failing command lines run with a working port stored.
// Anything sent by mistake would therefore reach pty and be counted.
class SendingErrors : public SendingSubcommands,
                      public testing::WithParamInterface<SendErrorCase> {};

TEST_P(SendingErrors, AreToldOnStandardErrorAndSendNothing) {
    const Finished run = Tellomat(data, GetParam().arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(GetParam().says)) << run.err.toStdString();
    EXPECT_EQ(run.out, "");
    PseudoTerminal::RunEventsFor(std::chrono::milliseconds(100));
    EXPECT_EQ(pty.Count(), 0U);
}

// Exit code 1 goes with a port that cannot be used, 2 with a command line that is refused as
// written. Numbered ports count from 1 while the devices count from 0, so --port 99 is told as
// /dev/ttyS98.
const SendErrorCase SendErrorCases[] = {
    {"missing device", {"say", "\\IY", "--port", "/dev/no-such-port"}, 1, "/dev/no-such-port"},
    {"missing numbered port", {"stop", "--port", "99"}, 1, "/dev/ttyS98"},
    {"text naming no port", {"test", "--port", "abc"}, 1, "names no serial port"},
    {"a plain file is no port", {"stop", "--port", "/etc/hostname"}, 1, "/etc/hostname"},
    {"bad baud", {"stop", "--baud", "fast"}, 2, "--baud takes one of the rates"},
    {"both flow options", {"say", "\\IY", "--flow", "--no-flow"}, 2, "cannot both be given"},
    {"node out of range", {"events", "write", "--node", "8"}, 2, "--node takes a whole number"},
    {"stray argument", {"stop", "now"}, 2, "takes no arguments"},
    {"unknown option", {"test", "--frob"}, 2, "unknown option --frob"},
    {"voice out of range", {"say", "\\IY", "--bend", "16"}, 2, "from 0 to 15"},
    {"port with show", {"eeprom", "show", "--port", "1"}, 2, "write alone"},
    {"chip at a rate the terminal lacks", {"chip", "--baud", "1000"}, 2, "--baud takes one of"},
    {"chip with an argument", {"chip", "now"}, 2, "takes no arguments"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SendingErrors, testing::ValuesIn(SendErrorCases),
                         [](const auto& info) {
                             std::string name;
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "bad baud" becomes "bad_baud". Names must also stay
                             // distinct after this change: two cases that differ in punctuation
                             // alone would collide. The cast is needed because std::isalnum is
                             // undefined for negative values.
                             for (const char* c = info.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST_F(SendingSubcommands, APortWithoutPermissionNamesTheDeviceAndTheFix) {
    // Root opens any device: the program then runs as an unprivileged user.
    ASSERT_EQ(::chmod(pty.SlaveName().c_str(), 0), 0);
    // The unprivileged user must still get into the data folder to read the settings that name the
    // port.
    ASSERT_EQ(::chmod(data.Path().c_str(), 0755), 0);
    // Permission bits do not hold root back, so a test run as root drops to another user through
    // setpriv. Otherwise the list is empty and the program is started directly.
    const QStringList runAs = ::geteuid() == 0 ? QStringList{"setpriv", "--reuid=nobody",
                                                             "--regid=nogroup", "--clear-groups"}
                                               : QStringList{};
    const Finished run = Tellomat(data, {"stop"}, runAs);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QString device = QString::fromStdString(pty.SlaveName());
    EXPECT_TRUE(run.err.contains("No permission to open " + device)) << run.err.toStdString();
    // Either piece of advice will do, since which one is given can depend on the machine the test
    // runs on.
    EXPECT_TRUE(run.err.contains("start Tellomat as root") || run.err.contains("usermod -aG"))
        << run.err.toStdString();
    EXPECT_EQ(pty.Count(), 0U);
}

TEST_F(SendingSubcommands, APortInUseNamesTheDeviceAndTheFix) {
    // Holds the port open in the test's own process until the test ends, so it is taken for the
    // whole life of the child.
    QtSerialPort holder;
    ASSERT_TRUE(holder.SetPort(pty.SlaveName()));
    ASSERT_TRUE(holder.SetSettings("9600,n,8,1"));
    ASSERT_TRUE(holder.Open());
    const Finished run = Tellomat(data, {"test"});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(
        run.err.contains(QString::fromStdString(pty.SlaveName()) + " is in use by another program"))
        << run.err.toStdString();
}

// A send long enough to show its progress: 258 characters at 1200 baud take over two seconds.
const QStringList LongSend{"say",  QString("\\IY ").repeated(250), "--baud", "1200", "--no-flow",
                           "--yes"};

TEST_F(SendingSubcommands, ALongSendShowsItsProgressOnATerminal) {
    // A second pseudo-terminal, apart from the one that stands for the serial port, so that what
    // the user sees and what the chip is sent can be checked separately.
    PseudoTerminal terminal;
    auto process =
        StartTellomat(data, LongSend, {}, {}, QString::fromStdString(terminal.SlaveName()));
    const Finished run = WaitForEnd(*process);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(BytesOnceSettled(258), DefaultPrefix() + std::string(250, '\x80'));
    PseudoTerminal::RunEventsFor(std::chrono::milliseconds(100));
    const std::string shown = terminal.Bytes();
    EXPECT_NE(shown.find("\r["), std::string::npos) << shown;
    // The total counts the prefix too: 8 bytes and 250 codes. The time after it starts with 0:0,
    // so less than ten seconds are left.
    EXPECT_NE(shown.find(" of 258 characters, 0:0"), std::string::npos) << shown;
    EXPECT_NE(shown.find(" left"), std::string::npos) << shown;
    // Wiped at the end: the last line drawn is blanked and the cursor is back at its start.
    const std::size_t lastDrawn = shown.rfind("\r[");
    ASSERT_NE(lastDrawn, std::string::npos);
    // The search starts one past the return that began the last drawn line, and so finds the one
    // that starts the wipe.
    const std::size_t wipe = shown.find('\r', lastDrawn + 1);
    ASSERT_NE(wipe, std::string::npos);
    // From there to the end come a return, blanks and a return. The two returns are taken off the
    // length to get the blanks: a tail of 42 bytes must hold 40 spaces.
    EXPECT_EQ(shown.substr(wipe), "\r" + std::string(shown.size() - wipe - 2, ' ') + "\r");
    // The right side is the width of the line up to " left", without its leading return. For
    // "\r[##] 0:01 left", " left" is found at 10, so at least 10 - 0 - 1 = 9 blanks are needed.
    EXPECT_GE(shown.size() - wipe - 2, shown.find(" left", lastDrawn) - lastDrawn - 1)
        << "the whole line is blanked";
}

TEST_F(SendingSubcommands, ALongSendShowsNoProgressOnAPipe) {
    // The same send as above, but with standard error captured through a pipe, where redrawn lines
    // would only litter a log.
    const Finished run = Tellomat(data, LongSend);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(BytesOnceSettled(258), DefaultPrefix() + std::string(250, '\x80'));
}

TEST_F(SendingSubcommands, AShortSendShowsNoProgressOnATerminal) {
    PseudoTerminal terminal;
    auto process = StartTellomat(data, {"say", "\\IY \\EH"}, {}, {},
                                 QString::fromStdString(terminal.SlaveName()));
    const Finished run = WaitForEnd(*process);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(BytesOnceSettled(DefaultPrefix().size() + 2), DefaultPrefix() + "\x80\x83");
    PseudoTerminal::RunEventsFor(std::chrono::milliseconds(100));
    EXPECT_EQ(terminal.Bytes(), "");
}

// A signal and the exit code it must lead to, by the shell's custom of 128 plus the signal's
// number: SIGINT is 2 and gives 130, SIGTERM is 15 and gives 143.
struct SignalCase {
    const char* what;
    int signalNumber;
    int exitCode;
};

class SignalDuringSend : public SendingSubcommands,
                         public testing::WithParamInterface<SignalCase> {};

TEST_P(SignalDuringSend, StopsTheSayAfterWholeCodesAndSendsTheStop) {
    const std::string phrase = DefaultPrefix() + std::string(600, '\x80');
    auto process = StartTellomat(
        data, {"say", QString("\\IY ").repeated(600), "--baud", "2400", "--no-flow", "--yes"});
    // Forty bytes are past the prefix and far short of the 608 in the phrase, so the signal lands
    // in the middle of the send.
    ASSERT_TRUE(pty.WaitForBytes(40));
    ::kill(static_cast<pid_t>(process->processId()), GetParam().signalNumber);
    const Finished run = WaitForEnd(*process);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err.toStdString();
    // The stop string may reach the reader after the process has ended, so its arrival is waited
    // for rather than read off at once.
    ASSERT_TRUE(PseudoTerminal::WaitUntil(
        [&] { return pty.Bytes().ends_with(StopAndResetString()); }, std::chrono::seconds(10)))
        << pty.Bytes().size();
    const std::string bytes = pty.Bytes();
    const std::string spoken = bytes.substr(0, bytes.size() - StopAndResetString().size());
    EXPECT_LT(spoken.size(), phrase.size()) << "the send stopped early";
    // With the stop string cut off, what remains must be an unbroken start of the phrase. A lost,
    // repeated or foreign byte before the stop would fail here.
    EXPECT_TRUE(phrase.starts_with(spoken)) << "nothing but the phrase's start went before";
}

TEST_P(SignalDuringSend, StopsTheEepromWriteAfterAWholeCommand) {
    for (int phrase = 0; phrase < PhraseCount; ++phrase)
        ASSERT_EQ(Tellomat(data, {"eeprom", "set", QString::number(phrase),
                                  QString("\\IY ").repeated(12)})
                      .exitCode,
                  0);
    const std::string image = StoredImage(data);
    // Twelve phonemes a phrase keep the image within the limit, where sixteen go over it. An image
    // too large would be refused before a byte was sent, and there would be no write to interrupt.
    ASSERT_LE(image.size(), MaximumImageSize);
    const std::string write = EepromPhraseImageWrite(image);
    pty.Clear();
    auto process = StartTellomat(data, {"eeprom", "write", "--baud", "2400"});
    ASSERT_TRUE(pty.WaitForBytes(40));
    ::kill(static_cast<pid_t>(process->processId()), GetParam().signalNumber);
    const Finished run = WaitForEnd(*process);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err.toStdString();
    ASSERT_TRUE(PseudoTerminal::WaitUntil(
        [&] { return pty.Bytes().ends_with(StopAndResetString()); }, std::chrono::seconds(10)));
    const std::string bytes = pty.Bytes();
    const std::string written = bytes.substr(0, bytes.size() - StopAndResetString().size());
    EXPECT_LT(written.size(), write.size());
    EXPECT_TRUE(write.starts_with(written));
    // Each memory write command ends in N, so this ending shows that the program finished the
    // command in hand before it sent the stop.
    EXPECT_TRUE(written.ends_with('N')) << "the last memory write went out whole";
}

const SignalCase SignalCases[] = {
    {"Ctrl_C", SIGINT, 130},
    {"SIGTERM", SIGTERM, 143},
};

// These names go to GoogleTest unchanged, so a new case must already be spelled with letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringSend, testing::ValuesIn(SignalCases),
                         [](const auto& info) { return std::string(info.param.what); });

// Needs no pseudo-terminal: the tests choose the chip inside the program with the port name
// "virtual". Its memory file lands in this folder and so lasts from one run to the next within a
// test.
class OnTheVirtualChip : public testing::Test {
  protected:
    TempFolder data;
};

TEST_F(OnTheVirtualChip, SayReturnsWhenThePhraseHasPlayed) {
    const Finished run = Tellomat(data, {"say", QString("\\IY ").repeated(5), "--port", "virtual"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
}

TEST_F(OnTheVirtualChip, APhraseThatReachesWaitReturnsWhenTheChipWaits) {
    // The chip stops at \WAIT with \EH still to come. The program must take that as an end and
    // return with success and a note, not wait for a silence that would not come.
    const Finished run = Tellomat(data, {"say", "\\IY \\WAIT \\EH", "--port", "virtual"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("the chip waits (WAIT)")) << run.err.toStdString();
    EXPECT_EQ(run.out, "");
}

TEST_F(OnTheVirtualChip, TheStoredFlowControlLetsALongPhraseGoWithoutTheQuestion) {
    data.Write("Tellomat.ini", "[Serial]\nPort=virtual\nFlowControl=1\n");
    const QString phrase = QString("\\IY ").repeated(70);
    Finished run = Tellomat(data, {"say", phrase});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");

    // The option outranks the stored FlowControl=1, and the run further down shows the reverse,
    // with --flow over a stored 0.
    run = Tellomat(data, {"say", phrase, "--no-flow"});
    EXPECT_EQ(run.exitCode, 1) << "without flow control it asks, and nobody said --yes";
    EXPECT_TRUE(run.err.contains("flow control is off")) << run.err.toStdString();

    data.Write("Tellomat.ini", "[Serial]\nPort=virtual\nFlowControl=0\n");
    run = Tellomat(data, {"say", phrase, "--flow"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
}

TEST_F(OnTheVirtualChip, StopTestAndEventsWriteReachIt) {
    for (const QStringList& arguments :
         {QStringList{"stop"}, QStringList{"test"}, QStringList{"events", "write"}}) {
        const Finished run = Tellomat(data, arguments + QStringList{"--port", "virtual"});
        EXPECT_EQ(run.exitCode, 0) << arguments.join(' ').toStdString() << run.err.toStdString();
    }
}

} // namespace

namespace {

// The chip's whole memory with the image at its start. Bytes not yet written read 0xff. The
// replacement is byte for byte, so the size stays ChipMemorySize as long as the image fits.
std::string FreshMemoryWith(const std::string& image) {
    std::string memory(ChipMemorySize, '\xff');
    memory.replace(0, image.size(), image);
    return memory;
}

// Looks at the entry itself without opening it, since opening a FIFO can block until another
// process takes the other end. A missing path gives false.
bool IsFifo(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

TEST_F(OnTheVirtualChip, EepromWriteKeepsTheImageInTheChipsMemoryFile) {
    ASSERT_EQ(Tellomat(data, {"eeprom", "set", "0", "\\IY \\EH"}).exitCode, 0);
    ASSERT_EQ(Tellomat(data, {"eeprom", "set", "3", "\\OWWW"}).exitCode, 0);
    const std::string image = StoredImage(data);
    ASSERT_GT(image.size(), static_cast<std::size_t>(PhraseCount));
    Finished run = Tellomat(data, {"eeprom", "write", "--port", "virtual"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(data.Read("VirtualChip.bin"), FreshMemoryWith(image));

    // A later run's chip starts from it and writes over it only what it is sent.
    run = Tellomat(data, {"say", "\\PLAY \\0", "--port", "virtual"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(data.Read("VirtualChip.bin"), FreshMemoryWith(image));
    run = Tellomat(data, {"events", "write", "--port", "virtual"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const std::string memory = data.Read("VirtualChip.bin");
    // Asserted before the slices below, so that a file cut short ends the test here instead of
    // making substr throw.
    ASSERT_EQ(memory.size(), static_cast<std::size_t>(ChipMemorySize));
    EXPECT_EQ(memory.substr(0, image.size()), image) << "the phrases stay";
    const EventConfigurationBytes events =
        EncodeEventConfiguration(LoadEventSettings(SettingsFile(data.Path() / "Tellomat.ini")));
    // The folder holds no event settings, so these are the loader's defaults, encoded as the
    // program does it and looked for where the first input event belongs.
    EXPECT_EQ(memory.substr(static_cast<std::size_t>(InputEventOffset(0)), events.Events.size()),
              std::string(events.Events.begin(), events.Events.end()))
        << "the events are written beside them";
}

// A memory the virtual chip cannot keep (a FIFO where its file should be, which root cannot
// write through either) fails the send that stored it, so that a script does not go on as if
// the chip held it; the FIFO is neither read nor replaced.
TEST_F(OnTheVirtualChip, AMemoryThatCannotBeKeptFailsTheSendThatStoredIt) {
    // Put in place before the first run, so the chip finds the FIFO already where it would keep
    // its memory.
    ASSERT_EQ(::mkfifo((data / "VirtualChip.bin").c_str(), 0644), 0);
    for (const char* subcommand : {"eeprom", "events"}) {
        SCOPED_TRACE(subcommand);
        const Finished run = Tellomat(data, {subcommand, "write", "--port", "virtual"});
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("tellomat %1: the virtual chip's memory could "
                                                    "not be saved: ")
                                         .arg(subcommand) +
                                     QString::fromStdString((data / "VirtualChip.bin").string()) +
                                     ": it is not a regular file"))
            << run.err.toStdString();
        // The failure could be noticed both when the memory is stored and when the program ends;
        // the user must still read of it once.
        EXPECT_EQ(run.err.count("could not be saved"), 1) << "told once";
        EXPECT_TRUE(IsFifo(data / "VirtualChip.bin"));
    }
    // A send that stores nothing has nothing to keep.
    const Finished said = Tellomat(data, {"say", "\\IY", "--port", "virtual"});
    // The FIFO is still there, and the run succeeds all the same because a say changes nothing in
    // the chip's memory.
    EXPECT_EQ(said.exitCode, 0) << said.err.toStdString();
}

} // namespace
