#pragma once

// The run time's pieces that do not need the window system: its exception
// types and the integer conversion of a text.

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

// Converts S to an integer: leading spaces (only), one optional sign, then
// decimal digits or "$" and hexadecimal digits, and nothing after them.
// Decimal values must fit 32 bits; up to eight hex digits wrap to 32 bits.
// Throws EConvertError "'S' is not a valid integer value" otherwise.
std::int32_t StrToInt(std::string_view S);
// The same conversion without the exception: nothing where StrToInt
// throws. For code built without exceptions, as the terminal's is.
std::optional<std::int32_t> TryStrToInt(std::string_view S) noexcept;

} // namespace rtl
