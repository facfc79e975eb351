/*
 * Parses the claim rules file line by line into ClaimRules, keeping a local map of named lists
 * that grows as list lines are met. ParseLibraryLine splits each line into a name and a body. A
 * name in braces defines a list, a category name starts a rule whose body alternates parts and
 * bounds, and any other name is a fault. Each line is checked against the lists defined above it,
 * so a list must come before its first use. A faulty line adds nothing, but parsing goes on, and
 * only the first fault is returned.
 */
#include "ClaimRules.h"

#include "GbkCodec.h"
#include "LibraryLines.h"
#include "TextUtilities.h"

#include <map>

namespace qingtan {
namespace {

// The largest bound. parseGap admits at most two digits, so this value is only named in its
// message and never compared.
constexpr std::size_t kMostGap = 99;

// The fields of `text` between `separator`s, empty ones kept; a separator counts only where a character begins, as
// '|' may be the trail byte of a GBK character.
std::vector<std::string_view> fields(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = FindAtCharacterStart(text, separator, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

// Size above two means "{}" is not a list name. parsePart then takes it as a word and refuses it
// for its braces.
bool inBraces(std::string_view field) {
    return field.size() > 2 && field.starts_with('{') && field.ends_with('}');
}

// Faults are UTF-8 while the file is GBK, so quoted text is converted first.
std::string inQuotes(std::string_view gbk) {
    return "\"" + GbkCodec::toUtf8(gbk) + "\"";
}

using NamedLists = std::map<AnsiText, TextArray, std::less<>>;

bool isNumberClass(std::string_view name) {
    return name == GbkCodec::fromUtf8(kNumberClassUtf8);
}

// A part is {数} alone, or words and named lists in braces separated by "/".
std::optional<std::string> parsePart(std::string_view field, const NamedLists& lists, ClaimPart& part) {
    // {数} standing alone marks the part as a number and leaves its words empty.
    if (inBraces(field) && isNumberClass(field.substr(1, field.size() - 2))) {
        part.number = true;
        return std::nullopt;
    }
    // A field such as 天/{时间单位} gives the word 天 followed by every word of that list, in the list's
    // order.
    for (const std::string_view word : fields(field, "/")) {
        if (word.empty()) {
            return "has an empty word in the part " + inQuotes(field);
        }
        if (!inBraces(word)) {
            // A brace of a list's name mistyped would otherwise become a word no title holds.
            if (FindAtCharacterStart(word, "{") != std::string_view::npos ||
                FindAtCharacterStart(word, "}") != std::string_view::npos) {
                return "has a brace outside a list's name in the part " + inQuotes(field);
            }
            part.words.emplace_back(word);
            continue;
        }
        const std::string_view name = word.substr(1, word.size() - 2);
        if (isNumberClass(name)) {
            return "has {" + std::string(kNumberClassUtf8) + "} among words in the part " + inQuotes(field) +
                   "; a number stands alone as a part";
        }
        const auto list = lists.find(name);
        if (list == lists.end()) {
            return "names the list " + inQuotes(word) + ", which no line above it defines";
        }
        // The list's words are copied into the part.
        part.words.insert(part.words.end(), list->second.begin(), list->second.end());
    }
    return std::nullopt;
}

std::optional<std::string> parseGap(std::string_view field, std::size_t& gap) {
    // Examples: "7" gives 7 and "07" gives 7; "100", "" and "-1" are refused. stoul therefore only
    // ever sees one or two digits.
    if (field.empty() || field.size() > 2 || field.find_first_not_of("0123456789") != std::string_view::npos) {
        return "has " + inQuotes(field) + " where a bound (0 to " + std::to_string(kMostGap) + " characters) belongs";
    }
    gap = std::stoul(std::string(field));
    return std::nullopt;
}

std::optional<std::string> parseRule(Category category, std::string_view body, const NamedLists& lists,
                                     ClaimRule& rule) {
    const std::vector<std::string_view> parts = fields(body, "|");
    // A valid count is the name plus an odd number of fields. For instance, name|A|3|B has four
    // fields, giving parts A and B with one bound of 3. name|A has two fields, giving one part and
    // no bounds. Either way, gaps ends up one shorter than parts.
    if (parts.size() < 2 || parts.size() % 2 != 0) {
        return std::string(
            "must hold a rule name, then parts and bounds alternating, beginning and ending with a part");
    }
    if (parts[0].empty()) {
        return std::string("has no rule name");
    }
    // On a fault the rule is left half filled, and the caller drops it.
    rule.category = category;
    rule.name = AnsiText(parts[0]);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        // Odd positions are parts and even positions are bounds, so the fields alternate beginning
        // and ending with a part.
        if (i % 2 == 1) {
            ClaimPart part;
            if (auto fault = parsePart(parts[i], lists, part)) {
                return fault;
            }
            rule.parts.push_back(std::move(part));
        } else {
            std::size_t gap = 0;
            if (auto fault = parseGap(parts[i], gap)) {
                return fault;
            }
            rule.gaps.push_back(gap);
        }
    }
    return std::nullopt;
}

std::optional<std::string> parseList(std::string_view name, std::string_view body, NamedLists& lists) {
    // The number class and a name already defined are both refused, so the first definition
    // stands.
    if (isNumberClass(name) || lists.contains(name)) {
        return "defines " + inQuotes("{" + AnsiText(name) + "}") + ", which is defined already";
    }
    TextArray words;
    for (const std::string_view word : fields(body, "|")) {
        if (word.empty()) {
            return std::string("has an empty word in its list");
        }
        words.emplace_back(word);
    }
    lists.emplace(AnsiText(name), std::move(words));
    return std::nullopt;
}

} // namespace

std::optional<std::string> ParseClaimRules(std::string_view text, ClaimRules& rules) {
    // A NUL fault found in the text comes before any line's fault.
    std::optional<std::string> fault = NulFault(text);
    NamedLists lists;
    for (const auto& [number, line] : FilledLines(text)) {
        LibraryLine parsed;
        std::optional<std::string> lineFault = ParseLibraryLine(line, number, parsed);
        if (!lineFault) {
            const std::optional<Category> category = CategoryFromName(parsed.name);
            // Braces are checked before the category, so a list name is never looked up as a
            // category.
            if (inBraces(parsed.name)) {
                lineFault = parseList(parsed.name.substr(1, parsed.name.size() - 2), parsed.words, lists);
            } else if (!category) {
                lineFault = "names " + inQuotes(parsed.name) + ", which is neither a category nor a list in braces";
            } else {
                ClaimRule rule;
                lineFault = parseRule(*category, parsed.words, lists, rule);
                if (!lineFault) {
                    rules.rules.push_back(std::move(rule));
                }
            }
            // Faults from this file's helpers name no line, so the line's name is put in front.
            // Text already beginning "line " is left alone.
            if (lineFault && !lineFault->starts_with("line ")) {
                lineFault = LineName(number) + " " + *lineFault;
            }
        }
        // Only the first fault is kept, and rules from later lines are still added.
        if (lineFault && !fault) {
            fault = std::move(lineFault);
        }
    }
    return fault;
}

} // namespace qingtan
