// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// The run time's pieces that do not need the window system: its exception
// types, the integer conversion of a text and the value of a hex digit.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rtl {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

// The value of a hexadecimal digit, either case: [0, 15]; -1 for any other
// character.
constexpr int HexDigit(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
static_assert(HexDigit('9') == 9 && HexDigit('a') == 10 && HexDigit('F') == 15);
static_assert(HexDigit('g') == -1 && HexDigit('/') == -1 && HexDigit(':') == -1);

// Converts S to an integer: leading spaces (only), one optional sign, then
// decimal digits or "$" and hexadecimal digits, and nothing after them.
// Decimal values must fit 32 bits; up to eight hex digits wrap to 32 bits.
// Throws EConvertError "'S' is not a valid integer value" otherwise.
std::int32_t StrToInt(std::string_view S);
// The same conversion without the exception: nothing where StrToInt
// throws. For code built without exceptions, as the terminal's is.
std::optional<std::int32_t> TryStrToInt(std::string_view S) noexcept;

} // namespace rtl
