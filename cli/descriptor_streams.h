// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <streambuf>
#include <string>
#include <vector>

namespace vertexcalc::cli {

// Stream buffers over a file descriptor with buffers of their own, so that a
// failed read or write can name its reason: they throw StreamError with the
// stream's name and strerror, "cannot write to standard output: Broken pipe".
// The error reaches the caller of the stream when the stream has badbit in
// its exceptions(); otherwise the stream only turns bad. A descriptor of -1
// fails every read or write with "Bad file descriptor".

// Writes what it holds when full or flushed, retrying interrupted and partial
// writes. Does not write when destroyed: whoever writes flushes, and so
// learns whether that worked.
class DescriptorOutputBuffer : public std::streambuf {
public:
    DescriptorOutputBuffer(int descriptor, std::string name);

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    void WriteHeld();

    int descriptor_;
    std::string name_;
    std::vector<char> buffer_;
};

// Before each read, which may wait for more input, flushes `flushBeforeReading`,
// so that a program on the other end of a pipe has the answer to every line
// read so far before it must send more. End of input is the read giving nothing.
class DescriptorInputBuffer : public std::streambuf {
public:
    DescriptorInputBuffer(int descriptor, std::string name, std::ostream& flushBeforeReading);

protected:
    int_type underflow() override;

private:
    int descriptor_;
    std::string name_;
    std::ostream& flushBeforeReading_;
    std::vector<char> buffer_;
};

}  // namespace vertexcalc::cli
