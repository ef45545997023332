// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/NamedCase.h"

#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// Runs the built program as a child process and checks its exit code and messages where there is
// no display, an unreachable one or no matching Qt platform plugin. Each test starts from this
// environment, which drops the variables that would let the desktop running the tests decide the
// result, and adds back just what its case needs. The runner waits for the child to end and hands
// back its exit code and both streams. The exit codes tell the outcomes apart: 0 for an answer, 1
// for a window that cannot open, 2 for a usage error.
QProcessEnvironment WithoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    return environment;
}

// An exitCode of -1 means the program crashed or was killed, so no test that expects 0, 1 or 2 can
// take a crash for an answer.
struct ProgramRun {
    int exitCode;
    QString out;
    QString err;
};

ProgramRun Tellomat(const QStringList& arguments,
                    const QProcessEnvironment& environment = WithoutDisplay()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TELLOMAT_EXECUTABLE), arguments);
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and does not
    // compile in a function that returns one.
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(CommandLine, VersionAndHelpWorkWithoutADisplay) {
    const ProgramRun version = Tellomat({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Matches 1.4 and its patch releases; a step to 1.5 needs this line changed too.
    EXPECT_TRUE(version.out.contains("tellomat 1.4")) << version.out.toStdString();

    const ProgramRun help = Tellomat({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("--data-dir <dir>")) << help.out.toStdString();
}

TEST(CommandLine, HelpNamesTheFolderOfTheFiles) {
    const ProgramRun help = Tellomat({"--data-dir", "/srv/quelvox", "--help"});
    EXPECT_TRUE(help.out.contains("Files are kept in /srv/quelvox\n")) << help.out.toStdString();
}

struct DisplayCase : NamedCase {
    // Set on top of WithoutDisplay(), so an empty list means that none of its three variables is
    // set.
    std::vector<std::pair<const char*, const char*>> environment;
};

const DisplayCase DisplayCases[] = {
    {"no display named", {}},
    {"an X display nobody serves", {{"DISPLAY", ":4093"}}},
    {"the X platform asked for on a display nobody serves",
     {{"DISPLAY", ":4093"}, {"QT_QPA_PLATFORM", "xcb"}}},
    {"a Wayland display nobody serves",
     {{"WAYLAND_DISPLAY", "tellomat-test-none"}, {"QT_QPA_PLATFORM", "wayland"}}},
};

class WithoutAUsableDisplay : public testing::TestWithParam<DisplayCase> {};

// Whether Qt has the platform plugin of that name ("xcb" is libqxcb.so).
bool PlatformPluginInstalled(const QString& name) {
    // Asks the Qt this test runs with, so the answer holds for the program as long as both use the
    // same Qt. A folder that does not exist gives an empty list, hence false.
    const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms");
    return !plugins.entryList({"libq" + name + ".so"}, QDir::Files).isEmpty();
}

TEST_P(WithoutAUsableDisplay, ItSaysSoInTwoLinesAndHowToUseXvfb) {
    QProcessEnvironment environment = WithoutDisplay();
    for (const auto& [name, value] : GetParam().environment)
        environment.insert(name, value);
    const ProgramRun run = Tellomat({}, environment);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QString plugin = environment.value("QT_QPA_PLATFORM");
    // Cases that leave QT_QPA_PLATFORM unset go on to the display message. The xcb and wayland
    // cases depend on the machine: without libqwayland.so, say, the wayland case expects the
    // plugin message instead.
    if (!plugin.isEmpty() && !PlatformPluginInstalled(plugin)) {
        // Without the plugin the display is never tried: the missing plugin is what to mend.
        EXPECT_TRUE(run.err.startsWith("tellomat: there is no Qt platform plugin \"" + plugin))
            << run.err.toStdString();
        return;
    }
    EXPECT_TRUE(run.err.startsWith("tellomat: no display")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("DISPLAY")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("xvfb-run")) << run.err.toStdString();
    EXPECT_LE(run.err.count('\n'), 2) << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Displays, WithoutAUsableDisplay, testing::ValuesIn(DisplayCases),
                         CaseName<DisplayCase>);

TEST(CommandLine, AMissingPlatformPluginIsNamedEvenWithADisplay) {
    QProcessEnvironment environment = WithoutDisplay();
    environment.insert("QT_QPA_PLATFORM", "tellomat-no-such-plugin");
    // With a display named, the message has to come from the plugin's name and not from a missing
    // DISPLAY.
    environment.insert("DISPLAY", ":0");
    const ProgramRun run = Tellomat({}, environment);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    // The compared text stops before the list of plugins, which varies with the Qt installation;
    // offscreen is then looked for by itself.
    EXPECT_TRUE(run.err.startsWith("tellomat: there is no Qt platform plugin "
                                   "\"tellomat-no-such-plugin\", which QT_QPA_PLATFORM asks for.\n"
                                   "Unset QT_QPA_PLATFORM to use the desktop's own, or name one "
                                   "of: "))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("offscreen")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("xvfb-run")) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 2) << run.err.toStdString();
}

TEST(CommandLine, AnEmptyDataDirIsAUsageError) {
    QProcessEnvironment environment = WithoutDisplay();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Once with no display and once with a platform that needs none: the usage error must win in
    // both, with 2 and not the 1 of a missing display.
    for (const QProcessEnvironment& where : {WithoutDisplay(), environment}) {
        const ProgramRun run = Tellomat({"--data-dir", ""}, where);
        EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith("tellomat: --data-dir needs a folder; \"\" names none.\n"
                                     "Try 'tellomat --help' for more information.\n"))
            << run.err.toStdString();
        // The empty value joined to the option in one argument, where the run above passes it as
        // an argument of its own.
        const ProgramRun joined = Tellomat({"--data-dir="}, where);
        EXPECT_EQ(joined.exitCode, 2) << joined.err.toStdString();
    }
}

} // namespace
