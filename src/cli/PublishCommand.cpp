#include "PublishCommand.h"

#include "Base64.h"
#include "DuplicateWords.h"
#include "FileHelpers.h"
#include "GbkCodec.h"
#include "LibraryAdditions.h"
#include "LibraryCheck.h"
#include "LibraryFileText.h"
#include "LibraryFiles.h"
#include "ProgramVersion.h"
#include "ToolArguments.h"
#include "WordLibrary.h"

#include <CLI/CLI.hpp>

#include <array>
#include <filesystem>
#include <ostream>

namespace qingtan {
namespace {

constexpr std::string_view kUsageHead =
    R"(Usage: qingtan-publish --library FILE --version TEXT --out DIR [--exceptions FILE] [--claims FILE]
       qingtan-publish --version

Publishes a word library for the program's start-up update: checks that FILE is a
whole library (GBK, seven non-empty lines ending in CR LF, each of the form
<category>|words|< and naming one of the categories 不文明用语 疑似欺骗 刺激消费
歧视用语 通用 化妆品 普通商品 once),
then writes DIR/douyin_ck.txt (the file as Base64) and DIR/douyin_ver.txt (TEXT,
stored in GBK without a line end). TEXT is one line of printable characters, at
most )";
constexpr std::string_view kUsageTail = R"( bytes in GBK (a Chinese character takes two). Serve DIR as the
server's base address. A word that one category lists more than once is named in
a warning, since a check reports every copy; the library is still published.

--exceptions FILE publishes phrases that are never reported as findings: FILE
is one GBK line <例外词>|phrase|phrase|<, written as DIR/douyin_allow.txt (the
file as Base64) under the same version. Without it, a douyin_allow.txt of an
earlier publication is removed from DIR, so programs drop the old exceptions.

--claims FILE publishes claim rules, found in titles as claims (7天瘦10斤): FILE
is a GBK rules file (data/README.md) holding at least one rule, written as
DIR/douyin_claims.txt (the file as Base64) under the same version. Without it, a
douyin_claims.txt of an earlier publication is removed from DIR likewise.

Programs update when TEXT differs from the version they hold, so give every
publication a new TEXT. --version alone shows this program's version.

Exit status: 0 when published, 1 when the library, the exceptions or the rules
were refused or a file could not be written (nothing is written for a refused
file), 2 on bad arguments.
)";

std::string usage() {
    return std::string(kUsageHead) + std::to_string(kMaxVersionBytes) + std::string(kUsageTail);
}

// A word listed twice in one category is reported twice by every check: worth knowing before it goes out, though
// the library is whole.
void warnOfDuplicates(const ByteBuffer& bytes, std::ostream& err) {
    WordLibrary library;
    TextArray lines;
    ParseLibraryText(AnsiFromBuffer(bytes), library, lines);
    for (const DuplicateWord& duplicate : FindDuplicateWords(library)) {
        err << "qingtan-publish: warning: " << CategoryNameUtf8(duplicate.category) << " lists "
            << GbkCodec::toUtf8(duplicate.word) << ' ' << duplicate.copies
            << " times; every copy is reported where the word is found\n";
    }
}

// Why a file's bytes cannot be published as the library's exceptions; nothing when they can. The program checks the
// payload as GBK, as it does the library's.
std::optional<std::string> exceptionsRefusal(const ByteBuffer& bytes) {
    if (IsUtf8LibraryFile(bytes)) {
        return "the file is UTF-8; published exceptions must be saved in GBK (code page 936)";
    }
    WordList exceptions;
    return ParseExceptions(bytes, exceptions);
}

std::optional<std::string> claimsRefusal(const ByteBuffer& bytes) {
    if (IsUtf8LibraryFile(bytes)) {
        return "the file is UTF-8; published rules must be saved in GBK (code page 936)";
    }
    return PublishedClaimsFault(bytes);
}

// A file published beside the library, checked and encoded before anything is written.
struct BesideFile {
    std::string_view name;              // the file's name on the server
    std::string_view kind;              // what it holds, for messages: "exceptions"
    std::string_view fileKind;          // "an exceptions file"
    std::optional<std::string> payload; // its Base64 text; nothing when not published
    std::size_t size = 0;
};

// Reads and checks the named file, or says on `err` why it cannot be published; nothing is written either way.
bool prepareBesideFile(const std::optional<std::string>& named,
                       std::optional<std::string> (*refusal)(const ByteBuffer&), std::ostream& err, BesideFile& file) {
    if (!named) {
        return true;
    }
    const std::filesystem::path path = PathFromUtf8(*named);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        err << "qingtan-publish: cannot read the " << file.kind << " " << *named << "\nNothing was written.\n";
        return false;
    }
    const ByteBuffer bytes = ReadWholeFile(path);
    if (const std::optional<std::string> fault = refusal(bytes)) {
        err << "qingtan-publish: " << *named << " is not " << file.fileKind << " the program can load: " << *fault
            << "\nNothing was written.\n";
        return false;
    }
    file.payload = Base64Encode(bytes);
    file.size = bytes.size();
    return true;
}

// Writes the file or, without it, removes that of an earlier publication: under the new version it would be served
// as its own.
bool writeOrWithdraw(const std::filesystem::path& file, const std::optional<std::string>& payload) {
    if (payload) {
        return WriteFileAtomically(file, *payload);
    }
    std::error_code error;
    std::filesystem::remove(file, error);
    return !error;
}

} // namespace

int RunPublishCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!GbkCodec::available()) {
        err << "qingtan-publish: this system cannot convert code page 936 (GBK) text, which the word library is "
               "written in\n";
        return kPublishUsage;
    }
    // --version takes the publication's version text; alone, it asks for the program's, as with the other tools.
    if (args == std::vector<std::string>{"--version"}) {
        out << VersionLine("qingtan-publish");
        return kPublishDone;
    }
    std::optional<std::string> library;
    std::optional<std::string> version;
    std::optional<std::string> outDir;
    std::optional<std::string> exceptions;
    std::optional<std::string> claims;
    bool help = false;
    CLI::App app;
    PrepareToolParser(app);
    app.add_option("--library", library);
    app.add_option("--version", version);
    app.add_option("--out", outDir);
    app.add_option("--exceptions", exceptions);
    app.add_option("--claims", claims);
    AddFlagThatStopsReading(app, "-h,--help", help);
    if (const auto error = ParseToolArguments(app, args)) {
        err << "qingtan-publish: " << ArgumentErrorText(*error, "argument") << '\n';
        if (error->kind != ArgumentError::Kind::MissingValue) {
            err << '\n' << usage();
        }
        return kPublishUsage;
    }
    if (help) {
        out << usage();
        return kPublishDone;
    }
    if (!library || !version || !outDir) {
        err << "qingtan-publish: --library, --version and --out are all needed\n\n" << usage();
        return kPublishUsage;
    }

    // The version must be one the program takes: anything else would make every update from this server fail.
    const AnsiText versionText = GbkCodec::fromUtf8(*version);
    if (!IsPublishableVersion(versionText) || GbkCodec::toUtf8(versionText) != *version) {
        err << "qingtan-publish: the version must be one line of printable characters that GBK can hold, at most "
            << kMaxVersionBytes << " bytes in GBK (" << kMaxVersionBytes / 2 << " Chinese characters), got \""
            << *version << "\"\n";
        return kPublishUsage;
    }

    const std::filesystem::path libraryPath = PathFromUtf8(*library);
    std::error_code error;
    if (!std::filesystem::is_regular_file(libraryPath, error)) {
        err << "qingtan-publish: cannot read the library " << *library << "\n";
        return kPublishRefused;
    }
    const ByteBuffer bytes = ReadWholeFile(libraryPath);
    // The program stores the payload unchanged and checks it as GBK: a UTF-8 library would be refused by every
    // program that downloads it.
    const std::optional<std::string> refusal =
        IsUtf8LibraryFile(bytes) ? std::optional<std::string>("the file is UTF-8; a published library must be saved "
                                                              "in GBK (code page 936)")
                                 : LibraryFault(bytes);
    if (refusal) {
        err << "qingtan-publish: " << *library << " is not a library the program can load: " << *refusal
            << "\nNothing was written.\n";
        return kPublishRefused;
    }

    // The exceptions and the rules, in the order they are written.
    std::array<BesideFile, 2> besides{BesideFile{kExceptionsFileName, "exceptions", "an exceptions file", {}, 0},
                                      BesideFile{kClaimsFileName, "rules", "a rules file", {}, 0}};
    if (!prepareBesideFile(exceptions, exceptionsRefusal, err, besides[0]) ||
        !prepareBesideFile(claims, claimsRefusal, err, besides[1])) {
        return kPublishRefused;
    }

    warnOfDuplicates(bytes, err);

    const std::filesystem::path dir = PathFromUtf8(*outDir);
    std::filesystem::create_directories(dir, error);
    const std::string payload = Base64Encode(bytes);
    // The exceptions, the rules and the library go first: a server caught between the writes still offers the old
    // version, so no program takes the new version text for files it has not got.
    for (const BesideFile& beside : besides) {
        if (!writeOrWithdraw(dir / beside.name, beside.payload)) {
            err << "qingtan-publish: cannot " << (beside.payload ? "write " : "remove the earlier ") << *outDir << "/"
                << beside.name << "\n";
            return kPublishRefused;
        }
    }
    if (!WriteFileAtomically(dir / kLibraryFileName, payload)) {
        err << "qingtan-publish: cannot write " << *outDir << "/" << kLibraryFileName << "\n";
        return kPublishRefused;
    }
    if (!WriteFileAtomically(dir / kVersionFileName, versionText)) {
        err << "qingtan-publish: cannot write " << *outDir << "/" << kVersionFileName << "\n";
        return kPublishRefused;
    }
    out << "Published version " << *version << " to " << *outDir << ": " << kLibraryFileName << " (" << bytes.size()
        << " bytes as " << payload.size() << " bytes of Base64), ";
    for (const BesideFile& beside : besides) {
        if (beside.payload) {
            out << beside.name << " (" << beside.size << " bytes as " << beside.payload->size()
                << " bytes of Base64), ";
        }
    }
    out << kVersionFileName;
    for (const BesideFile& beside : besides) {
        if (!beside.payload) {
            out << ", no " << beside.name;
        }
    }
    out << "\n";
    return kPublishDone;
}

} // namespace qingtan
