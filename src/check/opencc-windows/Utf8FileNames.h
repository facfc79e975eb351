#pragma once

// Included before the source of OpenCC that opens its dictionaries, in a Windows build. OpenCC names its files in UTF-8
// but opens them with fopen, which on Windows reads a name in the ANSI code page: a dictionary in a folder named
// outside that code page (a Chinese folder on most systems) would not be found. There it opens them through this
// instead.
#include <cstdio>

std::FILE* QingtanOpenUtf8File(const char* utf8Name, const char* mode);

#define fopen QingtanOpenUtf8File
