#include "OwnWordsChange.h"

#include "FileHelpers.h"
#include "GbkCodec.h"
#include "LibraryFileText.h"
#include "LibraryFiles.h"

#include <algorithm>
#include <variant>

namespace qingtan {
namespace {

bool isBlank(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == 0xA0 || unit == 0x3000;
}

WideText trimmed(const WideText& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlank(text[first])) {
        ++first;
    }
    while (last > first && isBlank(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

// Why `text` cannot be an entry of the file; nothing when it can.
std::optional<OwnChangeOutcome> refusal(const WideText& text) {
    if (text.empty()) {
        return OwnChangeOutcome::Empty;
    }
    // Qt gives a line break in a selection as U+2029.
    const auto isControl = [](char16_t unit) {
        return (unit < 0x20 && unit != u'\t') || unit == 0x7F || unit == 0x85 || unit == 0x2028 || unit == 0x2029;
    };
    if (std::any_of(text.begin(), text.end(), isControl)) {
        return OwnChangeOutcome::LineBreak;
    }
    if (text.find_first_of(u"|<") != WideText::npos) {
        return OwnChangeOutcome::Separator;
    }
    // The codec writes "?" for what code page 936 lacks; a text that comes back unchanged lost nothing.
    if (GbkCodec::toWide(GbkCodec::fromWide(text)) != text) {
        return OwnChangeOutcome::NotInCodePage;
    }
    return std::nullopt;
}

// The file as it stands now: its own words, or why they cannot be trusted.
std::variant<OwnWords, OwnChangeOutcome> readOwnWords(const std::filesystem::path& directory) {
    const std::optional<ByteBuffer> bytes = ReadFileIfPresent(directory / OwnWordsFileName());
    if (!bytes) {
        return OwnChangeOutcome::FileUnreadable;
    }
    const AnsiText text = LibraryFileText(*bytes);
    // A file an editor saved as UTF-8 is saved back in GBK: only when GBK holds all of it.
    std::string_view utf8 = *bytes;
    if (utf8.starts_with("\xEF\xBB\xBF")) {
        utf8.remove_prefix(3); // the byte-order mark
    }
    if (IsUtf8LibraryFile(*bytes) && GbkCodec::toUtf8(text) != utf8) {
        return OwnChangeOutcome::FileNotInCodePage;
    }
    OwnWords own;
    if (ParseOwnWords(text, own)) {
        return OwnChangeOutcome::FileDamaged;
    }
    return own;
}

WordList& listOf(OwnWords& own, const std::optional<Category>& category) {
    return category ? own[*category] : own.exceptions;
}

bool holds(const WordList& list, const AnsiText& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Reads the file again, changes it with `change` and saves it; `change` gives the outcome, and only Added and
// Removed are saved.
template <typename Change>
OwnChange changeFile(const std::filesystem::path& directory, AppState& state, const WideText& text, Change change) {
    std::variant<OwnWords, OwnChangeOutcome> read = readOwnWords(directory);
    if (const auto* fault = std::get_if<OwnChangeOutcome>(&read)) {
        return {*fault, text};
    }
    OwnWords own = std::get<OwnWords>(std::move(read));
    const OwnChangeOutcome outcome = change(own);
    if (OwnChangeMade(outcome) && !SaveOwnWords(directory, own)) {
        return {OwnChangeOutcome::NotSaved, text};
    }
    if (own != state.ownWords()) {
        state.setOwnWords(std::move(own));
    }
    return {outcome, text, true};
}

} // namespace

std::vector<OwnEntry> OwnEntries(const OwnWords& own) {
    std::vector<OwnEntry> entries;
    for (const Category category : kAllCategories) {
        for (const AnsiText& word : own[category]) {
            entries.push_back({category, GbkCodec::toWide(word)});
        }
    }
    for (const AnsiText& exception : own.exceptions) {
        entries.push_back({std::nullopt, GbkCodec::toWide(exception)});
    }
    return entries;
}

bool OwnChangeMade(OwnChangeOutcome outcome) {
    return outcome == OwnChangeOutcome::Added || outcome == OwnChangeOutcome::Removed;
}

OwnChange AddOwnEntry(const std::filesystem::path& directory, AppState& state, const OwnEntry& entry) {
    const WideText text = trimmed(entry.text);
    if (const std::optional<OwnChangeOutcome> refused = refusal(text)) {
        return {*refused, text};
    }
    const AnsiText word = GbkCodec::fromWide(text);
    return changeFile(directory, state, text, [&](OwnWords& own) {
        WordList& list = listOf(own, entry.category);
        if (holds(list, word)) {
            return OwnChangeOutcome::AlreadyOwn;
        }
        const WordList& given = entry.category ? state.fileLibrary()[*entry.category] : state.publisherExceptions();
        if (holds(given, word)) {
            return OwnChangeOutcome::AlreadyInLibrary;
        }
        list.push_back(word);
        return OwnChangeOutcome::Added;
    });
}

OwnChange RemoveOwnEntry(const std::filesystem::path& directory, AppState& state, const OwnEntry& entry) {
    const AnsiText word = GbkCodec::fromWide(entry.text);
    return changeFile(directory, state, entry.text, [&](OwnWords& own) {
        WordList& list = listOf(own, entry.category);
        const auto found = std::find(list.begin(), list.end(), word);
        if (found == list.end()) {
            return OwnChangeOutcome::NotThere;
        }
        list.erase(found);
        return OwnChangeOutcome::Removed;
    });
}

} // namespace qingtan
