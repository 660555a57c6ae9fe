// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "rtl/sysutils.h"

namespace rtl {

namespace {

// Turns the empty result of TryStrToInt into an EConvertError that quotes the refused text, so
// both conversions accept the same input: "abc" gives "'abc' is not a valid integer value".
[[noreturn]] void ConvertFailed(std::string_view S)
{
    std::string message;
    message.reserve(S.size() + 32);
    message += '\'';
    message += S;
    message += "' is not a valid integer value";
    throw EConvertError(message);
}

} // namespace

std::int32_t StrToInt(std::string_view S)
{
    const std::optional<std::int32_t> value = TryStrToInt(S);
    if (!value)
        ConvertFailed(S);
    return *value;
}

} // namespace rtl
