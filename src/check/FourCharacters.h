#pragma once

#include <cstdint>

namespace qingtan {

// Chinese titles in code page 936 are mostly characters of two bytes: these read them four at a time, without
// waiting for each character's length.

// Eight bytes from `bytes` on, the first in the lowest byte; compilers make this one load.
inline std::uint64_t LoadEightBytes(const unsigned char* bytes) {
    return std::uint64_t{bytes[0]} | std::uint64_t{bytes[1]} << 8 | std::uint64_t{bytes[2]} << 16 |
           std::uint64_t{bytes[3]} << 24 | std::uint64_t{bytes[4]} << 32 | std::uint64_t{bytes[5]} << 40 |
           std::uint64_t{bytes[6]} << 48 | std::uint64_t{bytes[7]} << 56;
}

inline constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFu;

// Whether bytes 0, 2, 4 and 6 of `eight` are lead bytes (0x81 to 0xFE): then, from a character start, the eight bytes
// are four characters of two bytes whatever bytes 1, 3, 5 and 7 are. Each 16-bit lane holds one byte, so adding to
// all lanes at once carries into bit 8 of a lane alone: 0x7F carries from 0x81 up, 1 from 0xFF.
inline bool FourDoubleByteCharacters(std::uint64_t eight) {
    const std::uint64_t even = eight & kEvenBytes;
    const std::uint64_t atLeast81 = even + 0x007F007F007F007Fu;
    const std::uint64_t is100 = even + 0x0001000100010001u;
    constexpr std::uint64_t kBit8 = 0x0100010001000100u;
    return (atLeast81 & ~is100 & kBit8) == kBit8;
}

} // namespace qingtan
