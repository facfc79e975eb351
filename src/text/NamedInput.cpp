/*
 * Sorts what a command-line path names into the kinds of InputKind and reads only the readable
 * ones. KindOfInput follows links through std::filesystem::status; ReadWholeInput relies on it,
 * reading a regular file with ReadWholeFile and a stream through an ifstream to its end, and
 * anything else as empty.
 */
#include "NamedInput.h"

#include "FileHelpers.h"

#include <fstream>
#include <iterator>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace qingtan {
namespace {

// Of the character devices, only a terminal gives text that ends; /dev/zero and /dev/urandom never do.
bool isTerminal([[maybe_unused]] const std::filesystem::path& path) {
#ifdef _WIN32
    return false;
#else
    // O_NONBLOCK keeps the open from waiting on the device, and O_NOCTTY keeps a terminal from
    // becoming the process's controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool terminal = ::isatty(fd) == 1;
    ::close(fd);
    return terminal;
#endif
}

} // namespace

InputKind KindOfInput(const std::filesystem::path& path) {
    std::error_code error;
    // With the error_code overload a failed status yields type none instead of throwing, so an
    // unreadable path counts as Missing.
    switch (std::filesystem::status(path, error).type()) {
    case std::filesystem::file_type::regular:
        return InputKind::RegularFile;
    case std::filesystem::file_type::fifo:
        return InputKind::Stream;
    case std::filesystem::file_type::character:
        return isTerminal(path) ? InputKind::Stream : InputKind::Refused;
    case std::filesystem::file_type::none:
    case std::filesystem::file_type::not_found:
        return InputKind::Missing;
    default:
        return InputKind::Refused;
    }
}

ByteBuffer ReadWholeInput(const std::filesystem::path& path) {
    switch (KindOfInput(path)) {
    case InputKind::RegularFile:
        return ReadWholeFile(path);
    case InputKind::Stream: {
        std::ifstream in(path, std::ios::binary);
        ByteBuffer bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
        // End of input sets only eofbit and failbit, so only a real read error empties the result.
        return in.bad() ? ByteBuffer() : bytes;
    }
    default:
        return {};
    }
}

} // namespace qingtan
