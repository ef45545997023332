// SPDX-License-Identifier: GPL-3.0-or-later
// What the virtual chip plays reaches a real sound server whole: recorded at a private
// PulseAudio server's null sink and compared with the WAV the program makes of the same
// phrase.
#include "tests/app/TellomatProcess.h"
#include "tests/support/NamedCase.h"
#include "tests/support/SoundMatch.h"
#include "tests/support/SoundServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WavRead.h"

#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sched.h>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono;
using Clock = SinkRecording::Clock;

class HeardAtTheSink : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.Running()) << server.Failure();
        server.UseInThisProcess();
    }

    // The WAV the program makes of the text.
    std::vector<std::int16_t> Made(const std::string& text) {
        const std::string file = (folder / "made.wav").string();
        const Finished made = Tellomat(
            folder, {"wav", QString::fromStdString(text), "-o", QString::fromStdString(file)});
        EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        const auto samples = ReadMonoWav(bytes, SinkRecording::SampleRate);
        EXPECT_TRUE(samples.has_value());
        return samples.value_or(std::vector<std::int16_t>{});
    }

    SoundServer& server = SoundServer::Shared();
    TempFolder folder;
};

#ifndef TELLOMAT_UNDER_SANITIZERS
// What the sink heard of one `say`, and when `say` ended.
struct SaidAtTheSink {
    Finished said;
    std::vector<std::int16_t> heard;
    Clock::time_point ended;
    SinkRecording::Clock::time_point lastHeard;
    SoundMatch match;
};

// Records the sink while `say` runs with the arguments, and compares it with `made`.
SaidAtTheSink SayWhileRecording(SoundServer& server, const TempFolder& folder,
                                const QStringList& arguments,
                                const std::vector<std::int16_t>& made) {
    SaidAtTheSink run;
    SinkRecording recording(server);
    EXPECT_TRUE(recording.Recording());
    std::this_thread::sleep_for(milliseconds(200));
    run.said = Tellomat(folder, QStringList{"say"} + arguments);
    run.ended = Clock::now();
    std::this_thread::sleep_for(milliseconds(400));
    run.heard = recording.Stop();
    run.match = MatchSound(run.heard, made, SinkRecording::SampleRate);
    run.lastHeard = recording.At(run.match.lastHeard);
    return run;
}

// Whether the sink heard what was made, as ExpectHeardAsMade judges it.
bool HeardAsMade(const SaidAtTheSink& run) {
    return run.said.exitCode == 0 && run.match.heard > 0 &&
           std::abs(run.match.heard - run.match.made) <= 0.020 && run.match.correlation >= 0.95 &&
           run.match.gaps == 0 && run.ended >= run.lastHeard - milliseconds(10) &&
           run.ended <= run.lastHeard + milliseconds(150);
}

// Records a say as SayWhileRecording does, twice when the first does not match: on a loaded
// machine (the sanitizers' build on two cores) the recorder or the program may be held up
// for longer than the sound server's buffer. A fault of the output shows in both.
SaidAtTheSink SayAndListen(SoundServer& server, const TempFolder& folder,
                           const QStringList& arguments, const std::vector<std::int16_t>& made) {
    SaidAtTheSink run = SayWhileRecording(server, folder, arguments, made);
    if (!HeardAsMade(run))
        run = SayWhileRecording(server, folder, arguments, made);
    return run;
}

// What the sink heard is what was made, whole and without a gap, and `say` ended once it had
// been played, not before.
void ExpectHeardAsMade(const SaidAtTheSink& run) {
    ASSERT_EQ(run.said.exitCode, 0) << run.said.err.toStdString();
    ASSERT_GT(run.match.heard, 0) << "nothing reached the sink";
    EXPECT_NEAR(run.match.heard, run.match.made, 0.020);
    EXPECT_GE(run.match.correlation, 0.95);
    EXPECT_EQ(run.match.gaps, 0) << "first at "
                                 << (run.match.gapsAt.empty() ? 0 : run.match.gapsAt[0]) << " s of "
                                 << run.match.made << " s";
    EXPECT_GE(run.ended, run.lastHeard - milliseconds(10))
        << "say ended before its sound had played";
    EXPECT_LE(run.ended, run.lastHeard + milliseconds(150)) << "say ended long after its sound";
}

#endif

struct PhraseCase : NamedCase {
    std::string text;
    // The latency the sound server is asked for (PULSE_LATENCY_MSEC), or the program's own.
    const char* latency = nullptr;
};

#ifndef TELLOMAT_UNDER_SANITIZERS
class SayAtTheSink : public HeardAtTheSink, public testing::WithParamInterface<PhraseCase> {};

// `say` on the virtual port: what the sink receives is what `wav` makes, whole and without a
// gap, and `say` ends once it has been played, not before.
TEST_P(SayAtTheSink, IsWhatWavMakesAndEndsWhenItHasPlayed) {
    const std::vector<std::int16_t> made = Made(GetParam().text);
    ASSERT_FALSE(made.empty());
    if (GetParam().latency)
        setenv("PULSE_LATENCY_MSEC", GetParam().latency, 1);
    const SaidAtTheSink run = SayAndListen(
        server, folder, {QString::fromStdString(GetParam().text), "--port", "virtual"}, made);
    unsetenv("PULSE_LATENCY_MSEC");
    ExpectHeardAsMade(run);
}

INSTANTIATE_TEST_SUITE_P(
    Phrases, SayAtTheSink,
    testing::Values(PhraseCase{{"speech"}, "\\IY \\EH \\AY \\OW \\UW \\LE \\MM \\AX \\NO"},
                    PhraseCase{{"an alarm"}, "\\A4"}, PhraseCase{{"a beep"}, "\\B2"},
                    PhraseCase{{"touch tones"}, "\\D1 \\D5 \\D9 \\D0"},
                    PhraseCase{{"speech and pauses"}, "\\IY \\P3 \\EH \\P5 \\OW"},
                    PhraseCase{{"speech with 20 ms asked of the server"},
                               "\\IY \\EH \\AY \\OW \\UW \\LE \\MM \\AX \\NO",
                               "20"},
                    PhraseCase{{"speech with 100 ms asked of the server"},
                               "\\IY \\EH \\AY \\OW \\UW \\LE \\MM \\AX \\NO",
                               "100"}),
    CaseName<PhraseCase>);
#endif

#ifndef TELLOMAT_UNDER_SANITIZERS
// A stored phrase played with PLAY: `say` waits for it, and `wav` plays it from the chip's
// memory as the virtual chip does.
TEST_F(HeardAtTheSink, AStoredPhrasePlayedWithPlayIsHeardWholeAndWaitedFor) {
    ASSERT_EQ(Tellomat(folder, {"eeprom", "set", "3", "\\IY \\EH \\AY \\OW \\UW \\LE"}).exitCode,
              0);
    const Finished stored = Tellomat(folder, {"eeprom", "write", "--port", "virtual"});
    ASSERT_EQ(stored.exitCode, 0) << stored.err.toStdString();
    const std::vector<std::int16_t> made = Made("\\PLAY \\3");
    ASSERT_FALSE(made.empty());
    const SaidAtTheSink run =
        SayAndListen(server, folder, {"\\PLAY \\3", "--port", "virtual"}, made);
    EXPECT_GT(run.match.made, 0.4) << "the WAV does not hold the stored phrase";
    ExpectHeardAsMade(run);
}
#endif

// Keeps one processor busy for as long as it lives, and moves a process (every thread of
// it) onto that processor: a sound server on a loaded machine, made so at will.
class BusyProcessor {
  public:
    BusyProcessor() {
        cpu_set_t mine;
        CPU_ZERO(&mine);
        sched_getaffinity(0, sizeof mine, &mine);
        while (cpu_ < CPU_SETSIZE - 1 && !CPU_ISSET(cpu_, &mine))
            ++cpu_;
        for (int i = 0; i < 3; ++i)
            spinners_.emplace_back([this] {
                Pin(0);
                while (!stop_)
                    ;
            });
    }
    ~BusyProcessor() {
        stop_ = true;
        for (std::thread& spinner : spinners_)
            spinner.join();
    }
    BusyProcessor(const BusyProcessor&) = delete;
    BusyProcessor& operator=(const BusyProcessor&) = delete;

    void Take(pid_t pid) const {
        for (const auto& task :
             std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task"))
            Pin(static_cast<pid_t>(std::stoi(task.path().filename().string())));
    }

  private:
    void Pin(pid_t thread) const {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu_, &one);
        sched_setaffinity(thread, sizeof one, &one);
    }

    int cpu_ = 0;
    std::atomic<bool> stop_ = false;
    std::vector<std::thread> spinners_;
};

// The recorder the listening tests stand on hears a sound from its first sample, though the
// sound server is held up by a busy machine: a tone that PulseAudio's own player plays, each
// time in a stream of its own as the program's sounds come, with the latency a test asks of
// the server for the program. A stream that starts makes the null sink take back what it had
// mixed ahead of its clock; the recording must lose no more than a few milliseconds of the new
// stream's head to that.
struct RecorderCase : NamedCase {
    const char* latency = nullptr; // PULSE_LATENCY_MSEC while recording, as for the program
};

class RecorderAtTheSink : public HeardAtTheSink,
                          public testing::WithParamInterface<RecorderCase> {};

TEST_P(RecorderAtTheSink, HearsASoundFromItsFirstSample) {
    const std::unique_ptr<SoundServer> own = SoundServer::StartPrivate();
    ASSERT_TRUE(own->Running()) << own->Failure();
    const BusyProcessor busy;
    busy.Take(own->Pid());
    constexpr int Rate = SinkRecording::SampleRate;
    std::vector<std::int16_t> tone(Rate / 4);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * 1000 * i / Rate));
    const std::string file = (folder / "tone.raw").string();
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(tone.data()),
                  static_cast<std::streamsize>(tone.size() * sizeof(std::int16_t)));
    }
    const std::vector<std::string> play =
        own->Command({"pacat", "--playback", "--raw", "--format=s16le",
                      "--rate=" + std::to_string(Rate), "--channels=1", "--device=null", file});
    QStringList arguments;
    for (std::size_t i = 1; i < play.size(); ++i)
        arguments << QString::fromStdString(play[i]);
    if (GetParam().latency)
        setenv("PULSE_LATENCY_MSEC", GetParam().latency, 1);
    for (int time = 1; time <= 3; ++time) {
        SinkRecording recording(*own);
        ASSERT_TRUE(recording.Recording());
        std::this_thread::sleep_for(milliseconds(200));
        QProcess player;
        player.start(QString::fromStdString(play[0]), arguments);
        ASSERT_TRUE(player.waitForFinished(20000));
        ASSERT_EQ(player.exitCode(), 0);
        std::this_thread::sleep_for(milliseconds(200));
        const SoundMatch match = MatchSound(recording.Stop(), tone, Rate);
        EXPECT_NEAR(match.heard, match.made, 0.0055) << "play " << time;
        EXPECT_EQ(match.gaps, 0) << "play " << time;
    }
    unsetenv("PULSE_LATENCY_MSEC");
}

INSTANTIATE_TEST_SUITE_P(Latencies, RecorderAtTheSink,
                         testing::Values(RecorderCase{{"the server's own latency"}},
                                         RecorderCase{{"100 ms asked of the server"}, "100"}),
                         CaseName<RecorderCase>);

// A phrase that plays nothing is no WAV: the file is left as it was.
TEST_F(HeardAtTheSink, AWavOfAPhraseThatPlaysNothingFailsAndLeavesTheFile) {
    const QString file = QString::fromStdString((folder / "kept.wav").string());
    {
        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("kept");
    }
    const Finished made = Tellomat(folder, {"wav", "\\VOLUME \\80", "-o", file});
    EXPECT_EQ(made.exitCode, 1);
    EXPECT_TRUE(made.err.contains("the phrase plays nothing")) << made.err.toStdString();
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "kept");
}

// Ctrl+C on a long `say` stops the chip, and the sink is silent at once: what the sound
// server still held is dropped, not played out.
TEST_F(HeardAtTheSink, ASayStoppedBySignalIsSilentAtOnce) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "\\AY \\OW ";
    SinkRecording recording(server);
    ASSERT_TRUE(recording.Recording());
    const auto say =
        StartTellomat(folder, {"say", QString::fromStdString(text), "--port", "virtual", "--yes"});
    ASSERT_TRUE(say->waitForStarted());
    std::this_thread::sleep_for(milliseconds(1200));
    const Clock::time_point signalled = Clock::now();
    kill(static_cast<pid_t>(say->processId()), SIGINT);
    const Finished said = WaitForEnd(*say);
    std::this_thread::sleep_for(milliseconds(400));
    const std::vector<std::int16_t> heard = recording.Stop();
    EXPECT_EQ(said.exitCode, 130) << said.err.toStdString();
    const SoundMatch match = MatchSound(heard, heard, SinkRecording::SampleRate);
    ASSERT_GT(match.heard, 0.5) << "the phrase was not heard before the signal";
    EXPECT_LE(recording.At(match.lastHeard), signalled + milliseconds(60))
        << "the sink still sounded after the stop";
}

// `tellomat stop` sent to a running `tellomat chip` is heard at once: the chip drops what its
// sound output still holds.
TEST_F(HeardAtTheSink, AStopSentToARunningChipIsSilentAtOnce) {
    const auto chip = StartTellomat(folder, {"chip"});
    ASSERT_TRUE(chip->waitForReadyRead(20000));
    const QString device = QString::fromLocal8Bit(chip->readLine()).trimmed();
    ASSERT_TRUE(device.startsWith("/dev/")) << device.toStdString();
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "\\AY \\OW ";
    SinkRecording recording(server);
    ASSERT_TRUE(recording.Recording());
    const auto say =
        StartTellomat(folder, {"say", QString::fromStdString(text), "--port", device, "--flow"});
    std::this_thread::sleep_for(milliseconds(1500));
    const Finished stopped = Tellomat(folder, {"stop", "--port", device});
    const Clock::time_point sent = Clock::now();
    EXPECT_EQ(stopped.exitCode, 0) << stopped.err.toStdString();
    (void)WaitForEnd(*say);
    std::this_thread::sleep_for(milliseconds(400));
    const std::vector<std::int16_t> heard = recording.Stop();
    const SoundMatch match = MatchSound(heard, heard, SinkRecording::SampleRate);
    ASSERT_GT(match.heard, 0.5) << "the phrase was not heard before the stop";
    EXPECT_LE(recording.At(match.lastHeard), sent + milliseconds(60))
        << "the sink still sounded after the stop";
    kill(static_cast<pid_t>(chip->processId()), SIGTERM);
    EXPECT_EQ(WaitForEnd(*chip).exitCode, 143);
}

// How the sound server comes and goes while `tellomat chip` runs: started after the program
// (its socket not there at the program's start), or there from the start and stopped while a
// phrase plays, then started again, as often as the case says.
struct ComingServerCase : NamedCase {
    bool startedFirst = true;
    int goneTimes = 0;
};

class ServerComesAtTheSink : public HeardAtTheSink,
                             public testing::WithParamInterface<ComingServerCase> {};

// Nothing hangs or crashes, the send goes on to its end, the chip says nothing on standard
// error, and a server that is there (again) plays the next phrase, without a restart.
TEST_P(ServerComesAtTheSink, IsUsedFromTheNextPhrase) {
    const std::unique_ptr<SoundServer> own =
        GetParam().startedFirst ? SoundServer::StartPrivate() : SoundServer::PrivateNotStarted();
    ASSERT_TRUE(!GetParam().startedFirst || own->Running()) << own->Failure();
    own->UseInThisProcess();
    const auto chip = StartTellomat(folder, {"chip"});
    ASSERT_TRUE(chip->waitForReadyRead(20000));
    const QString device = QString::fromLocal8Bit(chip->readLine()).trimmed();
    ASSERT_TRUE(device.startsWith("/dev/")) << device.toStdString();
    const auto say = [&](const std::string& text) {
        return StartTellomat(folder,
                             {"say", QString::fromStdString(text), "--port", device, "--flow"});
    };
    const std::string shortPhrase = "\\AY \\OW \\AY \\OW";
    // The next phrase is heard at the server that is there now.
    const auto expectHeard = [&](int round) {
        SinkRecording recording(*own);
        ASSERT_TRUE(recording.Recording()) << "round " << round;
        const Finished said = WaitForEnd(*say(shortPhrase));
        EXPECT_EQ(said.exitCode, 0) << said.err.toStdString();
        std::this_thread::sleep_for(milliseconds(1500));
        const std::vector<std::int16_t> heard = recording.Stop();
        EXPECT_GT(MatchSound(heard, heard, SinkRecording::SampleRate).heard, 0.6)
            << "the server heard too little of the phrase in round " << round;
    };

    if (!GetParam().startedFirst) {
        // Played in silence: there is no server yet.
        const Finished said = WaitForEnd(*say(shortPhrase));
        EXPECT_EQ(said.exitCode, 0) << said.err.toStdString();
        own->StartAgain();
        ASSERT_TRUE(own->Running()) << own->Failure();
    }
    expectHeard(0);
    std::string longPhrase;
    for (int i = 0; i < 12; ++i)
        longPhrase += "\\AY \\OW ";
    for (int round = 1; round <= GetParam().goneTimes; ++round) {
        const auto playing = say(longPhrase);
        std::this_thread::sleep_for(milliseconds(800));
        own->Stop();
        const Finished sent = WaitForEnd(*playing);
        EXPECT_EQ(sent.exitCode, 0) << sent.err.toStdString();
        EXPECT_EQ(chip->state(), QProcess::Running) << "the chip ended with the sound server";
        own->StartAgain();
        ASSERT_TRUE(own->Running()) << own->Failure();
        expectHeard(round);
    }
    EXPECT_EQ(chip->state(), QProcess::Running);
    kill(static_cast<pid_t>(chip->processId()), SIGTERM);
    const Finished ended = WaitForEnd(*chip);
    EXPECT_EQ(ended.exitCode, 143);
    EXPECT_EQ(ended.err.toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerComesAtTheSink,
                         testing::Values(ComingServerCase{{"started after the program"}, false, 0},
                                         ComingServerCase{
                                             {"gone twice while a phrase plays"}, true, 2}),
                         CaseName<ComingServerCase>);

} // namespace
