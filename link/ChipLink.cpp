#include "link/ChipLink.h"

#include "link/ScpStrings.h"
#include "platform/SerialPortName.h"
#include "platform/SettingsFile.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>

namespace {

constexpr std::size_t kLongPhrase = 64;

} // namespace

const std::string& LongPhraseWarning() {
    static const std::string text =
        "Flow Control is currently disabled. -AND-\n"
        "The phrase that you are about to play is longer than 64 codes.\n"
        "\n"
        "This will result in some of the codes after the 64th one to not being played.\n"
        "\n"
        "Do you still want to send it to the Quelvox.";
    return text;
}

ChipLink::ChipLink(std::unique_ptr<SerialPort> port, Dialogs& dialogs, ChipLinkControls controls)
    : port_(std::move(port)), dialogs_(dialogs), controls_(std::move(controls)) {
    // What the window leaves out reads as an empty port box, an unticked flow box and the
    // default rate.
    if (!controls_.PortText)
        controls_.PortText = [] { return std::string(); };
    if (!controls_.FlowControl)
        controls_.FlowControl = [] { return false; };
    if (!controls_.BaudRate)
        controls_.BaudRate = [] { return std::string(SettingsFile::DefaultBaudRate); };
    // Precise, so that the port never closes before the full second has passed.
    idleTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&idleTimer_, &QTimer::timeout, [this] { Timer1_Timer(); });
}

ChipLink::~ChipLink() {
    idleTimer_.stop();
    port_->Close();
}

void ChipLink::Paint(PortBoxState state) {
    if (controls_.PaintPortBox)
        controls_.PaintPortBox(state);
}

void ChipLink::SendToChip(const std::string& text, bool isPhrase) {
    idleTimer_.stop();

    if (isPhrase && text.size() >= kLongPhrase && !controls_.FlowControl()) {
        if (dialogs_.Ask(LongPhraseWarning(), "Notice", DialogButtons::YesNo) != DialogAnswer::Yes)
            return;
    }

    OpenSerialPort(true, isPhrase);

    if (port_->IsOpen()) {
        SetPending(text);
        // The program never reads the chip's answers; what has arrived only fills the port's
        // receive buffer.
        (void)port_->ReadAll();
        // PendingText is read afresh after every yield: a send started meanwhile has replaced
        // it, a "Shut Up" has emptied it.
        while (Pending()) {
            if (!WaitForRoom() || !Pending())
                break;
            // Read at a position, so that a character costs the same however many remain.
            const char character = PendingText[pendingFrom_];
            if (!port_->Write(character)) {
                EndFailedSend();
                break;
            }
            line_.CharacterWritten(LineModel::Clock::now());
            ++pendingFrom_;
            deepestQueue_ = std::max(deepestQueue_, QueuedNow());
            QCoreApplication::processEvents();
        }
        // The last characters leave in the event loop; a failure there ends this send too.
        if (port_->Failed())
            EndFailedSend();
    }

    idleTimer_.start(kIdleCloseMilliseconds);
}

int ChipLink::QueuedNow() const {
    return std::max(line_.QueuedAt(LineModel::Clock::now()), port_->Queued());
}

bool ChipLink::WaitForRoom() {
    int lastReported = -1;
    LineModel::Clock::duration heldWait = line_.CharacterTime();
    const LineModel::Clock::duration longestHeldWait = std::max<LineModel::Clock::duration>(
        line_.CharacterTime() * kTransmitBuffer, std::chrono::milliseconds(10));
    for (;;) {
        if (port_->Failed()) {
            EndFailedSend();
            return false;
        }
        if (!port_->IsOpen()) {
            // Closed by a handler that ran meanwhile (the port box left, the window closed):
            // the rest of the text has nowhere to go.
            SetPending({});
            return false;
        }
        if (!Pending())
            return true;
        const auto now = LineModel::Clock::now();
        const int modelled = line_.QueuedAt(now);
        const int reported = port_->Queued();
        if (std::max(modelled, reported) < kTransmitBuffer)
            return true;
        // The model knows when the line has room. A queue the port reports beyond it (the
        // peer holding the line with flow control, a legacy port with nothing behind it that
        // never drains) is looked at again a character later, and while it does not shrink,
        // after twice as long each time, up to the time the whole buffer takes on the line:
        // the link then sleeps instead of waking a thousand times a second.
        if (modelled >= kTransmitBuffer) {
            heldWait = line_.CharacterTime();
            WaitInEventLoop(line_.FewerThanAt(kTransmitBuffer) - now);
            continue;
        }
        if (lastReported >= 0 && reported >= lastReported)
            heldWait = std::min(heldWait * 2, longestHeldWait);
        else
            heldWait = line_.CharacterTime();
        lastReported = reported;
        WaitInEventLoop(heldWait);
    }
}

void ChipLink::WaitInEventLoop(LineModel::Clock::duration wait) {
    using namespace std::chrono;
    // Whole milliseconds, at least one: the queue holds 16 characters (8 ms at 19200 baud),
    // so waking up to a millisecond late still keeps the line busy.
    const auto milliseconds = std::max<long long>(
        1, duration_cast<std::chrono::milliseconds>(wait + std::chrono::microseconds(999)).count());
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(static_cast<int>(milliseconds));
    // Sleeps in the event loop until the timer or any window event comes; the events run. A
    // handler that stopped or replaced the send ends the wait at once.
    const unsigned changes = pendingChanges_;
    while (wake.isActive() && changes == pendingChanges_)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void ChipLink::SetPending(const std::string& text) {
    PendingText = text;
    pendingFrom_ = 0;
    ++pendingChanges_;
}

void ChipLink::EndFailedSend() {
    SetPending({});
    port_->Close();
    Paint(PortBoxState::Red);
}

void ChipLink::OpenSerialPort(bool markFailure, bool isPhrase) {
    if (!port_->IsOpen()) {
        const auto failed = [&] {
            if (markFailure)
                Paint(PortBoxState::Red);
        };
        const auto device = SerialDeviceName(controls_.PortText(), ThisPlatformsPortNaming());
        if (!port_->SetPort(device.value_or("")))
            failed();
        if (!port_->SetSettings(controls_.BaudRate() + ",n,8,1"))
            failed();
        const bool handshake = controls_.FlowControl() && isPhrase;
        if (!port_->SetHandshaking(handshake ? Handshaking::RtsCts : Handshaking::None))
            failed();
        if (port_->Open()) {
            line_ = LineModel(port_->BaudRate());
            if (controls_.ShowPortAdvice)
                controls_.ShowPortAdvice({});
        } else {
            failed();
            if (controls_.ShowPortAdvice)
                controls_.ShowPortAdvice(port_->LastOpenFailureAdvice());
        }
    }
    if (port_->IsOpen())
        Paint(PortBoxState::Green);
}

void ChipLink::StopSending() {
    SetPending({});
}

void ChipLink::ShutUp() {
    StopSending();
    SendToChip(StopAndResetString(), false);
}

void ChipLink::CloseSerialPort() {
    if (!port_->IsOpen())
        return;
    port_->Close();
    Paint(PortBoxState::White);
}

void ChipLink::Timer1_Timer() {
    CloseSerialPort();
    idleTimer_.stop();
}
