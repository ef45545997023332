// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/link/FloorSend.h"

#include "bench/link/LineReader.h"
#include "bench/support/ProcessTime.h"
#include "link/LineModel.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// Measures the cheapest paced send in two halves that run in separate processes. The measuring
// side starts this program again with the floor option, gathers what it prints through a pipe and
// reaps it for the processor time of its whole life. The started side writes bytes to the port one
// at a time, sleeping while the line model is full, and prints its loop's processor and wall
// seconds. Both halves must agree on the argument order and on that one printed line.
constexpr int AheadOfTheLine = 16;

} // namespace

int RunFloorSend(int argc, char** argv) {
    if (argc < 5)
        return 2;
    const int rate = std::atoi(argv[3]);
    const long count = std::atol(argv[4]);
    const int port = open(argv[2], O_RDWR | O_NOCTTY);
    if (port < 0)
        return 1;
    termios mode{};
    tcgetattr(port, &mode);
    cfmakeraw(&mode);
    tcsetattr(port, TCSANOW, &mode);

    const double processStart = ProcessSeconds();
    const auto start = LineModel::Clock::now();
    LineModel line(rate);
    for (long i = 0; i < count; ++i) {
        // With 15 queued the byte goes out at once; with 16 the loop sleeps first, so waiting
        // costs next to no processor time.
        if (line.QueuedAt(LineModel::Clock::now()) >= AheadOfTheLine)
            std::this_thread::sleep_until(line.FewerThanAt(AheadOfTheLine));
        // Codes run from 128 to 154 and start over: i = 26 gives 154, i = 27 gives 128 again.
        const char byte = static_cast<char>(128 + i % 27);
        while (write(port, &byte, 1) != 1)
            if (errno != EINTR && errno != EAGAIN)
                return 1;
        line.CharacterWritten(LineModel::Clock::now());
    }
    const double loop = ProcessSeconds() - processStart;
    const double wall = std::chrono::duration<double>(LineModel::Clock::now() - start).count();
    close(port);
    std::printf("%.9f %.9f\n", loop, wall);
    return 0;
}

FloorSendFigures MeasureFloorSend(const std::string& device, int rate, std::size_t count) {
    FloorSendFigures figures;
    int answer[2];
    if (pipe2(answer, O_CLOEXEC) != 0)
        return figures;
    const std::string rateText = std::to_string(rate);
    const std::string countText = std::to_string(count);
    char* const arguments[] = {
        const_cast<char*>(ThisProgram()),     const_cast<char*>(FloorOption),
        const_cast<char*>(device.c_str()),    const_cast<char*>(rateText.c_str()),
        const_cast<char*>(countText.c_str()), nullptr};
    const pid_t child = fork();
    if (child == 0) {
        if (dup2(answer[1], STDOUT_FILENO) < 0)
            _exit(127);
        execv(arguments[0], arguments);
        _exit(127);
    }
    // The parent's own copy of the writing end has to go, or the read loop below would never see
    // end of file.
    close(answer[1]);
    if (child < 0) {
        close(answer[0]);
        return figures;
    }
    std::string printed;
    char buffer[128];
    ssize_t got = 0;
    while ((got = read(answer[0], buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        printed.append(buffer, static_cast<std::size_t>(got));
    }
    close(answer[0]);
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child; a failed exec shows up here as exit status 127
    // and leaves Ran false.
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return figures;
    figures.ProcessSeconds = ProcessSecondsOf(usage);
    figures.Ran =
        std::sscanf(printed.c_str(), "%lf %lf", &figures.LoopSeconds, &figures.WallSeconds) == 2;
    return figures;
}
