/*
 * Text helpers for byte strings in which a character may take two bytes. Every search and case
 * change steps by CharacterLength, so no match or change starts inside a character. On top of
 * these sit URL splitting into host, port and path, header-name capitalising and cookie-list
 * merging. FindText and IndexOfText count positions from 1 and give -1 when nothing is found.
 */
#include "WebTextUtilities.h"

#include "TextUtilities.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstddef>

namespace qingtan {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Calls change(byte) on every byte that begins a character, leaving double-byte characters whole.
template <typename Change>
AnsiText mapCharacterStarts(std::string_view text, Change change) {
    // Only the first byte of each character is passed to change; a trailing byte that looks like
    // an ASCII letter is left as it is.
    AnsiText result(text);
    for (std::size_t pos = 0; pos < result.size(); pos += CharacterLength(result, pos)) {
        result[pos] = change(result[pos]);
    }
    return result;
}

bool isBlankAt(std::string_view text, std::size_t pos) {
    // A space, or the two-byte pair 0xA1 0xA1 read as one character, counts as blank.
    return text[pos] == ' ' || (pos + 1 < text.size() && static_cast<unsigned char>(text[pos]) == 0xA1 &&
                                static_cast<unsigned char>(text[pos + 1]) == 0xA1);
}

std::size_t find(std::string_view text, std::string_view needle, std::size_t from = 0, bool ignoreCase = false) {
    // Empty text is answered before FindAtCharacterStart is reached; from is a 0-based byte
    // position.
    if (text.empty()) {
        return kNone;
    }
    return FindAtCharacterStart(text, needle, from, ignoreCase);
}

bool contains(std::string_view text, std::string_view needle) {
    return find(text, needle) != kNone;
}

// "x-a--b" -> "X-A--B": every piece between hyphens capitalised. A hyphen is never the second byte of a character.
AnsiText capitalizeWords(std::string_view name) {
    AnsiText result;
    for (std::size_t start = 0;;) {
        const std::size_t hyphen = name.find('-', start);
        // Empty pieces stay empty, so "x-a--b" splits into "x", "a", "" and "b" and keeps both
        // hyphens.
        result.append(CapitalizeFirst(name.substr(start, hyphen == kNone ? kNone : hyphen - start)));
        if (hyphen == kNone) {
            return result;
        }
        result.push_back('-');
        start = hyphen + 1;
    }
}

// An IPv6 address as a lower-cased URL writes it, in brackets: hexadecimal digits, colons and dots (an IPv4 tail),
// then perhaps a zone after "%".
bool isIpv6Address(std::string_view text) {
    // The address runs to the first '%', and the zone keeps that '%'. "fe80::1%25eth0" gives
    // "fe80::1" and "%25eth0", and both pass. Without any colon, text is not taken as IPv6.
    const std::string_view address = text.substr(0, text.find('%'));
    const std::string_view zone = text.substr(address.size());
    const auto addressByte = [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
    };
    const auto zoneByte = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '%' || c == '-' || c == '.' || c == '_' || c == '~';
    };
    return address.find(':') != std::string_view::npos && std::all_of(address.begin(), address.end(), addressByte) &&
           std::all_of(zone.begin(), zone.end(), zoneByte);
}

// The position of the "]" that closes a host written "[IPv6 address]"; kNone for any other host, brackets around
// anything else included, whose colons stay those of the port.
std::size_t bracketClose(std::string_view host) {
    if (!host.starts_with('[')) {
        return kNone;
    }
    const std::size_t close = host.find(']');
    // "[::1]:8080" gives 4. "[abc]" gives kNone because abc has no colon.
    return close != std::string_view::npos && isIpv6Address(host.substr(1, close - 1)) ? close : kNone;
}

} // namespace

int FindText(std::string_view text, std::string_view needle, int from, bool ignoreCase) {
    // Any from of 1 or less searches from the start. FindText("abcabc", "c", 4) searches from byte
    // 3, finds byte 5 and returns 6.
    const std::size_t start = static_cast<std::size_t>(std::max(from, 1) - 1);
    const std::size_t hit = find(text, needle, start, ignoreCase);
    return hit == kNone ? -1 : static_cast<int>(hit + 1);
}

TextArray SplitKeepingEmpty(std::string_view text, std::string_view delimiter) {
    TextArray pieces;
    // Empty text gives no pieces. Inner empty pieces are kept, but a trailing delimiter adds none:
    // "a;;b;" on ";" gives "a", "", "b".
    if (text.empty()) {
        return pieces;
    }
    if (delimiter.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    std::size_t pieceStart = 0;
    for (std::size_t hit; (hit = find(text, delimiter, pieceStart)) != kNone;) {
        pieces.emplace_back(text.substr(pieceStart, hit - pieceStart));
        pieceStart = hit + delimiter.size();
    }
    if (pieceStart < text.size()) {
        pieces.emplace_back(text.substr(pieceStart));
    }
    return pieces;
}

AnsiText TrimBlanks(std::string_view text) {
    std::size_t first = kNone;
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += CharacterLength(text, pos)) {
        if (!isBlankAt(text, pos)) {
            if (first == kNone) {
                first = pos;
            }
            // end follows the end of the last non-blank character; the min keeps a lead byte at
            // the very end from reaching past the text.
            end = std::min(pos + CharacterLength(text, pos), text.size());
        }
    }
    return first == kNone ? AnsiText() : AnsiText(text.substr(first, end - first));
}

AnsiText AsciiLower(std::string_view text) {
    return mapCharacterStarts(text, LowerAsciiLetter);
}

AnsiText AsciiUpper(std::string_view text) {
    return mapCharacterStarts(text, UpperAsciiLetter);
}

int TextToInteger(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    long long value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        // Capping at INT_MAX + 1 stops overflow on long digit runs, so "-99999999999" clamps to
        // INT_MIN and "99999999999" to INT_MAX. Parsing stops at the first non-digit, so "abc"
        // gives 0.
        value = std::min<long long>(value * 10 + (text[pos] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

AnsiText UrlHost(std::string_view url, bool keepPort) {
    // The whole URL is lowercased, and a '/' is appended so the host always ends before some
    // slash.
    AnsiText address = AsciiLower(url);
    if (address.empty() || address.back() != '/') {
        address.push_back('/');
    }
    AnsiText host;
    if (address.compare(0, 8, "https://") == 0) {
        host = TextBetween(address, "https://", "/");
    } else {
        if (!contains(address, "http://")) {
            address.insert(0, "http://");
        }
        host = TextBetween(address, "http://", "/");
    }
    if (!keepPort) {
        // Without the port, a bracketed IPv6 host comes back without its brackets. Any other host
        // is cut at its first colon.
        if (const std::size_t close = bracketClose(host); close != kNone) {
            return host.substr(1, close - 1);
        }
        if (const std::size_t colon = find(host, ":"); colon != kNone) {
            host.resize(colon);
        }
    }
    return host;
}

int UrlPort(std::string_view url) {
    const AnsiText host = UrlHost(url, true);
    // The colons of an IPv6 address are not the port's: only what follows its closing bracket counts.
    const std::size_t close = bracketClose(host);
    const std::string_view portPart = std::string_view(host).substr(close == kNone ? 0 : close + 1);
    std::size_t lastColon = kNone;
    for (std::size_t hit = find(portPart, ":"); hit != kNone; hit = find(portPart, ":", hit + 1)) {
        lastColon = hit;
    }
    if (lastColon != kNone) {
        return TextToInteger(portPart.substr(lastColon + 1));
    }
    // With no port written, the scheme decides: 443 for https, 80 for anything else.
    return AsciiLower(url.substr(0, 5)) == "https" ? 443 : 80;
}

AnsiText UrlPath(std::string_view url) {
    const std::size_t hostAt = find(url, UrlHost(url), 0, true);
    const std::size_t slash = find(url, "/", hostAt == kNone ? 0 : hostAt);
    return slash == kNone ? AnsiText("/") : AnsiText(url.substr(slash));
}

AnsiText CapitalizeHeaderNames(std::string_view headers) {
    AnsiText result;
    for (const AnsiText& line : SplitKeepingEmpty(headers, "\r\n")) {
        const std::size_t colon = find(line, ":");
        // Lines without a colon, blank ones included, are dropped from the result.
        if (colon == kNone) {
            continue;
        }
        result.append(capitalizeWords(std::string_view(line).substr(0, colon)))
            .append(std::string_view(line).substr(colon))
            .append("\r\n");
    }
    if (!result.empty()) {
        // Removes the CRLF after the last kept line.
        result.resize(result.size() - 2);
    }
    return result;
}

AnsiText CapitalizeFirst(std::string_view text) {
    AnsiText result(text);
    if (!result.empty()) {
        result[0] = UpperAsciiLetter(result[0]);
    }
    return result;
}

AnsiText TextAfterColon(std::string_view text) {
    const std::size_t colon = find(text, ":");
    return colon == kNone ? AnsiText() : TrimBlanks(text.substr(colon + 1));
}

AnsiText TextBefore(std::string_view text, std::string_view separator) {
    const std::size_t hit = find(text, separator);
    // A separator at position 0 gives empty text, as when none is found.
    return (hit == kNone || hit == 0) ? AnsiText() : AnsiText(text.substr(0, hit));
}

AnsiText CookieName(std::string_view item) {
    const std::size_t equals = find(item, "=");
    return TrimBlanks(equals == kNone ? item : item.substr(0, equals));
}

bool HasCookieNamed(const TextArray& items, std::string_view name) {
    return std::any_of(items.begin(), items.end(), [&](const AnsiText& item) { return CookieName(item) == name; });
}

int IndexOfText(const TextArray& items, std::string_view text) {
    const auto hit = std::find(items.begin(), items.end(), text);
    // The result is 1-based, the same as FindText.
    return hit == items.end() ? -1 : static_cast<int>(hit - items.begin()) + 1;
}

AnsiText UniqueItems(std::string_view text, std::string_view separator) {
    TextArray seen;
    AnsiText result;
    for (const AnsiText& piece : SplitKeepingEmpty(text, separator)) {
        // The first occurrence of each piece is kept, in order. "a; b; a" on "; " gives "a; b".
        if (IndexOfText(seen, piece) == -1) {
            seen.push_back(piece);
            result.append(piece).append(separator);
        }
    }
    // Drops the separator after the last kept piece; empty input stays empty.
    result.resize(result.size() >= separator.size() ? result.size() - separator.size() : 0);
    return result;
}

AnsiText MergeCookies(AnsiText& oldCookies, AnsiText& newCookies) {
    for (AnsiText* list : {&oldCookies, &newCookies}) {
        *list = TrimBlanks(*list);
        if (!list->empty() && list->back() == ';') {
            list->push_back(' ');
        }
    }
    const TextArray oldItems = SplitKeepingEmpty(oldCookies, "; ");
    TextArray merged = SplitKeepingEmpty(newCookies, "; ");
    // New items come first and win on name clashes; old items whose name is absent from the new
    // list follow.
    for (const AnsiText& item : oldItems) {
        if (!HasCookieNamed(merged, CookieName(item))) {
            merged.push_back(item);
        }
    }
    constexpr std::string_view kDeleted = "=deleted";
    AnsiText joined;
    for (const AnsiText& item : merged) {
        // An item whose value is "deleted" removes that cookie from the result.
        if (!std::string_view(item).ends_with(kDeleted)) {
            joined.append(item).append("; ");
        }
    }
    joined.resize(joined.size() >= 2 ? joined.size() - 2 : 0);
    // oldCookies is overwritten with the merged list, which is also returned.
    oldCookies = UniqueItems(joined, "; ");
    return oldCookies;
}

} // namespace qingtan
