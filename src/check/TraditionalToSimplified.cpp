/*
 * Converts traditional Chinese text to simplified with OpenCC, and reports each output character
 * together with the span of input characters it came from. On loading, it reads the dictionaries
 * of a one-step conversion into a sorted table of characters that change and a list of phrases
 * whose conversion differs from converting their characters one by one. It then marks code points
 * in per-character flags and a bitmap. convert, touches and mayChangeAt use these tables, so most
 * titles are decided without OpenCC, and OpenCC converts a title only where such a phrase occurs
 * or the configuration chains several conversions.
 */
#include "TraditionalToSimplified.h"

#include "FileHelpers.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <opencc/Config.hpp>
#include <opencc/Conversion.hpp>
#include <opencc/ConversionChain.hpp>
#include <opencc/Converter.hpp>
#include <opencc/Dict.hpp>
#include <opencc/DictEntry.hpp>
#include <opencc/DictGroup.hpp>
#include <opencc/Exception.hpp>
#include <opencc/Lexicon.hpp>
#include <opencc/Segmentation.hpp>
#include <opencc/Segments.hpp>

namespace qingtan {
namespace {

// Bits of m_bmpFlags; flagsOf works out the same bits for code points above the BMP.
constexpr std::uint8_t kChanges = 1;        // the character dictionary turns it into something else
constexpr std::uint8_t kStartsPhrase = 2;   // a phrase of m_phrases begins with it
constexpr std::uint8_t kSecondInPhrase = 4; // it is the second character of a phrase of m_phrases

// Encodes one code point in one to four bytes, chosen by its range; U+4E2D, below 0x10000, gives
// the three bytes E4 B8 AD.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// OpenCC reads and writes well-formed UTF-8, so no check for ill-formed input is needed here.
std::u32string fromUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone gives the length; a sequence cut short by the end of the text takes
        // only the bytes present, and i then passes the end, which ends the loop.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : length == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        out += c;
        i += length;
    }
    return out;
}

std::string toUtf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        appendUtf8(out, c);
    }
    return out;
}

// Counts the bytes that are not continuation bytes (10xxxxxx), one per code point;
// convertWithOpenCC uses this to measure each segment in characters.
std::size_t codePointCount(const char* utf8) {
    std::size_t count = 0;
    for (; *utf8 != '\0'; ++utf8) {
        count += (static_cast<unsigned char>(*utf8) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// Every dictionary below `dict`, in the order a group consults them.
void collectDictionaries(const opencc::DictPtr& dict, std::vector<opencc::DictPtr>& out) {
    // A group is opened depth-first, so leaves are appended in the order the group consults them.
    if (const auto group = std::dynamic_pointer_cast<opencc::DictGroup>(dict)) {
        for (const opencc::DictPtr& member : group->GetDicts()) {
            collectDictionaries(member, out);
        }
    } else {
        out.push_back(dict);
    }
}

// OpenCC looks for a configuration in the working directory, then in its data folder. A Windows build has no data
// folder: it keeps OpenCC's data beside the program.
opencc::ConverterPtr loadConverter(opencc::Config& loader, const std::string& config) {
#ifdef _WIN32
    // The configuration is read from the program's folder, and that folder is handed to OpenCC as
    // the directory for the files the configuration names.
    const std::filesystem::path file = ExecutableDirectory() / PathFromUtf8(config);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw opencc::FileNotFound(Utf8FromPath(file));
    }
    const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return loader.NewFromString(json, Utf8FromPath(file.parent_path()));
#else
    return loader.NewFromFile(config);
#endif
}

} // namespace

struct TraditionalToSimplified::OpenCC {
    opencc::ConverterPtr converter;
};

// Returns null instead of throwing when the configuration or its dictionaries cannot be loaded, so
// a caller only has to test for null.
std::unique_ptr<TraditionalToSimplified> TraditionalToSimplified::Load(const std::string& config) {
    try {
        opencc::Config loader;
        auto openCC = std::make_unique<OpenCC>(OpenCC{loadConverter(loader, config)});
        std::unique_ptr<TraditionalToSimplified> converter(new TraditionalToSimplified(std::move(openCC)));
        // Must run before any call to convert, touches or mayChangeAt, since they read the tables
        // it fills.
        converter->readDictionaries();
        return converter;
    } catch (const opencc::Exception&) { // a missing or broken file; OpenCC's exceptions are no std::exception
        return nullptr;
    } catch (const std::exception&) { // std::bad_alloc
        return nullptr;
    }
}

TraditionalToSimplified::TraditionalToSimplified(std::unique_ptr<OpenCC> openCC) : m_openCC(std::move(openCC)) {}

TraditionalToSimplified::~TraditionalToSimplified() = default;

// OpenCC converts by longest match over its dictionaries. Where no phrase whose conversion differs from its
// characters' occurs, that gives exactly what converting character by character gives; so the character table and
// the list of such phrases decide quickly, and OpenCC itself converts only the titles that hold such a phrase.
void TraditionalToSimplified::readDictionaries() {
    // One flag byte for every BMP code point.
    m_bmpFlags.assign(0x10000, 0);
    const auto conversions = m_openCC->converter->GetConversionChain()->GetConversions();
    // With this flag set, touches answers yes for every code point and convert always hands the
    // text to OpenCC.
    if (conversions.size() != 1) {
        m_alwaysOpenCC = true; // a chain of conversions does not reduce to one table
        return;
    }
    std::vector<opencc::DictPtr> dictionaries;
    collectDictionaries(conversions.front()->GetDict(), dictionaries);

    std::vector<std::pair<std::u32string, std::u32string>> phrases;
    for (const opencc::DictPtr& dict : dictionaries) {
        for (const auto& entry : *dict->GetLexicon()) {
            std::u32string key = fromUtf8(entry->Key());
            std::u32string target = fromUtf8(entry->GetDefault());
            // One-code-point keys go to the character table, longer keys become candidate phrases,
            // and empty keys are dropped.
            if (key.size() == 1) {
                m_characters.emplace_back(key[0], std::move(target));
            } else if (!key.empty()) {
                phrases.emplace_back(std::move(key), std::move(target));
            }
        }
    }
    // The first dictionary of a group that holds a key decides.
    std::stable_sort(m_characters.begin(), m_characters.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // stable_sort keeps the consulting order among equal code points, so std::unique keeps the
    // entry from the earliest dictionary.
    m_characters.erase(std::unique(m_characters.begin(), m_characters.end(),
                                   [](const auto& a, const auto& b) { return a.first == b.first; }),
                       m_characters.end());
    // Entries that map a character to itself are dropped, so kChanges and characterTarget cover
    // only real changes; the table stays sorted for lower_bound.
    std::erase_if(m_characters, [](const auto& c) { return c.second == std::u32string(1, c.first); });
    for (const auto& [codePoint, target] : m_characters) {
        if (codePoint < 0x10000) {
            m_bmpFlags[codePoint] |= kChanges;
        }
    }

    // A phrase is kept only if its target differs from the targets of its characters joined; AB
    // with target A'B', where A gives A' and B gives B', is dropped because converting character
    // by character gives the same result.
    for (const auto& [key, target] : phrases) {
        std::u32string byCharacters;
        for (const char32_t c : key) {
            const std::u32string* changed = characterTarget(c);
            byCharacters += changed != nullptr ? *changed : std::u32string(1, c);
        }
        if (byCharacters != target) {
            m_phrases.push_back(key);
        }
    }
    // Sorting puts the phrases that share a first character next to each other, which phraseAt and
    // flagsOf rely on.
    std::sort(m_phrases.begin(), m_phrases.end());
    for (const std::u32string& phrase : m_phrases) {
        if (phrase[0] < 0x10000) {
            m_bmpFlags[phrase[0]] |= kStartsPhrase;
        }
        // Every phrase has at least two code points, so phrase[1] exists.
        if (phrase[1] < 0x10000) {
            m_bmpFlags[phrase[1]] |= kSecondInPhrase;
        }
    }
    // A character that is only a phrase's second character changes nothing by itself, so only
    // kChanges and kStartsPhrase set a bit here.
    for (char32_t c = 0; c < 0x10000; ++c) {
        if ((m_bmpFlags[c] & (kChanges | kStartsPhrase)) != 0) {
            m_touched[c >> 6] |= std::uint64_t{1} << (c & 63);
        }
    }
}

// Above the BMP, the flags are computed. A one-character string sorts before every longer phrase
// that starts with it, so lower_bound lands on the first such phrase. Second characters are found
// by a linear scan.
std::uint8_t TraditionalToSimplified::flagsOf(char32_t codePoint) const {
    if (codePoint < 0x10000) {
        return m_bmpFlags[codePoint];
    }
    std::uint8_t flags = characterTarget(codePoint) != nullptr ? kChanges : 0;
    const auto phrase = std::lower_bound(m_phrases.begin(), m_phrases.end(), std::u32string(1, codePoint));
    if (phrase != m_phrases.end() && (*phrase)[0] == codePoint) {
        flags |= kStartsPhrase;
    }
    if (std::any_of(m_phrases.begin(), m_phrases.end(), [codePoint](const auto& p) { return p[1] == codePoint; })) {
        flags |= kSecondInPhrase;
    }
    return flags;
}

bool TraditionalToSimplified::touches(char32_t codePoint) const {
    if (m_alwaysOpenCC) {
        return true;
    }
    if (codePoint < 0x10000) {
        return (m_touched[codePoint >> 6] >> (codePoint & 63) & 1) != 0;
    }
    return (flagsOf(codePoint) & (kChanges | kStartsPhrase)) != 0;
}

// Answers yes when the character changes by itself, or when it starts a phrase and the next
// character is second in some phrase, not necessarily the same one; a yes can therefore be wrong,
// but a no cannot.
bool TraditionalToSimplified::mayChangeAt(char32_t codePoint, char32_t next) const {
    if (!touches(codePoint)) {
        return false; // most characters, decided from the bitmap
    }
    if (m_alwaysOpenCC) {
        return true;
    }
    const std::uint8_t flags = flagsOf(codePoint);
    return (flags & kChanges) != 0 || ((flags & kStartsPhrase) != 0 && (flagsOf(next) & kSecondInPhrase) != 0);
}

const std::u32string* TraditionalToSimplified::characterTarget(char32_t codePoint) const {
    const auto it = std::lower_bound(m_characters.begin(), m_characters.end(), codePoint,
                                     [](const auto& entry, char32_t c) { return entry.first < c; });
    return (it != m_characters.end() && it->first == codePoint) ? &it->second : nullptr;
}

// Tries every phrase that starts with text[pos], from the first one lower_bound finds, against the
// rest of the text.
bool TraditionalToSimplified::phraseAt(std::u32string_view text, std::size_t pos) const {
    const std::u32string_view rest = text.substr(pos);
    // Phrases beginning with text[pos] stand together in sorted order.
    auto it = std::lower_bound(m_phrases.begin(), m_phrases.end(), rest.substr(0, 1),
                               [](const std::u32string& phrase, std::u32string_view first) { return phrase < first; });
    for (; it != m_phrases.end() && (*it)[0] == text[pos]; ++it) {
        if (rest.starts_with(*it)) {
            return true;
        }
    }
    return false;
}

// Returns false and leaves out untouched when nothing would change; otherwise fills out with each
// output character and its input span. A differing phrase anywhere hands the whole text to OpenCC.
bool TraditionalToSimplified::convert(std::u32string_view text, std::vector<ConvertedCharacter>& out) const {
    if (m_alwaysOpenCC) {
        convertWithOpenCC(text, out);
        return true;
    }
    bool changes = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!touches(text[i])) {
            continue; // most characters, decided from the bitmap
        }
        const std::uint8_t flags = flagsOf(text[i]);
        // The cheap flag tests come first, so phraseAt's search runs only where both neighbours
        // can form a phrase.
        if ((flags & kStartsPhrase) != 0 && i + 1 < text.size() && (flagsOf(text[i + 1]) & kSecondInPhrase) != 0 &&
            phraseAt(text, i)) {
            convertWithOpenCC(text, out);
            return true;
        }
        // Scanning goes on after a change is found, because a phrase further on still has to send
        // the text to OpenCC.
        changes = changes || (flags & kChanges) != 0;
    }
    if (!changes) {
        return false;
    }
    out.clear();
    // A target of several characters produces several outputs that all point to the same input
    // character [i, i + 1).
    for (std::uint32_t i = 0; i < text.size(); ++i) {
        const std::u32string* target = (flagsOf(text[i]) & kChanges) != 0 ? characterTarget(text[i]) : nullptr;
        if (target == nullptr) {
            out.push_back({text[i], i, i + 1});
            continue;
        }
        for (const char32_t c : *target) {
            out.push_back({c, i, i + 1});
        }
    }
    return true;
}

// OpenCC converts segment by segment; a segment that keeps its number of characters is traced character by
// character, one that does not is traced as a whole.
void TraditionalToSimplified::convertWithOpenCC(std::u32string_view text, std::vector<ConvertedCharacter>& out) const {
    out.clear();
    const opencc::ConverterPtr& converter = m_openCC->converter;
    const opencc::SegmentsPtr segments = converter->GetSegmentation()->Segment(toUtf8(text));
    const opencc::SegmentsPtr converted = converter->GetConversionChain()->Convert(segments);
    std::uint32_t first = 0;
    // Stops at the shorter of the two segment lists, so a mismatch in their counts cannot read
    // past either list.
    for (std::size_t s = 0; s < segments->Length() && s < converted->Length(); ++s) {
        const auto length = static_cast<std::uint32_t>(codePointCount(segments->At(s)));
        const std::u32string result = fromUtf8(converted->At(s));
        for (std::uint32_t k = 0; k < result.size(); ++k) {
            // A segment of three characters converted to two gives both outputs the span [first,
            // first + 3); a segment of equal length maps character k to [first + k, first + k +
            // 1).
            if (result.size() == length) {
                out.push_back({result[k], first + k, first + k + 1});
            } else {
                out.push_back({result[k], first, first + length});
            }
        }
        first += length;
    }
}

} // namespace qingtan
