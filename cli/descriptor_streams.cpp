// SPDX-License-Identifier: MIT
#include "cli/descriptor_streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <utility>

#include "cli/cli_error.h"

namespace vertexcalc::cli {

namespace {

// Large enough that a batch costs few system calls, small enough to stay in cache.
constexpr std::size_t kBufferSize = 64 * 1024;

[[noreturn]] void ThrowSystemError(const char* doing, const std::string& name, int error) {
    throw StreamError(std::string("cannot ") + doing + " " + name + ": " + std::strerror(error));
}

}  // namespace

DescriptorOutputBuffer::DescriptorOutputBuffer(int descriptor, std::string name)
    : descriptor_(descriptor), name_(std::move(name)), buffer_(kBufferSize) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

void DescriptorOutputBuffer::WriteHeld() {
    const char* next = pbase();
    while (next < pptr()) {
        const ssize_t written = write(descriptor_, next, static_cast<std::size_t>(pptr() - next));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // What was held is dropped: the stream is broken and writes no more.
            setp(buffer_.data(), buffer_.data() + buffer_.size());
            ThrowSystemError("write to", name_, written < 0 ? errno : EIO);
        }
        next += written;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorOutputBuffer::int_type DescriptorOutputBuffer::overflow(int_type c) {
    WriteHeld();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int DescriptorOutputBuffer::sync() {
    WriteHeld();
    return 0;
}

DescriptorInputBuffer::DescriptorInputBuffer(int descriptor, std::string name,
                                             std::ostream& flushBeforeReading)
    : descriptor_(descriptor),
      name_(std::move(name)),
      flushBeforeReading_(flushBeforeReading),
      buffer_(kBufferSize) {
    setg(buffer_.data(), buffer_.data(), buffer_.data());
}

DescriptorInputBuffer::int_type DescriptorInputBuffer::underflow() {
    flushBeforeReading_.flush();
    ssize_t got = 0;
    do {
        got = read(descriptor_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        ThrowSystemError("read", name_, errno);
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return got == 0 ? traits_type::eof() : traits_type::to_int_type(buffer_[0]);
}

}  // namespace vertexcalc::cli
