#include "HomophoneMatcher.h"

#include "ChineseWords.h"
#include "GbkCodec.h"
#include "HanReadings.h"
#include "VariantMatcher.h"

#include <algorithm>
#include <array>
#include <bit>
#include <unordered_map>

namespace qingtan {
namespace {

constexpr std::uint64_t kSeed = 0xCBF29CE484222325u;
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
// The longest word looked for around a run's other characters: most words are two to four characters long, and a
// title's each replaced character is looked up in every word that may hold it.
constexpr std::size_t kLongestAround = 4;
// A numeral in a title counts something (五双袜子 is no 无双), so it never stands in for another character's sound.
constexpr std::u16string_view kNumerals = u"〇零一二三四五六七八九十两百千万亿";
// Particles say nothing of a word: a run that keeps only these of it (鸭的 for 丫的) reads like it by chance.
constexpr std::u16string_view kParticles = u"的地得之";

bool IsOneOf(std::u16string_view characters, std::uint16_t symbol) {
    return characters.find(static_cast<char16_t>(symbol)) != std::u16string_view::npos;
}

} // namespace

std::uint64_t HomophoneMatcher::Extend(std::uint64_t hash, std::uint16_t syllable) {
    return (hash + syllable) * kMultiplier;
}

HomophoneMatcher::HomophoneMatcher(const WordLibrary& library, const VariantNormalizer& normalizer)
    : m_library(library), m_syllable(0x10000, 0) {
    // Syllables are numbered as the words bring them; the other characters' readings are looked up once, below.
    std::unordered_map<std::string_view, std::uint16_t> ids;
    NormalizedText normalized;
    for (const Category category : kAllCategories) {
        const WordList& words = library[category];
        for (std::size_t index = 0; index < words.size(); ++index) {
            normalizer.normalize(GbkCodec::toWide(words[index]), normalized);
            const std::size_t length = normalized.length;
            const auto symbols = normalized.symbols.begin();
            if (length < 2 || length > kLongestWord ||
                std::any_of(symbols, symbols + static_cast<std::ptrdiff_t>(length),
                            [](std::uint16_t symbol) { return ReadingOf(symbol).empty(); })) {
                continue;
            }
            Word word{{category, static_cast<std::uint32_t>(index)},
                      static_cast<std::uint32_t>(m_symbols.size()),
                      static_cast<std::uint32_t>(length),
                      kSeed};
            for (std::size_t i = 0; i < length; ++i) {
                const std::uint16_t symbol = normalized.symbols[i];
                const auto [it, added] = ids.try_emplace(ReadingOf(symbol), static_cast<std::uint16_t>(ids.size() + 1));
                m_syllable[symbol] = it->second;
                word.key = Extend(word.key, it->second);
                m_symbols.push_back(symbol);
            }
            word.key = KeyOf(word.key);
            m_words.push_back(word);
            m_longest = std::max(m_longest, length);
        }
    }
    if (m_words.empty()) {
        return;
    }
    for (char32_t unit = 0; unit < m_syllable.size(); ++unit) {
        if (m_syllable[unit] == 0) {
            if (const auto it = ids.find(ReadingOf(unit)); it != ids.end() && !it->first.empty()) {
                m_syllable[unit] = it->second;
            }
        }
    }
    std::sort(m_words.begin(), m_words.end(), [](const Word& a, const Word& b) { return a.key < b.key; });
    std::size_t prefixes = 0;
    for (const Word& word : m_words) {
        prefixes += word.length - 1;
    }
    m_slots.resize(std::bit_ceil((m_words.size() + prefixes) * 2));
    const auto slotFor = [this](std::uint64_t key) -> Slot& {
        std::size_t at = (key * kMultiplier) >> (64 - std::countr_zero(m_slots.size()));
        while (m_slots[at].key != 0 && m_slots[at].key != key) {
            at = (at + 1) & (m_slots.size() - 1);
        }
        return m_slots[at];
    };
    for (std::size_t i = 0; i < m_words.size();) {
        std::size_t next = i + 1;
        while (next < m_words.size() && m_words[next].key == m_words[i].key) {
            ++next;
        }
        slotFor(m_words[i].key) = {m_words[i].key, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(next - i)};
        i = next;
    }
    // The syllables every word begins with, so that a run stops as soon as no word begins as it does.
    m_syllables = ids.size() + 1;
    m_pairBegins.resize((m_syllables * m_syllables + 63) / 64);
    for (const Word& word : m_words) {
        const std::size_t pair =
            m_syllable[m_symbols[word.first]] * m_syllables + m_syllable[m_symbols[word.first + 1]];
        m_pairBegins[pair / 64] |= std::uint64_t{1} << (pair % 64);
    }
    for (const Word& word : m_words) {
        std::uint64_t hash = kSeed;
        for (std::size_t i = 0; i + 1 < word.length; ++i) {
            hash = Extend(hash, m_syllable[m_symbols[word.first + i]]);
            Slot& slot = slotFor(KeyOf(hash));
            slot.key = KeyOf(hash);
        }
    }
}

const HomophoneMatcher::Slot* HomophoneMatcher::lookup(std::uint64_t key) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = (key * kMultiplier) >> (64 - std::countr_zero(m_slots.size()));; at = (at + 1) & mask) {
        if (m_slots[at].key == key) {
            return &m_slots[at];
        }
        if (m_slots[at].key == 0) {
            return nullptr;
        }
    }
}

bool HomophoneMatcher::overlapsExact(const MatchScratch& scratch, const WordEntry& entry, std::size_t begin,
                                     std::size_t end) const {
    const std::size_t length = m_library[entry.category][entry.index].size();
    // Occurrences come in the order of their ends; one of this word overlaps [begin, end) when its end lies in
    // (begin, end + length).
    const std::vector<WordOccurrence>& occurrences = scratch.m_occurrences;
    const auto endOf = [this](const WordOccurrence& o) { return o.byteOffset + m_library[o.category][o.entry].size(); };
    auto it = std::partition_point(occurrences.begin(), occurrences.end(),
                                   [&](const WordOccurrence& o) { return endOf(o) <= begin; });
    for (; it != occurrences.end() && endOf(*it) < end + length; ++it) {
        if (it->category == entry.category && it->entry == entry.index) {
            return true;
        }
    }
    return false;
}

// Whether the run of `word.length` characters from `first` reads as ordinary words rather than as the word: it is one
// itself or stands inside one (公式 for 公事, 顶风 of 顶风冒雨 for 顶峰), or a character of it not the word's own
// forms one with characters beyond it (各 of 全国各地 for 国歌, 基 of 男生基础 for 生肌). Words are looked for
// within the characters that stand next to each other.
bool HomophoneMatcher::isOrdinaryWording(const NormalizedText& normalized, std::size_t first, const Word& word) const {
    const std::uint16_t* const symbols = normalized.symbols.data();
    const std::uint16_t* const own = m_symbols.data() + word.first;
    std::array<char16_t, kLongestWord> text{};
    const auto textAt = [&](std::size_t from, std::size_t length) {
        std::copy(symbols + from, symbols + from + length, text.begin());
        return std::u16string_view(text.data(), length);
    };
    if (IsWithinChineseWord(textAt(first, word.length))) {
        return true;
    }
    const std::size_t after = first + word.length;
    const auto joined = [&](std::size_t i) { return normalized.from[i] <= normalized.to[i - 1]; };
    for (std::size_t i = first; i < after; ++i) {
        if (symbols[i] == own[i - first]) {
            continue;
        }
        // The characters next to each other around this one, as far as a word that holds it may reach.
        std::size_t low = i;
        while (low > 0 && i - low + 1 < kLongestAround && joined(low)) {
            --low;
        }
        std::size_t high = i + 1;
        while (high < normalized.length && high - i < kLongestAround && joined(high)) {
            ++high;
        }
        for (std::size_t begin = low; begin <= i; ++begin) {
            for (std::size_t end = std::max(i + 1, begin + 2); end <= high && end - begin <= kLongestAround; ++end) {
                if ((begin < first || end > after) && IsChineseWord(textAt(begin, end - begin))) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The run of `word.length` characters from `first` of the normalised title, whose syllables hash as the word's.
void HomophoneMatcher::addIfSoundAlike(const Word& word, std::size_t first, std::u16string_view title,
                                       std::string_view gbkTitle, MatchScratch& scratch, bool& mapped) const {
    const NormalizedText& normalized = scratch.m_normalized;
    const std::uint16_t* const run = normalized.symbols.data() + first;
    const std::uint16_t* const own = m_symbols.data() + word.first;
    std::size_t same = 0;
    bool meaningfulKept = false;
    for (std::size_t i = 0; i < word.length; ++i) {
        if (m_syllable[run[i]] != m_syllable[own[i]]) {
            return;
        }
        if (run[i] == own[i]) {
            ++same;
            meaningfulKept = meaningfulKept || !IsOneOf(kParticles, run[i]);
        } else if (IsOneOf(kNumerals, run[i])) {
            return;
        }
    }
    if (same == word.length || same * 2 < word.length || !meaningfulKept) {
        return;
    }
    if (isOrdinaryWording(normalized, first, word)) {
        return;
    }
    if (!mapped) {
        VariantMatcher::MapToGbk(title, gbkTitle, scratch.m_gbkOffset);
        mapped = true;
    }
    const std::size_t begin = scratch.m_gbkOffset[normalized.from[first]];
    const std::size_t end = scratch.m_gbkOffset[normalized.to[first + word.length - 1]];
    if (!overlapsExact(scratch, word.entry, begin, end)) {
        scratch.m_variants.push_back({word.entry.category, word.entry.index, begin, end, VariantKind::Homophone});
    }
}

void HomophoneMatcher::find(std::u16string_view title, std::string_view gbkTitle, MatchScratch& scratch) const {
    if (m_words.empty()) {
        return;
    }
    const NormalizedText& normalized = scratch.m_normalized;
    const std::size_t count = normalized.length;
    if (count < 2) {
        return;
    }
    const std::size_t before = scratch.m_variants.size();
    bool& mapped = scratch.m_gbkMapped; // shared with the steps before, which may have made it
    const auto joined = [&](std::size_t i) { return normalized.from[i] <= normalized.to[i - 1]; };
    // Most places begin no word: the first two syllables tell, from a table that stays in the cache, and each
    // character's syllable is looked up once on the way. No word begins with syllable 0, so the table also tells
    // that apart; both tests are made without a branch between them, which rarely pays for itself here.
    std::uint16_t previous = m_syllable[normalized.symbols[0]];
    for (std::size_t second = 1; second < count; ++second) {
        const std::uint16_t syllable = m_syllable[normalized.symbols[second]];
        const std::uint16_t firstSyllable = previous;
        previous = syllable;
        if (!(static_cast<unsigned>(joined(second)) & static_cast<unsigned>(beginsWord(firstSyllable, syllable)))) {
            continue;
        }
        const std::size_t first = second - 1;
        std::uint64_t hash = Extend(Extend(kSeed, firstSyllable), syllable);
        for (std::size_t last = second;;) {
            const Slot* const slot = lookup(KeyOf(hash));
            if (slot == nullptr) {
                break;
            }
            const std::size_t length = last - first + 1;
            for (std::uint32_t i = slot->first; i < slot->first + slot->count; ++i) {
                if (m_words[i].length == length) {
                    addIfSoundAlike(m_words[i], first, title, gbkTitle, scratch, mapped);
                }
            }
            // A run ends at a character no word reads with, and where separators stood in the title.
            if (++last >= count || length == m_longest || !joined(last)) {
                break;
            }
            const std::uint16_t next = m_syllable[normalized.symbols[last]];
            if (next == 0) {
                break;
            }
            hash = Extend(hash, next);
        }
    }
    if (scratch.m_variants.size() != before) {
        std::sort(scratch.m_variants.begin(), scratch.m_variants.end());
        scratch.m_variants.erase(std::unique(scratch.m_variants.begin(), scratch.m_variants.end()),
                                 scratch.m_variants.end());
    }
}

} // namespace qingtan
