/*
 * Runs qingtan-update. It parses the arguments into an UpdateContext and takes the directory from
 * --dir or else from the tools' data folder. It then hands the context to LibraryUpdater with the
 * online source and prints each status text as one UTF-8 line. The exit status depends only on the
 * outcome: 1 for UpdateOutcome::Failed and 0 for any other.
 */
#include "UpdateCommand.h"

#include "FileHelpers.h"
#include "GbkCodec.h"
#include "LibraryFiles.h"
#include "LibraryUpdater.h"
#include "ProgramVersion.h"
#include "ToolArguments.h"
#include "ToolFilesDirectory.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <ostream>
#include <string_view>

namespace qingtan {
namespace {

constexpr std::string_view kUsage = R"(Usage: qingtan-update [--dir DIR] [--server URL] [--ca-file FILE]

Brings douyin_ck.txt, douyin_allow.txt and douyin_claims.txt (the exceptions and the claim rules,
when the server publishes them) and douyin_ver.txt in DIR in step with the word-library server, exactly as the desktop program does
at every start, and prints the status text. DIR is by default the folder
the desktop program uses: beside this program or, when installed, the user's data folder.

  --dir DIR        the directory holding the library files
  --server URL     the server's base URL (https, ending in "/"); default: the one built in
  --ca-file FILE   an extra CA bundle to trust for the server's certificate
  --help           show this text
  --version        show this program's version

Exit status: 0 when the library is up to date, 1 when the update failed, 2 on bad arguments or
a data folder that cannot be made.
)";

} // namespace

int RunUpdateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const FilesDirectoryFn& filesDirectory) {
    // This is checked before any argument is read, so even --help ends with 2 on a system without
    // GBK; the status texts arrive in GBK.
    if (!GbkCodec::available()) {
        err << "qingtan-update: this system cannot convert code page 936 (GBK) text, which the word library is written "
               "in\n";
        return 2;
    }
    // The server settings start from the built-in defaults, so --server and --ca-file replace only
    // the fields that are given.
    UpdateContext context{{}, DefaultServerConfig(), {}, {}};
    std::optional<std::string> directory;
    bool help = false;
    bool version = false;
    CLI::App app;
    PrepareToolParser(app);
    app.add_option("--dir", directory);
    app.add_option("--server", context.server.baseUrl);
    app.add_option("--ca-file", context.server.caFile);
    AddFlagThatStopsReading(app, "-h,--help", help);
    AddFlagThatStopsReading(app, "--version", version);
    if (const auto error = ParseToolArguments(app, args)) {
        err << "qingtan-update: " << ArgumentErrorText(*error, "argument") << "\n\n" << kUsage;
        return 2;
    }
    if (help) {
        out << kUsage;
        return 0;
    }
    if (version) {
        out << VersionLine("qingtan-update");
        return 0;
    }
    // With --dir, the data folder is never looked up. Without it, a folder that cannot be prepared
    // has already been reported on `err` by ToolFilesDirectory, so only the exit status remains.
    if (directory) {
        context.directory = PathFromUtf8(*directory);
    } else if (const auto files = ToolFilesDirectory(filesDirectory, "qingtan-update", err)) {
        context.directory = *files;
    } else {
        return 2;
    }

    // The colour is ignored; each status text becomes one line on `out`.
    context.showStatus = [&out](const AnsiText& text, ColorRef) { out << GbkCodec::toUtf8(text) << '\n'; };
    const UpdateOutcome outcome = LibraryUpdater(context, OnlineSourceValue());
    out.flush();
    return outcome == UpdateOutcome::Failed ? 1 : 0;
}

} // namespace qingtan
