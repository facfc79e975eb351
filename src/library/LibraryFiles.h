#pragma once

#include "TextTypes.h"

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace qingtan {

// The files the program keeps beside itself, and the settings they hold: the system's file formats, defined once
// here for every part that reads or writes them.

inline constexpr std::string_view kLibraryFileName = "douyin_ck.txt";  // the word library
inline constexpr std::string_view kVersionFileName = "douyin_ver.txt"; // the library version last received
// The publisher's exceptions, fetched with the library under its version; none when the file is missing.
inline constexpr std::string_view kExceptionsFileName = "douyin_allow.txt";
// The publisher's claim rules (ClaimRules.h), fetched with the library under its version as the exceptions are.
inline constexpr std::string_view kClaimsFileName = "douyin_claims.txt";

// 自定义词库.txt, the creator's own words and exceptions, which no update touches.
std::filesystem::path OwnWordsFileName();

// The longest version text, in bytes of code page 936: a date, a number and a short note fit, and the status line
// and the library's tooltip stay readable.
inline constexpr std::size_t kMaxVersionBytes = 64;

// True for a version text qingtan-publish writes and the program takes from a server: 1 to kMaxVersionBytes bytes
// of code page 936 on one line, each character a printable ASCII one (the blank included) or a double-byte one; no
// line end, tab, NUL or other control byte.
bool IsPublishableVersion(std::string_view gbkText);

// 配置.ini, the settings file.
std::filesystem::path SettingsFileName();

// The settings file's one section and its one key, both "词库配置", in code page 936.
const AnsiText& SettingsSectionName();
const AnsiText& SettingsKeyName();

// The two values of the library-source setting in UTF-8, as the windows show them, and in code page 936, as the
// settings file holds them.
inline constexpr std::string_view kOnlineSourceUtf8 = "在线词库";
inline constexpr std::string_view kLocalSourceUtf8 = "本地词库";
const AnsiText& OnlineSourceValue();
const AnsiText& LocalSourceValue();

} // namespace qingtan
