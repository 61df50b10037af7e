// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace vertexcalc {

// A failure of the calculation: its kind and the message shown to the user
// (UTF-8, quoting the user's text where there is one). Message() holds the
// whole text; what() ends early if the user's text had a NUL in it.
class CalcError : public std::exception {
public:
    explicit CalcError(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
    virtual const char* Kind() const noexcept = 0;

private:
    std::string message_;
};

// A text that is not a number in the accepted form.
class EConvertError final : public CalcError {
public:
    using CalcError::CalcError;
    const char* Kind() const noexcept override { return "EConvertError"; }
};

// A value beyond the range it is stored in.
class EOverflow final : public CalcError {
public:
    EOverflow() : CalcError("Floating point overflow") {}
    const char* Kind() const noexcept override { return "EOverflow"; }
};

// A division whose divisor is exactly zero.
class EZeroDivide final : public CalcError {
public:
    EZeroDivide() : CalcError("Floating point division by zero") {}
    const char* Kind() const noexcept override { return "EZeroDivide"; }
};

// A schedule text that cannot be read: the message names the source, with
// line and column where a place in the text is to blame,
// "soft.json:3:25: the step must be above 0".
class EScheduleError final : public CalcError {
public:
    using CalcError::CalcError;
    const char* Kind() const noexcept override { return "EScheduleError"; }
};

// An operation without a meaningful result, such as 0 / 0. No input of the
// conversions leads to one; it reports a fault in a calculation's steps
// instead of passing a NaN on.
class EInvalidOp final : public CalcError {
public:
    EInvalidOp() : CalcError("Invalid floating point operation") {}
    const char* Kind() const noexcept override { return "EInvalidOp"; }
};

// The message as the user is shown it: a full stop is added when the last
// character sorts after "." (a letter or digit, say), not after ".", "!",
// a space or an empty message.
//   "Floating point overflow" -> "Floating point overflow.", "Done." -> "Done."
std::string WithFullStop(std::string message);

}  // namespace vertexcalc
