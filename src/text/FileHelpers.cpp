#include "FileHelpers.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace qingtan {
namespace {

#ifdef _WIN32
bool writeDurably(const std::filesystem::path& path, std::string_view bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool ok = true;
    while (ok && !bytes.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        ok = WriteFile(file, bytes.data(), chunk, &written, nullptr) != 0;
        bytes.remove_prefix(written);
    }
    ok = ok && FlushFileBuffers(file) != 0;
    return CloseHandle(file) != 0 && ok;
}

unsigned long processId() {
    return GetCurrentProcessId();
}

bool processRunning(unsigned long id) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) {
        return GetLastError() == ERROR_ACCESS_DENIED; // there, but another user's
    }
    DWORD exitCode = 0;
    const bool running = GetExitCodeProcess(process, &exitCode) != 0 && exitCode == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

// MOVEFILE_WRITE_THROUGH returns only when the rename is on disk: nothing is left to sync. A reader that opened the
// target without delete sharing (an indexer, a virus scanner, another program reading it) blocks the rename while
// it holds the file; such readers let go within moments, so the rename is tried again for a while before it fails.
bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    constexpr int kAttempts = 50;
    constexpr DWORD kPauseMs = 20;
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
            return true;
        }
        const DWORD error = GetLastError();
        const bool heldByReader =
            error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
        if (!heldByReader || attempt == kAttempts) {
            return false;
        }
        Sleep(kPauseMs);
    }
}

bool syncDirectory(const std::filesystem::path&) {
    return true;
}
#else
bool writeDurably(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    bool ok = true;
    while (ok && !bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        ok = written > 0;
        if (ok) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    ok = ok && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

unsigned long processId() {
    return static_cast<unsigned long>(::getpid());
}

bool processRunning(unsigned long id) {
    if (id == 0 || id > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) {
        return false;
    }
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM; // EPERM: there, but another user's
}

bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// A rename lives in the directory: until the directory itself is synced, a power cut can bring back the old name.
// File systems that cannot sync a directory (EINVAL) keep their renames by other means.
bool syncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    return ::close(fd) == 0 && ok;
}
#endif

// The file `path` names once its symbolic links are followed (the path itself when it is none, or when the links
// go round in a circle), so that a link stays a link and its target gets the new content.
std::filesystem::path followLinks(std::filesystem::path path) {
    constexpr int kMaxLinks = 40; // as many as the system itself follows
    for (int followed = 0; followed < kMaxLinks; ++followed) {
        std::error_code error;
        if (!std::filesystem::is_symlink(path, error)) {
            return path;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) {
            return path;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// A name of its own per process and call, so concurrent writers never share a temporary file.
std::filesystem::path temporarySibling(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = path;
    temp += ".part" + std::to_string(processId()) + "-" + std::to_string(++counter);
    return temp;
}

bool allDigits(std::u8string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char8_t c) { return c >= u8'0' && c <= u8'9'; });
}

// The number of the process that wrote a temporary file "<name>.part<process>-<count>", as temporarySibling makes
// them; nothing for any other name. A number too large to be one is 0, which no writer has.
std::optional<unsigned long> temporaryWriter(const std::filesystem::path& candidate,
                                             const std::filesystem::path& path) {
    const std::u8string name = candidate.filename().u8string();
    const std::u8string prefix = path.filename().u8string() + u8".part";
    if (!name.starts_with(prefix)) {
        return std::nullopt;
    }
    const std::u8string_view rest = std::u8string_view(name).substr(prefix.size());
    const std::size_t dash = rest.find(u8'-');
    if (dash == std::u8string_view::npos || !allDigits(rest.substr(0, dash)) || !allDigits(rest.substr(dash + 1))) {
        return std::nullopt;
    }
    const std::string digits(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(dash));
    unsigned long writer = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), writer).ec != std::errc()) {
        return 0;
    }
    return writer;
}

} // namespace

bool NameExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

ByteBuffer ReadWholeFile(const std::filesystem::path& path) {
    return ReadFileIfPresent(path).value_or(ByteBuffer());
}

std::optional<ByteBuffer> ReadFileIfPresent(const std::filesystem::path& path) {
    if (!NameExists(path)) {
        return ByteBuffer();
    }
    if (!IsRegularFile(path)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    // One read of the size the file has now; a file that grows meanwhile is read to its new end below.
    const std::streamoff size = in.tellg();
    ByteBuffer bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in) {
        bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    // The rename must happen beside the target: over the link itself it would put a plain file in the link's place.
    const std::filesystem::path target = followLinks(path);
    const std::filesystem::path temp = temporarySibling(target);
    if (!writeDurably(temp, bytes) || !replaceFile(temp, target)) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    return syncDirectory(target.parent_path());
}

void RemoveLeftoverTemporaries(const std::filesystem::path& path) {
    const std::filesystem::path target = followLinks(path);
    std::error_code error;
    const std::filesystem::path directory = target.parent_path().empty() ? "." : target.parent_path();
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        // A temporary whose writer still runs is being written: another program's update on the same folder.
        const std::optional<unsigned long> writer = temporaryWriter(it->path(), target);
        if (writer && !processRunning(*writer) && it->is_regular_file(ignored)) {
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

unsigned long CurrentProcessId() {
    return processId();
}

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::filesystem::path ExecutableDirectory() {
#ifdef _WIN32
    std::wstring buffer(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()))) == buffer.size()) {
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(length);
    return std::filesystem::path(buffer).parent_path();
#else
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : self.parent_path();
#endif
}

} // namespace qingtan
