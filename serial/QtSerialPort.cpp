// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/QtSerialPort.h"

#include "chipfacts/LineRates.h"

#include <QMetaObject>
#include <QSerialPortInfo>

#include <cerrno>
#include <chrono>
#include <thread>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QSerialPort::Parity QtParity(char parity) {
    switch (parity) {
    case 'e':
        return QSerialPort::EvenParity;
    case 'o':
        return QSerialPort::OddParity;
    case 'm':
        return QSerialPort::MarkParity;
    case 's':
        return QSerialPort::SpaceParity;
    default:
        return QSerialPort::NoParity;
    }
}

// errno values that only mean "the queue is full, try again": Qt reports them with the same
// error code as a vanished device.
bool OnlyTryAgain(int systemError) {
    return systemError == EAGAIN || systemError == EWOULDBLOCK || systemError == EINTR;
}

#ifdef Q_OS_UNIX
std::string DeviceGroup(const std::string& device) {
    struct stat status {};
    if (stat(device.c_str(), &status) != 0)
        return {};
    if (const group* entry = getgrgid(status.st_gid))
        return entry->gr_name;
    return {};
}
#endif

} // namespace

QtSerialPort::QtSerialPort() {
    QObject::connect(&port_, &QSerialPort::errorOccurred,
                     [this](QSerialPort::SerialPortError error) { ErrorOccurred(error); });
}

QtSerialPort::~QtSerialPort() {
    Close();
}

bool QtSerialPort::SetPort(const std::string& device) {
    device_ = device;
    return !device.empty();
}

bool QtSerialPort::SetSettings(const std::string& settings) {
    settings_ = ParseSerialSettings(settings);
    return settings_.has_value();
}

bool QtSerialPort::SetHandshaking(Handshaking handshaking) {
    handshaking_ = handshaking;
    return true;
}

void QtSerialPort::ErrorOccurred(QSerialPort::SerialPortError error) {
    // errno still holds the system's reason here; it is read before anything else runs.
    const int systemError = errno;
    if (error == QSerialPort::NoError) // open() reports this on success
        return;
    // A device gone shows as a write error, a resource error or, while nothing is being
    // sent, a read error; Qt's "resource" also means "queue full, try again", told apart by
    // the system's error.
    const bool ioError = error == QSerialPort::ResourceError || error == QSerialPort::WriteError ||
                         error == QSerialPort::ReadError;
    if (!port_.isOpen() || failed_ || !ioError || OnlyTryAgain(systemError))
        return;
    MarkFailed();
}

void QtSerialPort::MarkFailed() {
    failed_ = true;
    // A vanished device keeps Qt's notifiers firing, which would spin the event loop until
    // someone closes the port; so it is closed as soon as Qt has returned from reporting.
    QMetaObject::invokeMethod(
        &port_,
        [this] {
            if (port_.isOpen()) {
                port_.clear();
                port_.close();
            }
        },
        Qt::QueuedConnection);
}

bool QtSerialPort::Open() {
    if (port_.isOpen())
        return true;
    failed_ = false;
    failure_ = OpenFailure::None;
    advice_.clear();
    if (device_.empty())
        return Refuse(OpenFailure::BadName);
    if (!settings_)
        return Refuse(OpenFailure::BadSettings);
    port_.setPortName(QString::fromStdString(device_));
    port_.setFlowControl(handshaking_ == Handshaking::RtsCts ? QSerialPort::HardwareControl
                                                             : QSerialPort::NoFlowControl);
    const bool settingsTaken =
        port_.setBaudRate(settings_->BaudRate) && port_.setParity(QtParity(settings_->Parity)) &&
        port_.setDataBits(static_cast<QSerialPort::DataBits>(settings_->DataBits)) &&
        port_.setStopBits(settings_->StopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    if (!settingsTaken)
        return Refuse(OpenFailure::BadSettings);
    if (!port_.open(QIODevice::ReadWrite))
        return Refuse(OpenFailureOfQt());
    writtenSinceOpen_ = false;
    return true;
}

bool QtSerialPort::Refuse(OpenFailure failure) {
    failure_ = failure;
    std::string group;
#ifdef Q_OS_UNIX
    if (failure == OpenFailure::PermissionDenied)
        group = DeviceGroup(device_);
#endif
    advice_ = OpenFailureAdvice(failure, device_, group, port_.errorString().toStdString());
    return false;
}

OpenFailure QtSerialPort::OpenFailureOfQt() const {
    switch (port_.error()) {
    case QSerialPort::DeviceNotFoundError:
        return OpenFailure::NoSuchPort;
    case QSerialPort::PermissionError:
#ifdef Q_OS_UNIX
        // Qt gives one code for "not allowed" and for "someone else holds it" (its lock file,
        // an exclusive open): the device's own permissions tell which.
        if (access(device_.c_str(), R_OK | W_OK) != 0 && errno == EACCES)
            return OpenFailure::PermissionDenied;
#endif
        return OpenFailure::Busy;
    default:
        return OpenFailure::Other;
    }
}

int QtSerialPort::Close() {
    if (!port_.isOpen())
        return 0;
    if (!failed_) {
        // What Qt still holds goes to the system now (Qt would drop it on closing); what the
        // system holds gets the time the line needs for it and a little more. Output that
        // still cannot leave (a peer holding CTS low) is dropped, since the system would
        // otherwise hold the close for up to half a minute.
        using namespace std::chrono;
        const int rate = std::max(port_.baudRate(), 1);
        const auto lineTime = milliseconds(1 + (Queued() * BitsPerCharacter * 1'000LL) / rate);
        const auto deadline = steady_clock::now() + lineTime + milliseconds(100);
        while (port_.bytesToWrite() > 0 && !failed_ && steady_clock::now() < deadline)
            port_.waitForBytesWritten(
                static_cast<int>(
                    duration_cast<milliseconds>(deadline - steady_clock::now()).count()) +
                1);
        while (QueuedInSystem() > 0 && !failed_ && steady_clock::now() < deadline)
            std::this_thread::sleep_for(milliseconds(1));
    }
    const int dropped = Queued();
    // Only what is stuck is discarded: on a pseudo-terminal, discarding would also take what
    // the far end has not read yet.
    if (failed_ || QueuedInSystem() > 0)
        port_.clear(QSerialPort::Output);
    port_.close();
    return dropped;
}

int QtSerialPort::DropQueued() {
    if (!port_.isOpen())
        return 0;
    // What Qt holds and what the system holds are discarded together (tcflush with
    // TCOFLUSH), also when the system counts nothing: a pseudo-terminal never counts what its
    // far end has not read, and a peer holding the line may never read it, so a stop sent
    // behind it would never be heard. The far end is told of the discard and drops what it
    // has not taken (the virtual chip does). Only a line without flow control that this port
    // has written to is left alone when nothing is counted: nothing holds it, so the stop
    // follows soon, and on a pseudo-terminal the discard would also destroy, uncounted, what
    // was written moments ago and is still on its way, which may cut a command in two.
    const int queued = Queued();
    if (queued > 0 || handshaking_ == Handshaking::RtsCts || !writtenSinceOpen_)
        port_.clear(QSerialPort::Output);
    return queued;
}

bool QtSerialPort::IsOpen() const {
    return port_.isOpen();
}

bool QtSerialPort::Write(char character) {
    return WriteTogether(std::string_view(&character, 1));
}

bool QtSerialPort::WriteTogether(std::string_view characters) {
    if (!port_.isOpen() || failed_)
        return false;
    writtenSinceOpen_ = true;
    std::size_t done = 0;
#ifdef Q_OS_UNIX
    // Straight to the device while Qt holds nothing, in one write: through Qt, every character
    // would switch its write notifier on and off again and take a turn of the event loop to
    // leave. What the system does not take now waits in Qt's buffer, behind which everything
    // else then queues, so the order stays.
    if (port_.bytesToWrite() == 0) {
        const ssize_t written =
            ::write(static_cast<int>(port_.handle()), characters.data(), characters.size());
        if (written < 0 && !OnlyTryAgain(errno)) {
            MarkFailed();
            return false;
        }
        done = written > 0 ? static_cast<std::size_t>(written) : 0;
    }
#endif
    if (done == characters.size())
        return true;
    const auto rest = static_cast<qint64>(characters.size() - done);
    return port_.write(characters.data() + done, rest) == rest;
}

std::string QtSerialPort::ReadAll() {
    if (!port_.isOpen())
        return {};
    return port_.readAll().toStdString();
}

int QtSerialPort::QueuedInSystem() const {
#ifdef Q_OS_UNIX
    int queued = 0;
    if (port_.isOpen() && ioctl(port_.handle(), TIOCOUTQ, &queued) == 0)
        return queued;
#endif
    return 0;
}

int QtSerialPort::Queued() const {
    if (!port_.isOpen())
        return 0;
    return static_cast<int>(port_.bytesToWrite()) + QueuedInSystem();
}

int QtSerialPort::BaudRate() const {
    return port_.isOpen() ? port_.baudRate() : 0;
}

std::vector<SerialPortDescription> AvailableSerialPorts() {
    std::vector<SerialPortDescription> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialPortDescription port;
        port.Device = info.systemLocation().toStdString();
        port.Description = info.description().toStdString();
        port.Manufacturer = info.manufacturer().toStdString();
        if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
            port.VendorId = info.vendorIdentifier();
            port.ProductId = info.productIdentifier();
        }
        ports.push_back(std::move(port));
    }
    return ports;
}
