#include "VariantMatcher.h"

#include "FourCharacters.h"
#include "GbkCodec.h"
#include "TextUtilities.h"

#include <algorithm>

namespace qingtan {

// The normalised title read as the exact automaton reads characters of code page 936: each unit of a plain word as
// its character there, every other unit as none.
struct VariantMatcher::PlainText {
    const std::uint16_t* symbols;
    std::size_t count;
    const std::uint16_t* gbkSymbol;

    std::uint16_t symbolAt(std::size_t pos) const { return gbkSymbol[symbols[pos]]; }
    static std::size_t after(std::size_t pos) { return pos + 1; }
    std::size_t size() const { return count; }
};

VariantMatcher::VariantMatcher(const WordLibrary& library, const VariantNormalizer& normalizer,
                               const SymbolAutomaton& exact, std::span<const WordEntry> exactEntries,
                               std::span<const WordEntry> notInExact)
    : m_library(library), m_normalizer(normalizer), m_exact(exact), m_exactEntries(exactEntries),
      m_plainPattern(exact.patternCount()), m_gbkSymbol(0x10000, kNoSymbol) {
    std::vector<std::uint16_t> otherSymbols;
    std::vector<std::uint32_t> otherBegins{0};
    NormalizedText normalized;
    std::vector<std::uint16_t> gbkSymbols;
    std::vector<WordSign> signs;
    m_signsOf.push_back(0);
    const auto addOther = [&](const WordEntry& entry) {
        otherSymbols.insert(otherSymbols.end(), normalized.symbols.begin(),
                            normalized.symbols.begin() + static_cast<std::ptrdiff_t>(normalized.length));
        otherBegins.push_back(static_cast<std::uint32_t>(otherSymbols.size()));
        m_otherEntries.push_back(entry);
        for (const WordSign& sign : signs) {
            m_signBefore.push_back(sign.before);
            m_signFolded.push_back(sign.folded);
        }
        m_signsOf.push_back(static_cast<std::uint32_t>(m_signBefore.size()));
    };
    // The keys of a pattern are one word: each is normalised once.
    for (std::uint32_t pattern = 0; pattern < exact.patternCount(); ++pattern) {
        const std::span<const std::uint32_t> keys = exact.keysOf(pattern);
        const WordEntry& first = exactEntries[keys[0]];
        const Form form = normalForm(library[first.category][first.index], normalized, gbkSymbols, signs);
        if (form == Form::Plain) {
            m_plainPattern[pattern] = true;
            m_plainLongest = std::max(m_plainLongest, normalized.length);
            for (std::size_t i = 0; i < normalized.length; ++i) {
                m_gbkSymbol[normalized.symbols[i]] = gbkSymbols[i];
            }
        } else if (form == Form::Other) {
            for (const std::uint32_t key : keys) {
                addOther(exactEntries[key]);
            }
        }
    }
    // Words that end inside a character are no keys of the exact automaton: matched with the others, whatever
    // their form.
    for (const WordEntry& entry : notInExact) {
        if (normalForm(library[entry.category][entry.index], normalized, gbkSymbols, signs) != Form::None) {
            addOther(entry);
        }
    }
    m_other.build(otherSymbols, otherBegins);
}

// Normalises a word into `normalized` and tells how it is matched. A plain word's characters in code page 936, as
// the exact automaton reads them, go to `gbkSymbols`, one per unit of its normal form; its own signs to `signs`
// (a plain word has none).
VariantMatcher::Form VariantMatcher::normalForm(std::string_view word, NormalizedText& normalized,
                                                std::vector<std::uint16_t>& gbkSymbols,
                                                std::vector<WordSign>& signs) const {
    const WideText wide = GbkCodec::toWide(word);
    m_normalizer.normalize(wide, normalized);
    m_normalizer.signsOf(wide, normalized, signs);
    // A word of separators alone would stand everywhere; one with a long run of them nowhere.
    const auto first = normalized.symbols.begin();
    const auto last = first + static_cast<std::ptrdiff_t>(normalized.length);
    if (normalized.length == 0 || std::find(first, last, VariantNormalizer::kBreak) != last) {
        return Form::None;
    }
    if (!std::equal(first, last, wide.begin(), wide.end()) || GbkCodec::fromWide(wide) != word) {
        return Form::Other;
    }
    gbkSymbols.clear();
    for (std::size_t pos = 0; pos < word.size(); pos += CharacterLength(word, pos)) {
        const auto byte = static_cast<unsigned char>(word[pos]);
        gbkSymbols.push_back(static_cast<std::uint16_t>(
            IsLeadByte(word[pos]) ? (byte << 8 | static_cast<unsigned char>(word[pos + 1])) : byte));
    }
    // Each character of code page 936 is one unit of the BMP, and back.
    return gbkSymbols.size() == normalized.length ? Form::Plain : Form::Other;
}

// Each code point of the title became one character of the GBK title ("?" for one that code page 936 lacks).
// Characters of the BMP take their length from the GBK bytes, four at a time where they are four of two bytes; the
// rest, which code page 936 never holds, are asked of the codec, which may give them one "?" or more.
void VariantMatcher::MapToGbk(std::u16string_view title, std::string_view gbkTitle,
                              std::vector<std::uint32_t>& offsets) {
    offsets.resize(title.size() + 1);
    const auto* const gbk = reinterpret_cast<const unsigned char*>(gbkTitle.data());
    const auto surrogate = [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; };
    std::size_t pos = 0;
    for (std::size_t i = 0; i < title.size();) {
        if (i + 4 <= title.size() && pos + 8 <= gbkTitle.size() && !surrogate(title[i]) && !surrogate(title[i + 1]) &&
            !surrogate(title[i + 2]) && !surrogate(title[i + 3]) &&
            FourDoubleByteCharacters(LoadEightBytes(gbk + pos))) {
            for (std::size_t k = 0; k < 4; ++k) {
                offsets[i + k] = static_cast<std::uint32_t>(pos + 2 * k);
            }
            i += 4;
            pos += 8;
            continue;
        }
        const char16_t unit = title[i];
        offsets[i] = static_cast<std::uint32_t>(pos);
        if (surrogate(unit)) {
            const bool pair =
                unit <= 0xDBFF && i + 1 < title.size() && title[i + 1] >= 0xDC00 && title[i + 1] <= 0xDFFF;
            const std::size_t units = pair ? 2 : 1;
            if (pair) {
                offsets[i + 1] = static_cast<std::uint32_t>(pos);
            }
            pos += GbkCodec::fromWide(title.substr(i, units)).size();
            i += units;
        } else {
            pos += pos < gbkTitle.size() ? CharacterLength(gbkTitle, pos) : 1;
            ++i;
        }
    }
    offsets[title.size()] = static_cast<std::uint32_t>(pos);
}

bool VariantMatcher::coveredByExact(const MatchScratch& scratch, const WordEntry& entry, std::size_t begin,
                                    std::size_t end) const {
    const std::size_t length = m_library[entry.category][entry.index].size();
    // The occurrences come in the order of their ends, and one of this word covers the place when its end lies in
    // [end, begin + length]: only those are looked at, so a title dense with words costs no pass over all of them.
    const std::vector<WordOccurrence>& occurrences = scratch.m_occurrences;
    const auto endOf = [this](const WordOccurrence& o) { return o.byteOffset + m_library[o.category][o.entry].size(); };
    auto it = std::partition_point(occurrences.begin(), occurrences.end(),
                                   [&](const WordOccurrence& o) { return endOf(o) < end; });
    for (; it != occurrences.end() && endOf(*it) <= begin + length; ++it) {
        if (it->category == entry.category && it->entry == entry.index) {
            return true;
        }
    }
    return false;
}

// Whether the title holds key's own signs around the place [first, after) of the normalised title where its normal
// form stands; the signs before and after it widen the place's UTF-16 span [beginUnit, endUnit).
bool VariantMatcher::placeSigns(std::uint32_t key, std::size_t first, std::size_t after, std::u16string_view title,
                                const NormalizedText& normalized, std::uint32_t& beginUnit,
                                std::uint32_t& endUnit) const {
    const std::size_t length = after - first;
    for (std::size_t i = m_signsOf[key]; i < m_signsOf[key + 1];) {
        const std::uint32_t before = m_signBefore[i];
        std::size_t next = i + 1;
        while (next < m_signsOf[key + 1] && m_signBefore[next] == before) {
            ++next;
        }
        const std::span<const char32_t> signs(m_signFolded.data() + i, next - i);
        i = next;
        if (before == 0) {
            // The separators since the character before, which a break may follow.
            const std::size_t previous =
                first == 0
                    ? 0
                    : normalized.to[first - (normalized.symbols[first - 1] == VariantNormalizer::kBreak ? 2 : 1)];
            const std::size_t end = normalized.from[first];
            const auto at = m_normalizer.findSigns(title, std::min(previous, end), end, signs, SignPlace::Before);
            if (!at) {
                return false;
            }
            beginUnit = static_cast<std::uint32_t>(*at);
        } else if (before == length) {
            const std::size_t begin = normalized.to[after - 1];
            const std::size_t end =
                after < normalized.length ? normalized.from[after] : std::min(title.find(u'\0'), title.size());
            const auto at = m_normalizer.findSigns(title, begin, std::max(begin, end), signs, SignPlace::After);
            if (!at) {
                return false;
            }
            endUnit = static_cast<std::uint32_t>(*at);
        } else {
            // A converted phrase may trace two characters to one place, with nothing between them.
            const std::size_t end = normalized.from[first + before];
            const std::size_t begin = std::min<std::size_t>(normalized.to[first + before - 1], end);
            if (!m_normalizer.findSigns(title, begin, end, signs, SignPlace::Between)) {
                return false;
            }
        }
    }
    return true;
}

// Runs `automaton` over `text` from the marks and adds the variants it finds: the entries of each key of a pattern
// found (of the patterns in onlyPatterns, when given) whose own signs the title holds there (withSigns: the keys of
// m_other), unless the exact word stands there.
template <typename Text>
void VariantMatcher::findWords(const SymbolAutomaton& automaton, std::span<const WordEntry> entries,
                               const std::vector<bool>* onlyPatterns, bool withSigns, const Text& text,
                               std::size_t marked, std::u16string_view title, std::string_view gbkTitle,
                               MatchScratch& scratch, bool& mapped) const {
    const NormalizedText& normalized = scratch.m_normalized;
    automaton.scan(text, scratch.m_candidates.data(), marked, [&](std::uint32_t pattern, std::size_t after) {
        if (onlyPatterns != nullptr && !(*onlyPatterns)[pattern]) {
            return;
        }
        if (!mapped) { // most titles hold no variant and need no map to code page 936
            MapToGbk(title, gbkTitle, scratch.m_gbkOffset);
            mapped = true;
        }
        const std::size_t first = after - automaton.lengthOf(pattern);
        // TOP⑩ holds no TOP1: a place takes all a title character folded to or nothing of it.
        if ((normalized.changed[first] & NormalizedText::kContinues) != 0 ||
            (after < normalized.length && (normalized.changed[after] & NormalizedText::kContinues) != 0)) {
            return;
        }
        for (const std::uint32_t key : automaton.keysOf(pattern)) {
            std::uint32_t beginUnit = normalized.from[first];
            std::uint32_t endUnit = normalized.to[after - 1];
            if (withSigns && m_signsOf[key] != m_signsOf[key + 1] &&
                !placeSigns(key, first, after, title, normalized, beginUnit, endUnit)) {
                continue;
            }
            const std::size_t begin = scratch.m_gbkOffset[beginUnit];
            const std::size_t end = scratch.m_gbkOffset[endUnit];
            const WordEntry& entry = entries[key];
            if (!coveredByExact(scratch, entry, begin, end)) {
                scratch.m_variants.push_back({entry.category, entry.index, begin, end});
            }
        }
    });
}

// A plain word stands in the normalised title as a variant only where normalising changed the title, so its place
// holds a changed symbol and begins fewer than m_plainLongest symbols before it: only such places are marked.
std::size_t VariantMatcher::markNearChanges(const NormalizedText& normalized, std::uint32_t* marks) const {
    const PlainText text{normalized.symbols.data(), normalized.length, m_gbkSymbol.data()};
    std::size_t marked = 0;
    std::size_t next = 0; // the first place not looked at yet
    for (std::size_t changed = 0; changed < text.count; ++changed) {
        if (normalized.changed[changed] == 0) {
            continue;
        }
        for (std::size_t pos = std::max(next, changed + 1 - std::min(changed + 1, m_plainLongest)); pos <= changed;
             ++pos) {
            marks[marked] = static_cast<std::uint32_t>(pos);
            marked += m_exact.mayBeginAt(text, pos);
        }
        next = changed + 1;
    }
    return marked;
}

void VariantMatcher::find(std::u16string_view title, std::string_view gbkTitle, MatchScratch& scratch,
                          bool normalise) const {
    scratch.m_variants.clear();
    // The normaliser reads up to the first NUL; the map to code page 936 may go further, unused there.
    NormalizedText& normalized = scratch.m_normalized;
    if (normalise) {
        m_normalizer.normalize(title, normalized);
        scratch.m_gbkMapped = false;
    }
    const std::size_t count = normalized.length;
    if (count == 0) {
        return;
    }
    if (scratch.m_candidates.size() < count) {
        scratch.m_candidates.resize(count);
    }
    std::uint32_t* const marks = scratch.m_candidates.data();
    // Most titles hold no variant and need no map; once made, the sound-alike steps after this one share it.
    bool& mapped = scratch.m_gbkMapped;
    if (m_other.patternCount() != 0) {
        const SymbolAutomaton::SymbolArray text{normalized.symbols.data(), count};
        findWords(m_other, m_otherEntries, nullptr, true, text, m_other.markBeginnings(text.symbols, count, marks),
                  title, gbkTitle, scratch, mapped);
    }
    if (m_plainLongest != 0) {
        findWords(m_exact, m_exactEntries, &m_plainPattern, false,
                  PlainText{normalized.symbols.data(), count, m_gbkSymbol.data()}, markNearChanges(normalized, marks),
                  title, gbkTitle, scratch, mapped);
    }
    if (scratch.m_variants.size() < 2) {
        return;
    }
    // Two places of the normalised title can lead back to one span where a conversion changed a text's length.
    std::sort(scratch.m_variants.begin(), scratch.m_variants.end());
    scratch.m_variants.erase(std::unique(scratch.m_variants.begin(), scratch.m_variants.end()),
                             scratch.m_variants.end());
}

} // namespace qingtan
