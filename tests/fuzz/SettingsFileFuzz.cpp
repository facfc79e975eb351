// 配置.ini as a user or another program may have left it: reading never crashes, and writing the library source
// over any such file stores exactly that value.
#include "FileHelpers.h"
#include "LibraryFiles.h"
#include "SettingsFile.h"
#include "TempDir.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Every input writes 配置.ini atomically, with an fsync of the file and of its directory. On tmpfs those cost
// nothing, so the fuzzer's time goes to the code rather than to the disk.
std::filesystem::path scratchBase() {
    const std::filesystem::path memory = "/dev/shm";
    std::error_code error;
    return std::filesystem::is_directory(memory, error) ? memory : std::filesystem::temp_directory_path();
}

// The harness's own directory, removed when the fuzzer exits.
const std::filesystem::path& directory() {
    static const qingtan::test::TempDir scratch(scratchBase());
    return scratch.path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qingtan;
    const AnsiText& kLocal = LocalSourceValue();
    const SettingsFile settings(directory());
    WriteWholeFile(settings.path(), std::string_view(reinterpret_cast<const char*>(data), size));
    settings.read();
    if (settings.write(kLocal) && settings.read() != kLocal) {
        std::abort();
    }
    return 0;
}
