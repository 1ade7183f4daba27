#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// How a settings value becomes a 32-bit integer: optional leading spaces, one sign, then either
// decimal digits in range or a hexadecimal number ("$", "x", "X", "0x", "0X") that fits in
// 32 bits, read as signed. Nothing may follow the digits. Refused texts give nullopt, so the
// caller falls back on the key's default.
std::optional<std::int32_t> ParseSettingsInteger(std::string_view text);
