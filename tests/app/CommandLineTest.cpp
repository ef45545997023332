#include "tests/support/NamedCase.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

QProcessEnvironment WithoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    return environment;
}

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
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(CommandLine, VersionAndHelpWorkWithoutADisplay) {
    const ProgramRun version = Tellomat({"--version"});
    EXPECT_EQ(version.exitCode, 0);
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

TEST_P(WithoutAUsableDisplay, ItSaysSoInTwoLinesAndHowToUseXvfb) {
    QProcessEnvironment environment = WithoutDisplay();
    for (const auto& [name, value] : GetParam().environment)
        environment.insert(name, value);
    const ProgramRun run = Tellomat({}, environment);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith("tellomat: no display")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("DISPLAY")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("xvfb-run")) << run.err.toStdString();
    EXPECT_LE(run.err.count('\n'), 2) << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Displays, WithoutAUsableDisplay, testing::ValuesIn(DisplayCases),
                         CaseName<DisplayCase>);

} // namespace
