#include "CheckCommand.h"

#include "CheckLibrary.h"
#include "CheckReport.h"
#include "FileHelpers.h"
#include "FindingDetails.h"
#include "GbkCodec.h"
#include "JsonReport.h"
#include "NamedInput.h"
#include "PrintableText.h"
#include "ProgramVersion.h"
#include "TitleCheck.h"
#include "ToolArguments.h"
#include "WordLibrary.h"
#include "WordMatcher.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace qingtan {
namespace {

constexpr std::string_view kUsage =
    R"(Usage: qingtan-check [--library FILE] [--exceptions FILE] [--claims FILE] [--own-words FILE]
                     [--category NAME]... [--json] [--variants] [--no-sound-alikes]
                     [--titles FILE] [TITLE]...

Checks video titles for banned words (违规词) and prints the report, category by category.

  --library FILE    the word library to use (default: douyin_ck.txt beside this program or,
                    when installed, in the user's data folder, as the window uses it, with
                    that folder's exceptions douyin_allow.txt, claim rules douyin_claims.txt
                    and own words 自定义词库.txt)
  --exceptions FILE the exceptions to use, a line <例外词>|…|<: a word found wholly inside
                    a place where one of them stands is no finding. Replaces the data
                    folder's douyin_allow.txt; with --library there are none unless given
  --claims FILE     the claim rules to use (a rules file as data/douyin_claims.txt): claims
                    that no fixed word holds (7天瘦10斤). Replaces the data folder's
                    douyin_claims.txt; with --library there are none unless given
  --own-words FILE  the creator's own words to use, a line <category>|…|< per category,
                    and own exceptions, <例外词>|…|<; the words are checked after their
                    category's. Replaces the data folder's 自定义词库.txt; with --library
                    there are none unless given
  --category NAME   check this category; may repeat. NAME is one of
                    不文明用语 疑似欺骗 刺激消费 歧视用语 通用 化妆品 普通商品.
                    Without it all seven are checked.
  --json            print one JSON object per title (JSON Lines) instead of the report:
                    {"title":..., "categories":{NAME:[{"word":..., "positions":[...]}]},
                     "variants":{NAME:[{"word":..., "spans":[[FIRST, LAST], ...]}]}}
                    with the ticked categories, the words found in word-list order and
                    the 1-based character positions where each stands in the title, and
                    the words found written as variants with the first and last
                    character of each place; an own word carries "own":true, a variant
                    in pinyin or by a homophone "kind":"pinyin" or "kind":"homophone".
                    With claim rules in the library, "claims":{NAME:[{"rule":...,
                    "spans":[[FIRST, LAST], ...], "texts":[...]}]} after "variants"
  --variants        after each report, list the words found written as variants (疑似变体):
                    in another case, in full-width forms, with up to three separators
                    (blanks, punctuation, symbols, emoji) between their characters, or in
                    traditional characters; those in pinyin (拼音) or homophones (疑似谐音);
                    and, with claim rules in the library, the claims (疑似违规宣称) found.
                    They then count for the exit status too
  --no-sound-alikes find no words in pinyin (zui好 for 最好) or homophones (顶极 for 顶级)
  --titles FILE     also check the titles of FILE (UTF-8, one per line, empty lines skipped)
  --help            show this text
  --version         show this program's version

Each FILE is a regular file or a stream (a pipe or FIFO such as /dev/stdin or <(...), or a
terminal), read as it comes; a directory or another device is refused. A damaged library,
exceptions, rules or own-words file is named on standard error, and the check goes on with
its whole lines.

Titles are UTF-8 arguments. With none and no --titles, titles are read from standard
input, one per line; empty lines are skipped. Lines read are checked as they arrive and each
report is written at once. Each report is printed in UTF-8 with CR LF line ends; with more
than one title each report is preceded by a line naming its title, as it is when standard
input stays quiet for half a second after a title or the titles come from a stream. Titles are echoed as well-formed UTF-8: ill-formed bytes as U+FFFD,
control characters but tab as their pictures (␛ for ESC).

Exit status: 0 when no title has a banned word, 1 when at least one has (or, with
--variants, a variant of one or a claim), 2 on bad arguments, an empty title or one holding
a NUL, a library that cannot be loaded, an exceptions, rules or own-words file that cannot
be read, or output that cannot be written.
)";

struct Options {
    CheckLibraryFiles files;
    CategorySelection selection;
    std::vector<std::string> titles;
    std::optional<std::string> titlesFile;
    bool json = false;
    bool variants = false;
    bool noSoundAlikes = false;
    bool help = false;
    bool version = false;
};

std::optional<Category> categoryFromUtf8(std::string_view name) {
    for (const Category category : kAllCategories) {
        if (CategoryNameUtf8(category) == name) {
            return category;
        }
    }
    return std::nullopt;
}

// Fills `options` from the arguments; returns an error text for bad arguments.
std::optional<std::string> parseArguments(const std::vector<std::string>& args, Options& options) {
    CLI::App app;
    PrepareToolParser(app);
    std::vector<std::string> categoryNames;
    app.add_option("--library", options.files.library);
    app.add_option("--exceptions", options.files.exceptions);
    app.add_option("--claims", options.files.claims);
    app.add_option("--own-words", options.files.ownWords);
    app.add_option("--category", categoryNames)->allow_extra_args(false); // one name per --category
    app.add_flag("--json", options.json);
    app.add_flag("--variants", options.variants);
    app.add_flag("--no-sound-alikes", options.noSoundAlikes);
    app.add_option("--titles", options.titlesFile);
    app.add_flag("-h,--help", options.help);
    app.add_flag("--version", options.version);
    app.add_option("titles", options.titles);
    if (const auto error = ParseToolArguments(app, args)) {
        return ArgumentErrorText(*error, "option");
    }
    if (!categoryNames.empty()) {
        // Ticking categories by hand unticks all the others and 全部检测, as in the window.
        options.selection = CategorySelection{false, {}};
    }
    for (const std::string& name : categoryNames) {
        const auto category = categoryFromUtf8(name);
        if (!category) {
            return "unknown category: " + name;
        }
        options.selection.ticked[IndexOf(*category)] = true;
    }
    return std::nullopt;
}

// The next non-empty line of `lines`, without the CR before its LF; nothing at the end or when reading fails.
std::optional<std::string> nextTitle(std::istream& lines) {
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            return line;
        }
    }
    return std::nullopt;
}

// How long a title read from standard input waits for the next line or the end before it is answered: long enough for
// a pipe whose writer has written all it has, short enough to answer someone typing at once.
constexpr std::chrono::milliseconds kNextTitlePatience{500};

// Checks titles one at a time and prints each report as soon as it is made, so that a title piped in is answered
// while its writer still holds the pipe, and a file of any length is checked in the memory of its longest title.
class TitleReporter {
public:
    TitleReporter(const Options& options, const WordMatcher& matcher, std::ostream& out, std::ostream& err)
        : m_options(options), m_matcher(matcher), m_out(out), m_err(err) {}

    // From now on each report is preceded by a line naming its title.
    void nameEach() { m_named = true; }

    // Checks one title and prints its report; false when the title is refused or the report cannot be written, which
    // is said on `err`.
    bool report(const std::string& title) {
        const WideText wideTitle = GbkCodec::utf8ToWide(title);
        // The check reads a title up to its first NUL, as the window's text; what stands after it was never seen.
        if (title.find('\0') != std::string::npos) {
            m_err << "qingtan-check: a title holds a NUL character, which ends it for the check: "
                  << PrintableUtf8(wideTitle) << '\n';
            return false;
        }
        std::string statusText;
        const ShowStatusFn toStatusText = [&statusText](const AnsiText& text, ColorRef) {
            statusText = GbkCodec::toUtf8(text);
        };
        if (!RunCheck(m_state, m_matcher, wideTitle, m_options.selection, toStatusText)) {
            m_err << statusText << '\n';
            return false;
        }
        const CategoryTicks& ticked = m_options.selection.ticked;
        ComposeReport(m_state, ticked, toStatusText);
        if (m_options.json) {
            m_out << JsonReportLine(title, m_state, m_matcher, ticked) << '\n';
        } else {
            if (m_named) {
                m_out << "标题：" << PrintableUtf8(wideTitle) << "\r\n";
            }
            m_out << GbkCodec::toUtf8(m_state.checkReport);
            if (m_options.variants) {
                m_out << FindingDetailsText(m_state, m_matcher, ticked);
            }
        }
        if (!m_out.flush()) {
            m_err << "qingtan-check: the report cannot be written\n";
            return false;
        }
        // The details (--variants) show variants and claims; only there do they count, as the report's words do.
        m_anyViolation = m_anyViolation || !m_state.occurrences.empty() ||
                         (m_options.variants && (!m_state.variants.empty() || !m_state.claims.empty()));
        return true;
    }

    // Reports each non-empty line of `in` (a CR before its LF dropped) as it is read; false at the first title
    // refused or when reading fails, which is said on `err` naming `source`.
    bool reportLines(std::istream& in, std::string_view source) {
        while (const std::optional<std::string> title = nextTitle(in)) {
            if (!report(*title)) {
                return false;
            }
        }
        if (in.bad()) {
            m_err << "qingtan-check: reading " << source << " failed\n";
            return false;
        }
        return true;
    }

    bool anyViolation() const { return m_anyViolation; }

private:
    const Options& m_options;
    const WordMatcher& m_matcher;
    bool m_named = false;
    std::ostream& m_out;
    std::ostream& m_err;
    CheckState m_state;
    bool m_anyViolation = false;
};

} // namespace

int RunCheckCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
                    const FilesDirectoryFn& filesDirectory, const InputWaitFn& waitForInput) {
    if (!GbkCodec::available()) {
        err << "qingtan-check: this system cannot convert code page 936 (GBK) text, which the word library is written "
               "in\n";
        return kExitUsage;
    }
    Options options;
    if (const auto error = parseArguments(args, options)) {
        err << "qingtan-check: " << *error << "\n\n" << kUsage;
        return kExitUsage;
    }
    if (options.help) {
        out << kUsage;
        return kExitClean;
    }
    if (options.version) {
        out << VersionLine("qingtan-check");
        return kExitClean;
    }

    WordLibrary library;
    if (!LoadCheckLibrary(options.files, filesDirectory, err, library)) {
        return kExitUsage;
    }
    // Only the JSON and --variants show variants; the plain report needs neither OpenCC nor the variant matcher.
    std::optional<VariantNormalizer> normalizer;
    if (options.variants && !VariantNormalizer::Available()) {
        err << "qingtan-check: warning: this build finds no variants (it was built without OpenCC)\n";
    }
    if ((options.json || options.variants) && VariantNormalizer::Available()) {
        auto traditional = TraditionalToSimplified::Load();
        if (!traditional) {
            err << "qingtan-check: warning: OpenCC's t2s.json cannot be loaded, so traditional characters are not "
                   "matched as variants\n";
        }
        normalizer.emplace(std::move(traditional));
    }
    const WordMatcher matcher(library, normalizer ? &*normalizer : nullptr,
                              options.noSoundAlikes ? SoundAlikes::Off : SoundAlikes::On);

    // Titles: the arguments, then the lines of --titles or, when neither is given, of standard input.
    std::ifstream titlesFile;
    std::istream* titleLines = options.titles.empty() ? &in : nullptr;
    std::string titlesSource = "standard input";
    bool titlesFromStream = false;
    if (options.titlesFile) {
        const std::filesystem::path path = PathFromUtf8(*options.titlesFile);
        titlesSource = Utf8FromPath(path);
        const InputKind kind = KindOfInput(path);
        if (kind == InputKind::RegularFile || kind == InputKind::Stream) {
            titlesFile.open(path, std::ios::binary);
        }
        titlesFromStream = kind == InputKind::Stream;
        if (!titlesFile.is_open()) {
            err << "qingtan-check: cannot read " << titlesSource << '\n';
            return kExitUsage;
        }
        titleLines = &titlesFile;
    }
    TitleReporter reporter(options, matcher, out, err);
    // With more than one title each report is named. Whether a second one follows is read ahead; a stream named with
    // --titles, or standard input that stays quiet after a title, is answered at once with the report named, since
    // more may come.
    std::vector<std::string> firstTitles = options.titles; // the arguments, then the titles read ahead
    bool named = firstTitles.size() > 1 || titlesFromStream;
    if (!named && titleLines != nullptr) {
        const bool mayWait = titleLines == &in && waitForInput;
        while (firstTitles.size() < 2) {
            if (!firstTitles.empty() && mayWait && !waitForInput(kNextTitlePatience)) {
                named = true;
                break;
            }
            std::optional<std::string> title = nextTitle(*titleLines);
            if (!title) {
                break;
            }
            firstTitles.push_back(std::move(*title));
        }
        named = named || firstTitles.size() > 1;
    }
    if (named) {
        reporter.nameEach();
    }
    for (const std::string& title : firstTitles) {
        if (!reporter.report(title)) {
            return kExitUsage;
        }
    }
    if (titleLines != nullptr && !reporter.reportLines(*titleLines, titlesSource)) {
        return kExitUsage;
    }
    return reporter.anyViolation() ? kExitViolations : kExitClean;
}

} // namespace qingtan
