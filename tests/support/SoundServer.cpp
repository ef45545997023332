// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/SoundServer.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono;

// Starts the program with `extraEnvironment` added, its standard output to `outFile` (or
// nowhere), its standard error nowhere. Returns its process number, or -1.
pid_t Spawn(const std::vector<std::string>& command,
            const std::vector<std::string>& extraEnvironment, const std::string& outFile = {}) {
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The latency a test asks of the server for the program it runs is the program's alone:
    // the recorder and its silent stream, given it, would make the null sink mix that far
    // ahead of its clock (see SinkRecording).
    unsetenv("PULSE_LATENCY_MSEC");
    for (const std::string& setting : extraEnvironment)
        putenv(const_cast<char*>(setting.c_str()));
    const int out = outFile.empty() ? open("/dev/null", O_WRONLY)
                                    : open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    _exit(127);
}

// Runs the program to its end and returns its standard output.
std::string RunAndRead(const std::vector<std::string>& command) {
    char name[] = "/tmp/tellomat-sound-out-XXXXXX";
    const int file = mkstemp(name);
    if (file < 0)
        return {};
    close(file);
    const pid_t pid = Spawn(command, {}, name);
    int status = 0;
    if (pid > 0)
        waitpid(pid, &status, 0);
    std::ifstream in(name, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    unlink(name);
    return pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : std::string();
}

void Stop(pid_t& pid, int signal) {
    if (pid <= 0)
        return;
    kill(pid, signal);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

} // namespace

SoundServer& SoundServer::Shared() {
    static SoundServer server(Kind::TheRuns);
    return server;
}

std::unique_ptr<SoundServer> SoundServer::StartPrivate() {
    return std::unique_ptr<SoundServer>(new SoundServer(Kind::Private));
}

std::unique_ptr<SoundServer> SoundServer::PrivateNotStarted() {
    return std::unique_ptr<SoundServer>(new SoundServer(Kind::PrivateNotStarted));
}

SoundServer::SoundServer(Kind kind) {
    if (const char* given = std::getenv("TELLOMAT_TEST_PULSE_SERVER");
        kind == Kind::TheRuns && given && *given) {
        address_ = given;
        socketAddress_ = given;
        return;
    }
    if (kind == Kind::PrivateNotStarted)
        (void)MakeFolder();
    else
        Start();
}

void SoundServer::Stop() {
    ::Stop(pid_, SIGKILL);
}

void SoundServer::StartAgain() {
    Stop();
    const std::filesystem::path folder = folder_;
    std::filesystem::remove(folder / "native");
    std::filesystem::remove_all(folder / "pulse");
    Start();
}

SoundServer::~SoundServer() {
    ::Stop(pid_, SIGTERM);
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

bool SoundServer::MakeFolder() {
    if (!folder_.empty())
        return true;
    char name[] = "/tmp/tellomat-sound-server-XXXXXX";
    if (!mkdtemp(name)) {
        failure_ = "no folder for a sound server";
        return false;
    }
    folder_ = name;
    socketAddress_ = "unix:" + (folder_ / "native").string();
    return true;
}

void SoundServer::Start() {
    if (!MakeFolder())
        return;
    const std::string socket = (folder_ / "native").string();
    pid_ = Spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "-L",
                  "module-native-protocol-unix socket=" + socket, "-L",
                  "module-null-sink sink_name=null"},
                 {"XDG_RUNTIME_DIR=" + folder_.string(), "HOME=" + folder_.string()});
    if (pid_ <= 0) {
        failure_ = "pulseaudio cannot be started";
        return;
    }
    address_ = "unix:" + socket;
    const auto deadline = steady_clock::now() + seconds(20);
    while (steady_clock::now() < deadline) {
        if (!Pactl({"info"}).empty())
            return;
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        std::this_thread::sleep_for(milliseconds(20));
    }
    address_.clear();
    failure_ = "pulseaudio did not start (is it installed? scripts/setup installs it)";
}

void SoundServer::UseInThisProcess() const {
    setenv("PULSE_SERVER", socketAddress_.c_str(), 1);
}

std::vector<std::string> SoundServer::Command(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"env", "PULSE_SERVER=" + address_});
    return arguments;
}

std::string SoundServer::Pactl(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command{"pactl"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunAndRead(Command(command));
}

SinkRecording::SinkRecording(const SoundServer& server) {
    char name[] = "/tmp/tellomat-sink-XXXXXX";
    const int file = mkstemp(name);
    if (file < 0)
        return;
    close(file);
    file_ = name;
    const std::string format = "--format=s16le";
    const std::string rate = "--rate=" + std::to_string(SampleRate);
    // The silent stream asks for as short a latency as the recorder. The null sink mixes as
    // far ahead of its clock as its streams allow (two seconds by the server's default), and
    // when a stream starts it takes back what it mixed ahead, to play the new one at once;
    // its monitor can take back from the recorder only the little it has held back, so the
    // recording would keep the old mix and lose the head of the new stream's sound.
    silence_ = Spawn(server.Command({"pacat", "--playback", "--raw", format, rate, "--channels=1",
                                     "--latency-msec=10", "--device=null", "/dev/zero"}),
                     {});
    recorder_ = Spawn(server.Command({"parec", "--device=null.monitor", "--raw", format, rate,
                                      "--channels=1", "--latency-msec=10"}),
                      {}, file_.string());
    // Connecting takes a while on a busy machine; the recording counts from its first sample.
    const auto deadline = Clock::now() + seconds(20);
    while (Clock::now() < deadline) {
        std::error_code error;
        const auto size = std::filesystem::file_size(file_, error);
        if (!error && size > 0) {
            start_ = Clock::now() - duration_cast<Clock::duration>(duration<double>(
                                        static_cast<double>(size) / 2 / SampleRate));
            return;
        }
        std::this_thread::sleep_for(milliseconds(1));
    }
    ::Stop(recorder_, SIGINT);
}

SinkRecording::~SinkRecording() {
    ::Stop(recorder_, SIGINT);
    ::Stop(silence_, SIGTERM);
    if (!file_.empty())
        std::filesystem::remove(file_);
}

std::vector<std::int16_t> SinkRecording::Stop() {
    ::Stop(recorder_, SIGINT);
    ::Stop(silence_, SIGTERM);
    std::ifstream in(file_, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return samples;
}

SinkRecording::Clock::time_point SinkRecording::At(std::size_t sample) const {
    return start_ + duration_cast<Clock::duration>(
                        duration<double>(static_cast<double>(sample) / SampleRate));
}
