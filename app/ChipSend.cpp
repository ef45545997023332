#include "app/ChipSend.h"

#include "app/Subcommands.h"
#include "chip/ChipPort.h"
#include "chip/ChipSoundOutput.h"
#include "link/ChipLink.h"
#include "platform/QtSerialPort.h"
#include "platform/SerialPortName.h"
#include "platform/SignalNotice.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <optional>
#include <ostream>

namespace {

// The link's questions with nobody at a window: the long phrase without flow control goes
// out only with --yes; otherwise the question is told and refused.
class CommandLineDialogs final : public Dialogs {
  public:
    CommandLineDialogs(std::string name, bool answerYes, std::ostream& err)
        : name_(std::move(name)), answerYes_(answerYes), err_(err) {}

    DialogAnswer Ask(const std::string& text, const std::string&, DialogButtons buttons) override {
        if (buttons != DialogButtons::YesNo && buttons != DialogButtons::YesNoCancel) {
            err_ << "tellomat " << name_ << ": " << text << "\n";
            return buttons == DialogButtons::OKCancel ? DialogAnswer::Cancel : DialogAnswer::OK;
        }
        if (answerYes_)
            return DialogAnswer::Yes;
        refused_ = true;
        err_ << "tellomat " << name_ << ": " << text << "\n"
             << "tellomat " << name_ << ": not sent; add --yes to send it anyway\n";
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

// How often the wait for the line to drain looks again.
constexpr int DrainLookMilliseconds = 10;

void RunEventsUntil(const std::function<bool()>& done) {
    QTimer look;
    look.start(DrainLookMilliseconds);
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

enum class ChipEnd { Played, Waiting };

// The virtual chip has played all it was sent, or waits at a WAIT.
std::optional<ChipEnd> VirtualChipEnd(VirtualChip& chip) {
    const ChipLook look = chip.Look();
    if (look.Playing == "waiting (WAIT)")
        return ChipEnd::Waiting;
    if (look.Playing == "silent" && look.BufferedBytes == 0 && chip.UnreadAtMaster() == 0)
        return ChipEnd::Played;
    return std::nullopt;
}

} // namespace

int SendOnChipLine(const std::string& name, const ChipSendLine& line, const std::string& text,
                   bool isPhrase, bool interruptible, std::ostream& err) {
    auto owned = std::make_unique<ChipPort>(std::make_unique<QtSerialPort>());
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
            // Runs inside the send: it finishes the code it is in, then ends.
            link.StopSending();
        });

    link.SendToChip(text, isPhrase);
    if (dialogs.Refused())
        return SubcommandFailed;
    const auto device = SerialDeviceName(line.PortText, ThisPlatformsPortNaming());
    const std::string deviceName = device.value_or(line.PortText);
    if (openFailed && !link.IsPortOpen()) {
        err << "tellomat " << name << ": the port " << deviceName << " cannot be used";
        if (!advice.empty())
            err << ": " << advice;
        else if (!device)
            err << ": it names no serial port (a number, a device or \"virtual\")";
        err << "\n";
        return SubcommandFailed;
    }

    // The send has handed everything over; it is done when the port holds nothing more. A
    // line that takes nothing for long is closed by the link, and not all went out.
    RunEventsUntil([&] { return signalNumber != 0 || !link.IsPortOpen() || port.Queued() == 0; });
    const bool drained = signalNumber == 0 && link.IsPortOpen();
    // The virtual chip lives on in the port after the link's idle close: it is done when it
    // has played what it took.
    std::optional<ChipEnd> chipEnd;
    if (drained && port.UsesVirtualChip() && port.Chip())
        RunEventsUntil([&] {
            chipEnd = VirtualChipEnd(*port.Chip());
            return signalNumber != 0 || chipEnd.has_value();
        });
    // What the chip played is heard to its end: made, handed to the device, and played out of
    // the device's buffer.
    if (chipEnd == ChipEnd::Played && sound) {
        RunEventsUntil([&] { return signalNumber != 0 || sound->Drained(); });
        if (signalNumber == 0 && sound->Available()) {
            QEventLoop played;
            QTimer::singleShot(sound->DeviceDelay(), &played, &QEventLoop::quit);
            played.exec();
        }
    }

    if (signalNumber != 0) {
        // The stop is heard even behind a held line: what is queued is dropped first.
        link.ShutUp();
        RunEventsUntil([&] { return !link.IsPortOpen() || port.Queued() == 0; });
        link.CloseSerialPort();
        return 128 + signalNumber;
    }
    if (!drained) {
        err << "tellomat " << name << ": the port " << deviceName << " failed or took nothing for "
            << ChipLink::NoProgressClose.count() << " seconds; not all was sent\n";
        return SubcommandFailed;
    }
    if (chipEnd == ChipEnd::Waiting)
        err << "tellomat " << name << ": the chip waits (WAIT)\n";
    link.CloseSerialPort();
    return SubcommandDone;
}
