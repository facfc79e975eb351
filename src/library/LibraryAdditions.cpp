#include "LibraryAdditions.h"

#include "FileHelpers.h"
#include "GbkCodec.h"
#include "LibraryFileText.h"
#include "NamedInput.h"
#include "TextUtilities.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace qingtan {
namespace {

constexpr const char* kUnreadable = "the file is there but cannot be read";

std::string lineName(std::size_t number) {
    return "line " + std::to_string(number);
}

// The non-empty lines of `text` with their 1-based numbers, split at LF with a CR before it dropped: LF cannot be a
// trail byte of code page 936.
std::vector<std::pair<std::size_t, std::string_view>> filledLines(std::string_view text) {
    std::vector<std::pair<std::size_t, std::string_view>> lines;
    std::size_t number = 1;
    for (std::size_t start = 0; start <= text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (!line.empty()) {
            lines.emplace_back(number, line);
        }
        start = end + 1;
    }
    return lines;
}

struct AdditionLine {
    std::string_view name;
    std::string_view words;
};

// The fault of a line that is not "<" name ">|" words "|<"; its name and words otherwise.
std::optional<std::string> parseLine(std::string_view line, std::size_t number, AdditionLine& parsed) {
    if (!line.starts_with('<') || line.find(">|") == std::string_view::npos) {
        return lineName(number) + " must begin with <name>| and end with |<";
    }
    parsed.name = ViewBetween(line, "<", ">|");
    const std::size_t wordsAt = 1 + parsed.name.size() + 2;
    const std::size_t closingAt = FindAtCharacterStart(line, "|<", wordsAt - 1);
    if (closingAt == std::string_view::npos || closingAt + 2 != line.size()) {
        return lineName(number) + " must end with |< after its words, and nothing may follow it";
    }
    parsed.words = closingAt < wordsAt ? std::string_view() : line.substr(wordsAt, closingAt - wordsAt);
    return std::nullopt;
}

// Appends each of `words` that `list` does not hold yet, in order; a set keeps a list of thousands quick to build.
template <typename Words>
void appendNew(WordList& list, const Words& words) {
    std::unordered_set<AnsiText> held(list.begin(), list.end());
    for (const AnsiText& word : words) {
        if (held.insert(word).second) {
            list.push_back(word);
        }
    }
}

void appendNew(WordList& list, std::string_view words) {
    TextArray pieces;
    SplitNonEmpty(words, "|", pieces);
    appendNew(list, pieces);
}

std::optional<std::string> nulFault(std::string_view& text) {
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(0, nul);
    return "byte " + std::to_string(nul + 1) + " is a NUL byte; nothing after it is read";
}

void keepFirst(std::optional<std::string>& fault, std::optional<std::string> next) {
    if (!fault) {
        fault = std::move(next);
    }
}

std::optional<std::string> loadExceptionsBytes(std::string_view bytes, WordLibrary& library, WordList& exceptions,
                                               const ShowStatusFn& showStatus) {
    std::optional<std::string> fault = ParseExceptions(LibraryFileText(bytes), exceptions);
    AddExceptions(library, exceptions);
    if (fault) {
        showStatus(ExceptionsFileDamagedText(), kRed);
    }
    return fault;
}

std::optional<std::string> loadOwnWordsBytes(std::string_view bytes, WordLibrary& library, OwnWords& own,
                                             const ShowStatusFn& showStatus) {
    std::optional<std::string> fault = ParseOwnWords(LibraryFileText(bytes), own);
    AddOwnWords(library, own);
    if (fault) {
        showStatus(OwnWordsFileDamagedText(), kRed);
    }
    return fault;
}

} // namespace

const AnsiText& ExceptionsLineName() {
    static const AnsiText name = GbkCodec::fromUtf8(kExceptionsLineNameUtf8);
    return name;
}

bool OwnWords::empty() const {
    return exceptions.empty() &&
           std::all_of(words.begin(), words.end(), [](const WordList& list) { return list.empty(); });
}

std::optional<std::string> ParseExceptions(std::string_view text, WordList& exceptions) {
    std::optional<std::string> fault = nulFault(text);
    const auto lines = filledLines(text);
    if (lines.size() != 1) {
        keepFirst(fault, "the file holds " + std::to_string(lines.size()) +
                             " non-empty lines; an exceptions file is one line, <" +
                             std::string(kExceptionsLineNameUtf8) + ">|…|<");
    }
    for (const auto& [number, line] : lines) {
        AdditionLine parsed;
        if (auto lineFault = parseLine(line, number, parsed)) {
            keepFirst(fault, std::move(lineFault));
        } else if (parsed.name != ExceptionsLineName()) {
            keepFirst(fault, lineName(number) + " names \"" + GbkCodec::toUtf8(parsed.name) + "\", not " +
                                 std::string(kExceptionsLineNameUtf8));
        } else {
            appendNew(exceptions, parsed.words);
        }
    }
    return fault;
}

std::optional<std::string> ParseOwnWords(std::string_view text, OwnWords& own) {
    std::optional<std::string> fault = nulFault(text);
    std::array<std::size_t, kCategoryCount + 1> namedOn{}; // the categories, then 例外词
    for (const auto& [number, line] : filledLines(text)) {
        AdditionLine parsed;
        if (auto lineFault = parseLine(line, number, parsed)) {
            keepFirst(fault, std::move(lineFault));
            continue;
        }
        const std::optional<Category> category = CategoryFromName(parsed.name);
        if (!category && parsed.name != ExceptionsLineName()) {
            keepFirst(fault, lineName(number) + " names \"" + GbkCodec::toUtf8(parsed.name) +
                                 "\", which is neither a category nor " + std::string(kExceptionsLineNameUtf8));
            continue;
        }
        std::size_t& firstLine = namedOn[category ? IndexOf(*category) : kCategoryCount];
        if (firstLine != 0) {
            keepFirst(fault, lineName(number) + " names " + GbkCodec::toUtf8(parsed.name) + " again (" +
                                 lineName(firstLine) + " already does)");
            continue;
        }
        firstLine = number;
        appendNew(category ? own[*category] : own.exceptions, parsed.words);
    }
    return fault;
}

AnsiText OwnWordsText(const OwnWords& own) {
    AnsiText text;
    const auto addLine = [&text](const AnsiText& name, const WordList& words) {
        if (words.empty()) {
            return;
        }
        text += "<" + name + ">|";
        for (const AnsiText& word : words) {
            text += word + "|";
        }
        text += "<\r\n";
    };
    for (const Category category : kAllCategories) {
        addLine(CategoryName(category), own[category]);
    }
    addLine(ExceptionsLineName(), own.exceptions);
    return text;
}

void AddOwnWords(WordLibrary& library, const OwnWords& own) {
    for (const Category category : kAllCategories) {
        WordList& list = library[category];
        const std::size_t before = list.size();
        appendNew(list, own[category]);
        library.ownWordCounts[IndexOf(category)] += list.size() - before;
    }
    AddExceptions(library, own.exceptions);
}

void AddExceptions(WordLibrary& library, const WordList& exceptions) {
    appendNew(library.exceptions, exceptions);
}

AdditionsLoadResult LoadLibraryAdditions(const std::filesystem::path& directory, WordLibrary& library,
                                         const ShowStatusFn& showStatus) {
    AdditionsLoadResult result;
    // A missing file adds nothing; one that is there but cannot be read is a fault, not an empty file.
    const std::filesystem::path exceptionsFile = directory / kExceptionsFileName;
    if (NameExists(exceptionsFile)) {
        if (const std::optional<ByteBuffer> bytes = ReadFileIfPresent(exceptionsFile)) {
            result.exceptionsFault = loadExceptionsBytes(*bytes, library, result.exceptions, showStatus);
        } else {
            result.exceptionsFault = kUnreadable;
            showStatus(ExceptionsFileUnreadableText(), kRed);
        }
    }
    const std::filesystem::path ownFile = directory / OwnWordsFileName();
    if (NameExists(ownFile)) {
        if (const std::optional<ByteBuffer> bytes = ReadFileIfPresent(ownFile)) {
            result.ownWordsFault = loadOwnWordsBytes(*bytes, library, result.own, showStatus);
        } else {
            result.ownWordsFault = kUnreadable;
            showStatus(OwnWordsFileUnreadableText(), kRed);
        }
    }
    return result;
}

std::optional<std::string> LoadExceptionsFile(const std::filesystem::path& file, WordLibrary& library,
                                              const ShowStatusFn& showStatus) {
    WordList exceptions;
    return loadExceptionsBytes(ReadWholeInput(file), library, exceptions, showStatus);
}

std::optional<std::string> LoadOwnWordsFile(const std::filesystem::path& file, WordLibrary& library,
                                            const ShowStatusFn& showStatus) {
    OwnWords own;
    return loadOwnWordsBytes(ReadWholeInput(file), library, own, showStatus);
}

bool SaveOwnWords(const std::filesystem::path& directory, const OwnWords& own) {
    return WriteFileAtomically(directory / OwnWordsFileName(), OwnWordsText(own));
}

} // namespace qingtan
