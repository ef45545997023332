// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ChipSend.h"

#include "chipfacts/InputBuffer.h"
#include "chipfacts/LineRates.h"
#include "cli/SendProgress.h"
#include "cli/Subcommands.h"
#include "link/ChipLink.h"
#include "link/ScpStrings.h"
#include "serial/QtSerialPort.h"
#include "serial/SerialPortName.h"
#include "serial/TerminalSettings.h"
#include "signals/SignalNotice.h"
#include "text/NumberReading.h"
#include "virtualchip/ChipMemoryFile.h"
#include "virtualchip/ChipPort.h"
#include "virtualchip/ChipSoundOutput.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string_view>
#include <unistd.h>

namespace {

// The long-phrase question as a terminal says it: the windows' question asks for a button,
// which a script has not got.
const std::string& LongPhraseOnTerminal() {
    static const std::string text =
        "flow control is off and the phrase has " + std::to_string(InputBufferSize) +
        " codes or more, so the chip may not play some of the codes after the " +
        std::to_string(InputBufferSize) + "th";
    return text;
}

// The link's questions with nobody at a window: the long phrase without flow control goes
// out only with --yes; otherwise the question is told and refused.
class CommandLineDialogs final : public Dialogs {
  public:
    CommandLineDialogs(std::string name, bool answerYes, std::ostream& err)
        : name_(std::move(name)), answerYes_(answerYes), err_(err) {}

    DialogAnswer Ask(const std::string& asked, const std::string&, DialogButtons buttons) override {
        const std::string text = asked == LongPhraseWarning() ? LongPhraseOnTerminal() : asked;
        if (buttons != DialogButtons::YesNo && buttons != DialogButtons::YesNoCancel) {
            err_ << "tellomat " << name_ << ": " << text << "\n";
            return buttons == DialogButtons::OKCancel ? DialogAnswer::Cancel : DialogAnswer::OK;
        }
        if (answerYes_)
            return DialogAnswer::Yes;
        refused_ = true;
        err_ << "tellomat " << name_ << ": " << text << "\n"
             << "tellomat " << name_
             << ": not sent; add --yes to send it anyway, or --flow for flow control\n";
        return DialogAnswer::No;
    }
    std::string InputBox(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    std::string SaveFileName(const std::string&, const std::string&, const std::string&) override {
        return {};
    }

    [[nodiscard]] bool Refused() const { return refused_; }

  private:
    std::string name_;
    bool answerYes_;
    std::ostream& err_;
    bool refused_ = false;
};

// How often the stages of a send look again whether they are done.
constexpr int LookMilliseconds = 10;

// A sound output that plays nothing for this long while sound waits for it has stopped.
constexpr auto SoundStallLimit = std::chrono::seconds(2);

enum class ChipEnd { Played, Waiting };

// The virtual chip has played all it was sent, or waits at a WAIT. A byte taken off the line
// is heard a character time later: until then the chip may look silent before a PLAY that
// will start a stored phrase.
std::optional<ChipEnd> VirtualChipEnd(VirtualChip& chip) {
    const ChipLook look = chip.Look();
    if (look.Playing.What == ChipPlayState::Doing::Waiting)
        return ChipEnd::Waiting;
    if (look.Playing.What == ChipPlayState::Doing::Silent && look.BufferedBytes == 0 &&
        chip.UnreadAtMaster() == 0 && look.BytesReceived == chip.BytesTaken())
        return ChipEnd::Played;
    return std::nullopt;
}

// A send shows its progress once it has taken this long.
constexpr auto ProgressAfter = std::chrono::seconds(1);
constexpr int ProgressDrawMilliseconds = 100;

// The progress of the send on standard error while it is a terminal: drawn from a timer of the
// event loop the send runs in.
class SendProgressShown {
  public:
    SendProgressShown(std::ostream& err, std::size_t total, int baudRate,
                      std::function<std::size_t()> sent)
        : line_(err), total_(total), characterTime_(CharacterTime(baudRate)),
          sent_(std::move(sent)), start_(std::chrono::steady_clock::now()) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Draw(); });
        timer_.start(ProgressDrawMilliseconds);
    }

    // Stops drawing and wipes the line, before anything else is said on standard error.
    void End() {
        timer_.stop();
        line_.Clear();
    }

  private:
    void Draw() {
        const auto elapsed = std::chrono::steady_clock::now() - start_;
        if (elapsed < ProgressAfter)
            return;
        const std::size_t sent = std::min(sent_(), total_);
        line_.Draw(SendProgressLine(sent, total_,
                                    SendTimeLeft(sent, total_, elapsed, characterTime_),
                                    TerminalColumns(STDERR_FILENO)));
    }

    ProgressLine line_;
    std::size_t total_;
    std::chrono::nanoseconds characterTime_;
    std::function<std::size_t()> sent_;
    std::chrono::steady_clock::time_point start_;
    QTimer timer_;
};

// The line rate the link opens at, as the port reads the stored text.
int BaudRateOf(const std::string& text) {
    const long long rate = ReadWholeNumber(text);
    return rate > 0 && rate <= 4'000'000 ? static_cast<int>(rate) : DefaultBaudRate;
}

// How the send starts: with the text, or with Shut Up's discard and its stop.
enum class SendStart { Text, ShutUp };

int RunSend(const std::string& name, const ChipSendLine& line, const std::string& text,
            bool isPhrase, bool interruptible, SendStart start, std::ostream& err) {
    auto owned = std::make_unique<ChipPort>(
        std::make_unique<QtSerialPort>(),
        line.ChipMemoryFile.empty() ? std::nullopt : std::optional(line.ChipMemoryFile));
    ChipPort& port = *owned;
    CommandLineDialogs dialogs(name, line.AnswerYes, err);
    bool openFailed = false;
    std::string advice;
    ChipLink link(std::move(owned), dialogs,
                  ChipLinkControls{
                      .PortText = [&] { return line.PortText; },
                      .FlowControl = [&] { return line.FlowControl; },
                      .BaudRate = [&] { return line.BaudRate; },
                      .PaintPortBox =
                          [&](PortBoxState state) {
                              if (state == PortBoxState::Red)
                                  openFailed = true;
                          },
                      .ShowPortAdvice = [&](const std::string& said) { advice = said; },
                  });
    // The memory the virtual chip could not keep is told once, when the chip is done with it;
    // true when it was kept (or nothing was to be kept).
    const auto tellMemoryNotSaved = [&] {
        const std::optional<std::string> failure = port.TakeChipMemoryFailure();
        if (failure)
            err << "tellomat " << name << ": " << ChipMemoryNotSaved(*failure, false) << "\n";
        return !failure;
    };

    // The virtual chip is heard from its first sound: the output is attached as it is made.
    std::unique_ptr<ChipSoundOutput> sound;
    port.SetChipMade(
        [&](VirtualChip& chip) { sound = std::make_unique<ChipSoundOutput>(chip, line.Sound); });

    int signalNumber = 0;
    std::optional<SignalNotice> notice;
    if (interruptible)
        notice.emplace([&](int number) {
            if (signalNumber != 0)
                return;
            signalNumber = number;
            // The send finishes the code it is in, then ends.
            link.StopSending();
        });

    // What has gone: handed over to the port and no longer queued there.
    std::optional<SendProgressShown> progress;
    if (line.ShowProgress)
        progress.emplace(err, text.size(), BaudRateOf(line.BaudRate), [&]() -> std::size_t {
            const std::size_t handed = text.size() - std::min(text.size(), link.PendingCount());
            const auto queued = static_cast<std::size_t>(std::max(port.Queued(), 0));
            return handed - std::min(handed, queued);
        });
    const auto endProgress = [&] {
        if (progress)
            progress->End();
    };

    std::optional<SendEnd> ended;
    const SendReport report{nullptr, [&](SendEnd how) { ended = how; }};
    if (start == SendStart::ShutUp)
        link.ShutUp(report);
    else
        link.SendToChip(text, isPhrase, report);
    if (dialogs.Refused()) {
        endProgress();
        return SubcommandFailed;
    }
    const auto device = SerialDeviceName(line.PortText, ThisPlatformsPortNaming());
    const std::string deviceName = device.value_or(line.PortText);
    if (openFailed && !link.IsPortOpen()) {
        endProgress();
        err << "tellomat " << name << ": the port " << deviceName << " cannot be used";
        if (!advice.empty())
            err << ": " << advice;
        else if (!device)
            err << ": it names no serial port (a number, a device or \"virtual\")";
        err << "\n";
        return SubcommandFailed;
    }

    // The rest runs from the event loop, one stage after the other, each looked at from a
    // timer until it is done: the send hands everything over, the port's queue drains, the
    // virtual chip plays what it took, and what it played is heard to its end (made and played
    // out of the device's buffer). A signal stops the send and sends
    // the stop, which is heard even behind a held line: what is queued is dropped first.
    enum class Stage { Sending, Draining, ChipPlaying, SoundDraining, Stopping };
    Stage stage = Stage::Sending;
    std::optional<ChipEnd> chipEnd;
    long long lastPlayed = -1;
    std::chrono::steady_clock::time_point lastPlayedAt = std::chrono::steady_clock::now();
    int result = SubcommandDone;
    const auto finish = [&](int code) {
        // What was sent to be stored and could not be kept is a failure of the send, so that a
        // script does not go on as if the chip held it.
        if (!tellMemoryNotSaved() && code == SubcommandDone)
            code = SubcommandFailed;
        result = code;
        QCoreApplication::exit(code);
    };
    const auto finishPlayed = [&] {
        if (chipEnd == ChipEnd::Waiting)
            err << "tellomat " << name << ": the chip waits (WAIT)\n";
        link.CloseSerialPort();
        finish(SubcommandDone);
    };
    const auto lineQuiet = [&] { return !link.IsPortOpen() || port.Queued() == 0; };
    const auto advance = [&] {
        if (signalNumber != 0 && stage != Stage::Stopping) {
            endProgress();
            link.ShutUp();
            stage = Stage::Stopping;
        }
        switch (stage) {
        case Stage::Sending:
            if (!ended)
                return;
            stage = Stage::Draining;
            [[fallthrough]];
        case Stage::Draining:
            if (!lineQuiet())
                return;
            endProgress();
            // A line that takes nothing for long is closed by the link, and not all went out.
            if (!link.IsPortOpen()) {
                err << "tellomat " << name << ": the port " << deviceName
                    << " failed or took nothing for " << ChipLink::NoProgressClose.count()
                    << " seconds; not all was sent\n";
                finish(SubcommandFailed);
                return;
            }
            // The virtual chip lives on in the port after the link's idle close: it is done
            // when it has played what it took.
            if (!port.UsesVirtualChip() || !port.Chip()) {
                finishPlayed();
                return;
            }
            stage = Stage::ChipPlaying;
            [[fallthrough]];
        case Stage::ChipPlaying:
            chipEnd = VirtualChipEnd(*port.Chip());
            if (!chipEnd)
                return;
            if (chipEnd == ChipEnd::Waiting || !sound) {
                finishPlayed();
                return;
            }
            stage = Stage::SoundDraining;
            [[fallthrough]];
        case Stage::SoundDraining: {
            if (sound->Drained()) {
                finishPlayed();
                return;
            }
            // A device that stops taking samples would keep the end of the sound for ever.
            const auto now = std::chrono::steady_clock::now();
            if (const long long played = sound->PlayedSamples(); played != lastPlayed) {
                lastPlayed = played;
                lastPlayedAt = now;
            } else if (now - lastPlayedAt >= SoundStallLimit) {
                err << "tellomat " << name << ": the sound output stopped taking samples\n";
                link.CloseSerialPort();
                finish(SubcommandFailed);
            }
            return;
        }
        case Stage::Stopping:
            if (link.Sending() || !lineQuiet())
                return;
            link.CloseSerialPort();
            finish(128 + signalNumber);
            return;
        }
    };
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, advance);
    look.start(LookMilliseconds);
    (void)QCoreApplication::exec();
    return result;
}

} // namespace

int SendOnChipLine(const std::string& name, const ChipSendLine& line, const std::string& text,
                   bool isPhrase, bool interruptible, std::ostream& err) {
    return RunSend(name, line, text, isPhrase, interruptible, SendStart::Text, err);
}

int StopOnChipLine(const std::string& name, const ChipSendLine& line, std::ostream& err) {
    return RunSend(name, line, StopAndResetString(), false, false, SendStart::ShutUp, err);
}
