// SPDX-License-Identifier: GPL-3.0-or-later
// The command line where the speech engine cannot start, and the engine where the sound
// system cannot be reached: the program itself, run as a child with its environment changed.
#include "tests/app/TellomatProcess.h"
#include "tests/support/CaseName.h"
#include "tests/support/NamedCase.h"
#include "tests/support/PcmMeasure.h"
#include "tests/support/WavRead.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

// The program run as a script runs it, in the environment given, with `inChild` run in the
// child before it starts.
Finished TellomatIn(const TempFolder& data, const QProcessEnvironment& environment,
                    QStringList arguments, const std::function<void()>& inChild = {}) {
    QProcess process;
    QProcessEnvironment scripted = environment;
    scripted.remove("DISPLAY");
    scripted.remove("WAYLAND_DISPLAY");
    scripted.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(scripted);
    if (inChild)
        process.setChildProcessModifier(inChild);
    arguments.prepend(QString::fromStdString(data.Path().string()));
    arguments.prepend("--data-dir");
    process.start(QStringLiteral(TELLOMAT_EXECUTABLE), arguments);
    process.closeWriteChannel();
    return WaitForEnd(process);
}

// A way the speech engine cannot start: it changes the child's environment, with files in
// `folder`, and gives the start of the reason the program tells.
struct BrokenSpeech : NamedCase {
    std::function<std::string(const TempFolder& folder, QProcessEnvironment& environment)> make;
};

class SpeechEngineFailure : public testing::TestWithParam<BrokenSpeech> {
  protected:
    SpeechEngineFailure() { reason = GetParam().make(broken, environment); }

    Finished Run(const QStringList& arguments) { return TellomatIn(data, environment, arguments); }

    // The one line a subcommand says as it refuses.
    void ExpectRefused(const Finished& run, const std::string& name) const {
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_EQ(run.out, "") << name;
        const std::string err = run.err.toStdString();
        const std::string said = "tellomat " + name + ": the speech engine cannot start: " + reason;
        EXPECT_EQ(err.substr(0, said.size()), said);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_TRUE(err.ends_with("\n")) << err;
    }

    TempFolder data;
    TempFolder broken;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::string reason;
};

// Speech due where the engine cannot start is refused with the reason, not handed over as
// silence; sound effects and touch tones need no engine, nor a chip heard without sound.
TEST_P(SpeechEngineFailure, SpeechIsRefusedWithTheReasonAndTheRestStillWorks) {
    ExpectRefused(Run({"propose", "hello"}), "propose");

    ExpectRefused(Run({"wav", "\\HE \\EH", "-o", QString::fromStdString(data / "speech.wav")}),
                  "wav");
    EXPECT_FALSE(data.Exists("speech.wav"));

    ExpectRefused(Run({"say", "\\HE \\EH", "--port", "virtual"}), "say");

    const Finished effects =
        Run({"wav", "\\B1 \\D1", "-o", QString::fromStdString(data / "effects.wav")});
    EXPECT_EQ(effects.exitCode, 0) << effects.err.toStdString();
    EXPECT_EQ(effects.err.toStdString(), "");
    const auto samples = ReadMonoWav(data.Read("effects.wav"), 22050);
    ASSERT_TRUE(samples.has_value());
    EXPECT_GE(PcmRms(*samples), 0.01);

    for (const QStringList& heard :
         {QStringList{"say", "\\HE \\EH", "--port", "virtual", "--no-sound"},
          QStringList{"say", "\\B1", "--port", "virtual"}}) {
        const Finished run = Run(heard);
        EXPECT_EQ(run.exitCode, 0)
            << heard.join(' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_EQ(run.err.toStdString(), "") << heard.join(' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SpeechEngineFailure,
    testing::Values(
        BrokenSpeech{{"espeak-ng's data folder empty"},
                     [](const TempFolder& folder, QProcessEnvironment& environment) {
                         environment.insert("ESPEAK_DATA_PATH",
                                            QString::fromStdString(folder.Path()));
                         return "espeak-ng's data in " + folder.Path().string() +
                                ": No such file or directory\n";
                     }},
        // The loader looks in LD_LIBRARY_PATH first, and finds a file that is no library.
        BrokenSpeech{{"libespeak-ng unloadable"},
                     [](const TempFolder& folder, QProcessEnvironment& environment) {
                         folder.Write(TELLOMAT_ESPEAK_NG_LIBRARY, "not a library\n");
                         const QString path = environment.value("LD_LIBRARY_PATH");
                         environment.insert("LD_LIBRARY_PATH",
                                            QString::fromStdString(folder.Path()) +
                                                (path.isEmpty() ? "" : ":" + path));
                         return (folder / TELLOMAT_ESPEAK_NG_LIBRARY).string() + ": ";
                     }}),
    CaseName<BrokenSpeech>);

// Where the sound system cannot be used, the engine still gives phonemes: it opens no sound
// device of its own.
struct SoundSystemUnusable : NamedCase {
    std::function<void(QProcessEnvironment& environment, const TempFolder& folder)> environment;
    std::function<void()> inChild;
};

class SpeechWithoutSoundSystem : public testing::TestWithParam<SoundSystemUnusable> {};

TEST_P(SpeechWithoutSoundSystem, ProposalsAreMadeAndNothingIsSaid) {
    TempFolder data;
    TempFolder folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (GetParam().environment)
        GetParam().environment(environment, folder);
    const Finished run = TellomatIn(data, environment, {"propose", "hello"}, GetParam().inChild);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "hello=\\HO \\AX \\LO \\OWWW\n");
    EXPECT_EQ(run.err.toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SpeechWithoutSoundSystem,
    testing::Values(
        // As `ulimit -f 60000` sets it: below the 64 MB pool a sound server client maps.
        SoundSystemUnusable{{"under a file size limit"},
                            {},
                            [] {
                                const rlimit limit{60000 * 1024, 60000 * 1024};
                                setrlimit(RLIMIT_FSIZE, &limit);
                            }},
        SoundSystemUnusable{{"with a home folder that is a device"},
                            [](QProcessEnvironment& environment, const TempFolder&) {
                                environment.insert("HOME", "/dev/null");
                            },
                            {}},
        SoundSystemUnusable{{"with a home folder that is a file"},
                            [](QProcessEnvironment& environment, const TempFolder& folder) {
                                folder.Write("home", "");
                                environment.insert("HOME", QString::fromStdString(folder / "home"));
                            },
                            {}}),
    CaseName<SoundSystemUnusable>);

} // namespace
