#include "dictionary/DictionaryFile.h"
#include "dictionary/EncodeSayData.h"
#include "eeprom/EepromImage.h"
#include "eeprom/EepromSettings.h"
#include "eeprom/EventConfiguration.h"
#include "link/ScpStrings.h"
#include "phrase/VoiceSettings.h"
#include "platform/QtSerialPort.h"
#include "platform/SettingsFile.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/support/TempFolder.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The program started as a script starts it: no display, the data folder given.
std::unique_ptr<QProcess> StartTellomat(const TempFolder& data, QStringList arguments,
                                        const QStringList& runAs = {},
                                        const QByteArray& input = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    arguments.prepend(QString::fromStdString(data.Path().string()));
    arguments.prepend("--data-dir");
    if (runAs.isEmpty()) {
        process->start(QStringLiteral(TELLOMAT_EXECUTABLE), arguments);
    } else {
        arguments.prepend(QStringLiteral(TELLOMAT_EXECUTABLE));
        process->start(runAs.front(), runAs.mid(1) + arguments);
    }
    process->write(input);
    process->closeWriteChannel();
    return process;
}

struct Finished {
    int exitCode;
    QByteArray out;
    QString err;
};

Finished WaitForEnd(QProcess& process) {
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

Finished Tellomat(const TempFolder& data, const QStringList& arguments,
                  const QStringList& runAs = {}) {
    return WaitForEnd(*StartTellomat(data, arguments, runAs));
}

std::string DefaultPrefix() {
    return VoiceControlPrefix(VoiceSettings[Volume].defaultValue, VoiceSettings[Speed].defaultValue,
                              VoiceSettings[Pitch].defaultValue, VoiceSettings[Bend].defaultValue);
}

class SendingSubcommands : public testing::Test {
  protected:
    SendingSubcommands() {
        // Flow control stays off, so that the pseudo-terminal's lines do not hold the send.
        data.Write("Tellomat.ini", "[Serial]\nPort=" + pty.SlaveName() + "\nFlowControl=0\n");
    }
    // The bytes at the far end once the program has ended: everything it sent has arrived
    // when it returns, the reader may only not have taken it yet.
    std::string BytesOnceSettled(std::size_t expected) {
        (void)pty.WaitForBytes(expected, std::chrono::seconds(10));
        PseudoTerminal::RunEventsFor(std::chrono::milliseconds(100));
        return pty.Bytes();
    }
    PseudoTerminal pty;
    TempFolder data;
};

std::string StoredImage(const TempFolder& data) {
    const SettingsFile settings(data.Path() / "Tellomat.ini");
    return GetEEPROMPhraseString(LoadEepromPhrases(settings),
                                 DictionaryFile(data.Path() / "Tellomat.Dic"));
}

TEST_F(SendingSubcommands, StopAndTestSendTheWindowsStringsToTheStoredPort) {
    Finished run = Tellomat(data, {"stop"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(BytesOnceSettled(6), std::string("\\0RX\x1f\x00", 6));
    EXPECT_EQ(pty.Bytes(), StopAndResetString());

    pty.Clear();
    run = Tellomat(data, {"test"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(BytesOnceSettled(TestString().size()), TestString());
}

TEST_F(SendingSubcommands, PortAndBaudOptionsOverrideTheStoredOnes) {
    data.Write("Tellomat.ini", "[Serial]\nPort=/dev/no-such-port\nBaudRate=9600\n");
    const Finished run = Tellomat(
        data, {"test", "--port", QString::fromStdString(pty.SlaveName()), "--baud", "2400"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(BytesOnceSettled(TestString().size()), TestString());
}

TEST_F(SendingSubcommands, SayWritesThePhraseWithTheVoicePrefixAsAsked) {
    const std::string codes = "\x80\x83";
    Finished run = Tellomat(data, {"say", "\\IY \\EH"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(BytesOnceSettled(DefaultPrefix().size() + 2), DefaultPrefix() + codes);

    pty.Clear();
    run = Tellomat(data, {"say", "\\IY \\EH", "--volume", "127", "--speed", "0", "--pitch", "255",
                          "--bend", "15"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(BytesOnceSettled(10), std::string("\x14\x7f\x15\x00\x16\xff\x17\x0f", 8) + codes);

    pty.Clear();
    run = Tellomat(data, {"say", "\\IY \\EH", "--no-prefix"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(BytesOnceSettled(2), codes);
}

TEST_F(SendingSubcommands, SayReadsItsTextFromAPipe) {
    const Finished run =
        WaitForEnd(*StartTellomat(data, {"say", "-", "--no-prefix"}, {}, "\\EH \\IY\n"));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(BytesOnceSettled(2), "\x83\x80");
}

TEST_F(SendingSubcommands, ALongPhraseWithoutFlowControlGoesOutOnlyWithYes) {
    const QString phrase = QString("\\IY ").repeated(70);
    Finished run = Tellomat(data, {"say", phrase, "--no-flow"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("longer than 64 codes")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("--yes")) << run.err.toStdString();
    PseudoTerminal::RunEventsFor(std::chrono::milliseconds(200));
    EXPECT_EQ(pty.Count(), 0U);

    run = Tellomat(data, {"say", phrase, "--no-flow", "--yes"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(BytesOnceSettled(DefaultPrefix().size() + 70),
              DefaultPrefix() + std::string(70, '\x80'));
}

TEST_F(SendingSubcommands, EepromWriteSendsTheStoredImage) {
    ASSERT_EQ(Tellomat(data, {"eeprom", "set", "0", "\\IY \\EH"}).exitCode, 0);
    ASSERT_EQ(Tellomat(data, {"eeprom", "set", "5", "\\OWWW"}).exitCode, 0);
    const std::string expected = EepromPhraseImageWrite(StoredImage(data));
    ASSERT_GT(StoredImage(data).size(), 3U);
    const Finished run = Tellomat(data, {"eeprom", "write"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(BytesOnceSettled(expected.size()), expected);
    EXPECT_TRUE(expected.ends_with("\\0VX"));
}

TEST_F(SendingSubcommands, AnImageTooLargeIsRefusedAndNothingIsSent) {
    for (int phrase = 0; phrase < PhraseCount; ++phrase)
        ASSERT_EQ(Tellomat(data, {"eeprom", "set", QString::number(phrase),
                                  QString("\\IY ").repeated(16)})
                      .exitCode,
                  0);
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
    data.Write("Tellomat.ini", "[Serial]\nPort=" + pty.SlaveName() +
                                   "\nFlowControl=0\n[EEPROM]\nPlay3=1\nPhraseToPlay3=5\n");
    EventSettings settings = LoadEventSettings(SettingsFile(data.Path() / "Tellomat.ini"));
    for (const char* node : {"0", "5"}) {
        pty.Clear();
        settings.ScpNode = node;
        const std::string expected = EventConfigurationWrite(EncodeEventConfiguration(settings));
        QStringList arguments{"events", "write"};
        if (std::string(node) != "0")
            arguments += {"--node", node};
        const Finished run = Tellomat(data, arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(BytesOnceSettled(expected.size()), expected) << "node " << node;
        EXPECT_EQ(expected.size(), 244U);
    }
}

struct SendErrorCase {
    const char* what;
    QStringList arguments;
    int exitCode;
    const char* says;
};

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

const SendErrorCase SendErrorCases[] = {
    {"missing device", {"say", "\\IY", "--port", "/dev/no-such-port"}, 1, "/dev/no-such-port"},
    {"missing numbered port", {"stop", "--port", "99"}, 1, "/dev/ttyS98"},
    {"text naming no port", {"test", "--port", "abc"}, 1, "names no serial port"},
    {"a plain file is no port", {"stop", "--port", "/etc/hostname"}, 1, "/etc/hostname"},
    {"bad baud", {"stop", "--baud", "fast"}, 2, "--baud takes a line rate"},
    {"both flow options", {"say", "\\IY", "--flow", "--no-flow"}, 2, "cannot both be given"},
    {"node out of range", {"events", "write", "--node", "8"}, 2, "--node takes a whole number"},
    {"stray argument", {"stop", "now"}, 2, "takes no arguments"},
    {"unknown option", {"test", "--frob"}, 2, "unknown option --frob"},
    {"voice out of range", {"say", "\\IY", "--bend", "16"}, 2, "from 0 to 15"},
    {"port with show", {"eeprom", "show", "--port", "1"}, 2, "write alone"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SendingErrors, testing::ValuesIn(SendErrorCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST_F(SendingSubcommands, APortWithoutPermissionNamesTheDeviceAndTheFix) {
    // Root opens any device: the program then runs as an unprivileged user.
    ASSERT_EQ(::chmod(pty.SlaveName().c_str(), 0), 0);
    ASSERT_EQ(::chmod(data.Path().c_str(), 0755), 0);
    const QStringList runAs = ::geteuid() == 0 ? QStringList{"setpriv", "--reuid=nobody",
                                                             "--regid=nogroup", "--clear-groups"}
                                               : QStringList{};
    const Finished run = Tellomat(data, {"stop"}, runAs);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QString device = QString::fromStdString(pty.SlaveName());
    EXPECT_TRUE(run.err.contains("No permission to open " + device)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("start Tellomat as root") || run.err.contains("usermod -aG"))
        << run.err.toStdString();
    EXPECT_EQ(pty.Count(), 0U);
}

TEST_F(SendingSubcommands, APortInUseNamesTheDeviceAndTheFix) {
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
    ASSERT_TRUE(pty.WaitForBytes(40));
    ::kill(static_cast<pid_t>(process->processId()), GetParam().signalNumber);
    const Finished run = WaitForEnd(*process);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err.toStdString();
    ASSERT_TRUE(PseudoTerminal::WaitUntil(
        [&] { return pty.Bytes().ends_with(StopAndResetString()); }, std::chrono::seconds(10)))
        << pty.Bytes().size();
    const std::string bytes = pty.Bytes();
    const std::string spoken = bytes.substr(0, bytes.size() - StopAndResetString().size());
    EXPECT_LT(spoken.size(), phrase.size()) << "the send stopped early";
    EXPECT_TRUE(phrase.starts_with(spoken)) << "nothing but the phrase's start went before";
}

TEST_P(SignalDuringSend, StopsTheEepromWriteAfterAWholeCommand) {
    for (int phrase = 0; phrase < PhraseCount; ++phrase)
        ASSERT_EQ(Tellomat(data, {"eeprom", "set", QString::number(phrase),
                                  QString("\\IY ").repeated(12)})
                      .exitCode,
                  0);
    const std::string image = StoredImage(data);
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
    EXPECT_TRUE(written.ends_with('N')) << "the last memory write went out whole";
}

const SignalCase SignalCases[] = {
    {"Ctrl_C", SIGINT, 130},
    {"SIGTERM", SIGTERM, 143},
};

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringSend, testing::ValuesIn(SignalCases),
                         [](const auto& info) { return std::string(info.param.what); });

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

    run = Tellomat(data, {"say", phrase, "--no-flow"});
    EXPECT_EQ(run.exitCode, 1) << "without flow control it asks, and nobody said --yes";
    EXPECT_TRUE(run.err.contains("Flow Control is currently disabled")) << run.err.toStdString();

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
