// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CheckedOutput.h"

#include <cerrno>
#include <unistd.h>

// Collects stream output in a buffer and writes it to a file descriptor, keeping the first error
// in `failure_`, after which nothing more is written. A full buffer, a flush and Finish all go
// through WriteHeld. Finish also closes the descriptor and reports the error; without it, the
// destructor still writes what is held, but the result is dropped.
CheckedOutput::~CheckedOutput() {
    if (!finished_)
        (void)WriteHeld();
}

bool CheckedOutput::WriteHeld() {
    const char* next = pbase();
    const char* const end = pptr();
    while (failure_ == 0 && next < end) {
        const ssize_t written = ::write(descriptor_, next, static_cast<std::size_t>(end - next));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0) {
            failure_ = errno;
            break;
        }
        wrote_ = true;
        // A write may take only part of the bytes; the loop goes on from there.
        next += written;
    }
    // Empties the buffer even after a failure, dropping what was unwritten.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return failure_ == 0;
}

CheckedOutput::int_type CheckedOutput::overflow(int_type character) {
    if (!WriteHeld())
        return traits_type::eof();
    if (traits_type::eq_int_type(character, traits_type::eof()))
        return traits_type::not_eof(character);
    *pptr() = traits_type::to_char_type(character);
    pbump(1);
    return character;
}

int CheckedOutput::sync() {
    return WriteHeld() ? 0 : -1;
}

int CheckedOutput::Finish() {
    // Read before WriteHeld, which resets both pointers.
    const bool held = pptr() != pbase();
    (void)WriteHeld();
    finished_ = true;
    // A descriptor the caller closed (">&-") fails only when something was to be written; an
    // interrupted close has closed it all the same.
    if (::close(descriptor_) != 0 && failure_ == 0 && errno != EINTR &&
        (errno != EBADF || held || wrote_))
        failure_ = errno;
    return failure_;
}
