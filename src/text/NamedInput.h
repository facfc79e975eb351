#pragma once

#include "TextTypes.h"

#include <filesystem>

namespace qingtan {

// What a file named on a tool's command line is, to read from.
enum class InputKind {
    Missing,     // nothing of that name, or nothing the program may look at
    RegularFile, // a file (or a link to one)
    Stream,      // a pipe or FIFO (standard input, a shell's <(…)) or a terminal: read as it comes, up to its end
    Refused,     // a directory, a disk, a socket or another device (/dev/null, /dev/zero): nothing to take text from
};

// The kind of what `path` names, links followed, so that /dev/stdin is what standard input is. Opens nothing that
// could wait: a FIFO without a writer is told apart without being opened.
InputKind KindOfInput(const std::filesystem::path& path);

// The whole of a regular file or a stream, read to its end; empty for anything else, or when reading failed.
ByteBuffer ReadWholeInput(const std::filesystem::path& path);

} // namespace qingtan
