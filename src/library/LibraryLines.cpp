/*
 * Splits file text into numbered non-empty lines, checks each line against the "<name>|words|<"
 * shape, and words the faults the loaders report, naming lines by their 1-based editor numbers.
 */
#include "LibraryLines.h"

#include "TextUtilities.h"

namespace qingtan {

std::string LineName(std::size_t number) {
    return "line " + std::to_string(number);
}

std::vector<std::pair<std::size_t, std::string_view>> FilledLines(std::string_view text) {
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

std::optional<std::string> ParseLibraryLine(std::string_view line, std::size_t number, LibraryLine& parsed) {
    if (!line.starts_with('<') || line.find(">|") == std::string_view::npos) {
        return LineName(number) + " must begin with <name>| and end with |<";
    }
    parsed.name = ViewBetween(line, "<", ">|");
    // The words begin just after "<name>>|", and the closing search starts at that ">|" bar. In
    // "<X>|<" the "|<" found at index 3 lies before wordsAt 4, so the words are empty. In
    // "<X>|a|<" it is found at 5 and the words are "a".
    const std::size_t wordsAt = 1 + parsed.name.size() + 2;
    const std::size_t closingAt = FindAtCharacterStart(line, "|<", wordsAt - 1);
    if (closingAt == std::string_view::npos || closingAt + 2 != line.size()) {
        return LineName(number) + " must end with |< after its words, and nothing may follow it";
    }
    parsed.words = closingAt < wordsAt ? std::string_view() : line.substr(wordsAt, closingAt - wordsAt);
    return std::nullopt;
}

std::optional<std::string> NulFault(std::string_view& text) {
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos) {
        return std::nullopt;
    }
    // The view is shortened in place, so the caller goes on parsing only the part before the NUL.
    text = text.substr(0, nul);
    return "byte " + std::to_string(nul + 1) + " is a NUL byte; nothing after it is read";
}

} // namespace qingtan
