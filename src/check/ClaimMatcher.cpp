/*
 * Finds where claim rules hold in a title in code page 936; a rule is a sequence of parts, each a
 * set of words or a number, that must stand in order within bounded gaps. The constructor merges
 * parts with the same words into shared slots. It puts the words of most slots and the exception
 * words into one SymbolAutomaton, and keeps aside the words that only ever follow a number, to be
 * compared where a number ends. findPlaces reads the title as symbols and fills a reusable
 * ClaimScratch with each slot's places and the number runs. join then walks each rule's parts
 * backwards to find the earliest completion from every first-part place and drops those an
 * exception covers. find runs join for every rule and orders the results.
 */
#include "ClaimMatcher.h"

#include "FourCharacters.h"
#include "GbkCodec.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <span>
#include <tuple>

namespace qingtan {
namespace {

// Marks a rule part that matches a number run; join reads such a part's places from the number
// runs instead of from a slot.
constexpr std::uint32_t kNumberSlot = std::numeric_limits<std::uint32_t>::max();
// Stands for a place with no completion within the rule's bounds; as the largest value, it never
// wins the minimum in join.
constexpr std::uint32_t kNoEnd = std::numeric_limits<std::uint32_t>::max();

// The first place of [from, end), ordered, that does not come before `key`: the answer lies mostly a little after
// `from`, so the search gallops from there before it halves.
template <typename Iterator, typename Place>
Iterator FirstNotBefore(Iterator from, Iterator end, const Place& key) {
    // The step doubles each round. For example, with the answer at index 3 and from at 0, the
    // probe at 1 is before the key, so from becomes 2; the probe at 4 is not, so the search halves
    // over [2, 4) and finds 3. The range must be sorted.
    for (std::ptrdiff_t step = 1;; step *= 2) {
        if (end - from <= step) {
            return std::lower_bound(from, end, key);
        }
        const Iterator probe = from + step;
        if (!(*probe < key)) {
            return std::lower_bound(from, probe, key);
        }
        from = probe + 1;
    }
}

// A GBK character as one symbol: the two bytes of a pair together, a single byte alone.
struct GbkReader {
    std::string_view text;

    // A lead byte from 0x81 to 0xFE is found with one unsigned compare, since smaller bytes wrap
    // to large values. Such a byte starts a pair unless it is the last byte, which is then read
    // alone.
    bool pairAt(std::size_t pos) const {
        return static_cast<unsigned char>(text[pos]) - 0x81u < 0x7Eu && pos + 1 < text.size();
    }
    std::uint16_t symbolAt(std::size_t pos) const {
        const auto byte = [this](std::size_t at) {
            return static_cast<unsigned>(static_cast<unsigned char>(text[at]));
        };
        // A pair becomes lead * 256 + trail, at least 0x8100, so a two-byte symbol never equals a
        // single byte's symbol.
        return static_cast<std::uint16_t>(pairAt(pos) ? (byte(pos) << 8 | byte(pos + 1)) : byte(pos));
    }
    std::size_t after(std::size_t pos) const { return pos + (pairAt(pos) ? 2 : 1); }
};

void appendSymbols(std::string_view text, std::vector<std::uint16_t>& symbols) {
    const GbkReader reader{text};
    for (std::size_t pos = 0; pos < text.size(); pos = reader.after(pos)) {
        symbols.push_back(reader.symbolAt(pos));
    }
}

// Reads a UTF-8 literal into symbols the way title text is read, through its code page 936 form.
std::vector<std::uint16_t> symbolsOf(std::string_view utf8Text) {
    std::vector<std::uint16_t> symbols;
    appendSymbols(GbkCodec::fromUtf8(utf8Text), symbols);
    return symbols;
}

} // namespace

// What a number may be written with: digits, half- and full-width, and the numerals of counting and of amounts.
class ClaimMatcher::NumberCharacters {
public:
    // Sets one bit per number character in a 65,536-bit table indexed by symbol; the zeros and
    // points are kept apart for the digit test.
    NumberCharacters() {
        for (const std::string_view characters :
             {"零〇一二三四五六七八九十百千万亿两半壹贰叁肆伍陆柒捌玖拾佰仟", "0123456789０１２３４５６７８９"}) {
            for (const std::uint16_t symbol : symbolsOf(characters)) {
                m_numeral[symbol >> 6] |= std::uint64_t{1} << (symbol & 63);
            }
        }
        const std::vector<std::uint16_t> digits = symbolsOf("0０");
        const std::vector<std::uint16_t> points = symbolsOf(".．");
        std::copy(digits.begin(), digits.end(), m_zeros.begin());
        std::copy(points.begin(), points.end(), m_points.begin());
    }

    // The places of the longest runs of number characters in `symbols`, into `runs`; a point counts inside a run
    // only between two digits (1.5, not 版本.).
    void find(std::span<const std::uint16_t> symbols, std::vector<ClaimScratch::Place>& runs) const {
        constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
        std::uint32_t runStart = kNone;
        const auto count = static_cast<std::uint32_t>(symbols.size());
        // Counting up to count inclusive closes a run that reaches the end. For 送100 the run [1,
        // 4) is emitted at i == count; for 买2件 the run [1, 2) is emitted at i == 2.
        for (std::uint32_t i = 0; i <= count; ++i) {
            const bool inRun = i < count && (isNumeral(symbols[i]) || isPointBetweenDigits(symbols, i));
            if (inRun && runStart == kNone) {
                runStart = i;
            } else if (!inRun && runStart != kNone) {
                runs.emplace_back(runStart, i);
                runStart = kNone;
            }
        }
    }

private:
    // A bit per symbol: 8 KB, which stays in the cache beside the rest of a check.
    bool isNumeral(std::uint16_t symbol) const { return (m_numeral[symbol >> 6] >> (symbol & 63) & 1u) != 0; }
    bool isDigit(std::uint16_t symbol) const {
        // A digit lies 0 to 9 symbols after one of the zeros: 7 is 0x37, seven after 0x30.
        return std::any_of(m_zeros.begin(), m_zeros.end(),
                           [symbol](std::uint16_t zero) { return static_cast<unsigned>(symbol - zero) < 10u; });
    }
    // Only digits count on both sides, not numerals: 1.5 is one run, while 一.五 is two.
    bool isPointBetweenDigits(std::span<const std::uint16_t> symbols, std::size_t i) const {
        return (symbols[i] == m_points[0] || symbols[i] == m_points[1]) && i > 0 && i + 1 < symbols.size() &&
               isDigit(symbols[i - 1]) && isDigit(symbols[i + 1]);
    }

    std::array<std::uint64_t, (1u << 16) / 64> m_numeral{};
    std::array<std::uint16_t, 2> m_zeros{};  // 0 and ０: the digits follow each without a gap
    std::array<std::uint16_t, 2> m_points{}; // . and ．
};

ClaimMatcher::ClaimMatcher(const ClaimRules& rules, const TextArray& exceptions)
    : m_rules(rules), m_numberCharacters(std::make_unique<NumberCharacters>()) {
    std::vector<std::uint16_t> symbols;
    // Holds each key's start in symbols, plus the end of the last key: keys 天 and 年 give {0, 1,
    // 2}.
    std::vector<std::uint32_t> begins{0};
    std::vector<std::uint32_t> keySlots; // per key
    // Empty words are dropped before they reach either list, so key numbers stay in step with
    // begins.
    const auto addKey = [&](std::string_view word, std::uint32_t slot) {
        if (word.empty()) {
            return;
        }
        appendSymbols(word, symbols);
        begins.push_back(static_cast<std::uint32_t>(symbols.size()));
        keySlots.push_back(slot);
    };
    // Parts of the same words share a slot; a slot whose every part stands right after a number is looked for only
    // where a number ends, which keeps the units (天, 年, 斤, 次), among a title's most frequent characters, out
    // of the automaton.
    std::map<TextArray, std::uint32_t> slotOfWords;
    std::vector<const TextArray*> slotWords;
    std::vector<bool> afterNumbers;
    for (const ClaimRule& rule : rules.rules) {
        std::vector<std::uint32_t>& slots = m_partSlots.emplace_back();
        for (std::size_t p = 0; p < rule.parts.size(); ++p) {
            if (rule.parts[p].number) {
                slots.push_back(kNumberSlot);
                continue;
            }
            // Sorting and removing duplicates maps two parts that list the same words in any order
            // to one slot.
            TextArray words = rule.parts[p].words;
            std::sort(words.begin(), words.end());
            words.erase(std::unique(words.begin(), words.end()), words.end());
            const auto [known, added] = slotOfWords.emplace(std::move(words), m_slotCount);
            if (added) {
                slotWords.push_back(&known->first);
                afterNumbers.push_back(true);
                ++m_slotCount;
            }
            // A slot stays number-only while each part using it comes right after a number part
            // with a zero gap; a first part or any other use clears it for good.
            if (p == 0 || !rule.parts[p - 1].number || rule.gaps[p - 1] != 0) {
                afterNumbers[known->second] = false;
            }
            slots.push_back(known->second);
        }
    }
    // Slots used anywhere else give automaton keys; number-only slots give AfterNumberWord entries
    // that findPlaces compares at number ends.
    for (std::uint32_t slot = 0; slot < m_slotCount; ++slot) {
        if (!afterNumbers[slot]) {
            for (const AnsiText& word : *slotWords[slot]) {
                addKey(word, slot);
            }
            continue;
        }
        for (const AnsiText& word : *slotWords[slot]) {
            if (!word.empty()) {
                AfterNumberWord& unit = m_afterNumberWords.emplace_back();
                unit.slot = slot;
                appendSymbols(word, unit.symbols);
            }
        }
    }
    // Sorting by first symbol, with m_afterNumberFirst kept beside, lets findPlaces find a
    // number's candidate units with one lower_bound.
    std::sort(m_afterNumberWords.begin(), m_afterNumberWords.end(),
              [](const AfterNumberWord& a, const AfterNumberWord& b) { return a.symbols[0] < b.symbols[0]; });
    for (const AfterNumberWord& unit : m_afterNumberWords) {
        m_afterNumberFirst.push_back(unit.symbols[0]);
    }
    // Exceptions take the slot after every rule slot, and the increment below makes it the
    // matcher's last slot, where find reads it.
    for (const AnsiText& exception : exceptions) {
        addKey(exception, m_slotCount);
    }
    ++m_slotCount;
    // With no key at all, no automaton is built and no pattern slots are recorded.
    if (keySlots.empty()) {
        return;
    }
    m_automaton.build(symbols, begins);
    m_patternSlotBegin.push_back(0);
    // Pattern p's slots lie between m_patternSlotBegin[p] and m_patternSlotBegin[p + 1]; a pattern
    // whose keys belong to several slots lists each slot once.
    for (std::uint32_t pattern = 0; pattern < m_automaton.patternCount(); ++pattern) {
        for (const std::uint32_t key : m_automaton.keysOf(pattern)) {
            const auto own = m_patternSlots.begin() + m_patternSlotBegin.back();
            if (std::find(own, m_patternSlots.end(), keySlots[key]) == m_patternSlots.end()) {
                m_patternSlots.push_back(keySlots[key]);
            }
        }
        m_patternSlotBegin.push_back(static_cast<std::uint32_t>(m_patternSlots.size()));
    }
}

// Defined here, where NumberCharacters is a complete type, as std::unique_ptr's deleter requires.
ClaimMatcher::~ClaimMatcher() = default;

// The title's characters, and per slot the places of its words, ordered by where they begin, and the numbers.
void ClaimMatcher::findPlaces(std::string_view gbkTitle, ClaimScratch& work) const {
    // Buffers only grow: a title has at most one symbol per byte, and m_offsets needs one more
    // entry for the end.
    if (work.m_symbols.size() < gbkTitle.size()) {
        work.m_symbols.resize(gbkTitle.size());
        work.m_offsets.resize(gbkTitle.size() + 1);
        work.m_marks.resize(gbkTitle.size());
    }
    const GbkReader reader{gbkTitle};
    const auto* const bytes = reinterpret_cast<const unsigned char*>(gbkTitle.data());
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < gbkTitle.size();) {
        // Eight bytes are read at once when the check accepts them as four two-byte characters;
        // otherwise the reader takes one character.
        if (gbkTitle.size() - pos >= 8) {
            if (const std::uint64_t eight = LoadEightBytes(bytes + pos); FourDoubleByteCharacters(eight)) {
                // Each lead byte above its trail byte: the four symbols.
                const std::uint64_t swapped = (eight & kEvenBytes) << 8 | (eight >> 8 & kEvenBytes);
                for (unsigned k = 0; k < 4; ++k) {
                    work.m_symbols[count] = static_cast<std::uint16_t>(swapped >> (16 * k));
                    work.m_offsets[count++] = static_cast<std::uint32_t>(pos + 2 * k);
                }
                pos += 8;
                continue;
            }
        }
        work.m_symbols[count] = reader.symbolAt(pos);
        work.m_offsets[count++] = static_cast<std::uint32_t>(pos);
        pos = reader.after(pos);
    }
    // The end entry maps a place ending at symbol count to the title's byte length.
    work.m_offsets[count] = static_cast<std::uint32_t>(gbkTitle.size());

    // Only the slots the last call filled are cleared, so the cost follows the places found and
    // not the slot count; the resize covers a scratch left by a matcher with fewer slots.
    for (const std::uint32_t slot : work.m_filled) {
        work.m_slots[slot].clear();
    }
    work.m_filled.clear();
    if (work.m_slots.size() < m_slotCount) {
        work.m_slots.resize(m_slotCount);
    }
    work.m_numbers.clear();
    m_numberCharacters->find({work.m_symbols.data(), count}, work.m_numbers);
    for (const ClaimScratch::Place& number : work.m_numbers) {
        // A number run that reaches the title's end has no unit after it.
        if (number.second == count) {
            continue;
        }
        const std::uint16_t next = work.m_symbols[number.second];
        const auto firstOfUnit = std::lower_bound(m_afterNumberFirst.begin(), m_afterNumberFirst.end(), next);
        for (auto unit = m_afterNumberWords.begin() + (firstOfUnit - m_afterNumberFirst.begin());
             unit != m_afterNumberWords.end() && unit->symbols[0] == next; ++unit) {
            // The unit must fit in the symbols left and match them one by one. Its place begins
            // exactly where the number ends: a number [3, 5) followed by 天 gives [5, 6).
            if (unit->symbols.size() <= count - number.second &&
                std::equal(unit->symbols.begin(), unit->symbols.end(), work.m_symbols.begin() + number.second)) {
                std::vector<ClaimScratch::Place>& places = work.m_slots[unit->slot];
                if (places.empty()) {
                    work.m_filled.push_back(unit->slot);
                }
                places.emplace_back(number.second, number.second + static_cast<std::uint32_t>(unit->symbols.size()));
            }
        }
    }
    if (m_automaton.patternCount() != 0) {
        const std::size_t marked = m_automaton.markBeginnings(work.m_symbols.data(), count, work.m_marks.data());
        m_automaton.scan(
            SymbolAutomaton::SymbolArray{work.m_symbols.data(), count}, work.m_marks.data(), marked,
            [&](std::uint32_t pattern, std::size_t end) {
                // The automaton reports where a pattern ends; its begin is that end minus the
                // pattern's length.
                const ClaimScratch::Place place{static_cast<std::uint32_t>(end - m_automaton.lengthOf(pattern)),
                                                static_cast<std::uint32_t>(end)};
                for (std::uint32_t i = m_patternSlotBegin[pattern]; i < m_patternSlotBegin[pattern + 1]; ++i) {
                    std::vector<ClaimScratch::Place>& places = work.m_slots[m_patternSlots[i]];
                    if (places.empty()) {
                        work.m_filled.push_back(m_patternSlots[i]);
                    }
                    places.push_back(place);
                }
            });
    }
    // Found by where they end, or word by word after a number: a longer word that ends later may begin earlier.
    for (const std::uint32_t slot : work.m_filled) {
        std::vector<ClaimScratch::Place>& places = work.m_slots[slot];
        if (!std::is_sorted(places.begin(), places.end())) {
            std::sort(places.begin(), places.end());
        }
    }
}

// The findings of one rule, into `found`. Backwards over the parts: a place's end is the earliest end of a completion
// that begins with it, the least of those of the next part's places that stand within the bound after it.
void ClaimMatcher::join(std::size_t rule, ClaimScratch& work, std::vector<ClaimFinding>& found) const {
    const std::vector<std::uint32_t>& slots = m_partSlots[rule];
    const auto placesOf = [&work](std::uint32_t slot) -> const std::vector<ClaimScratch::Place>& {
        return slot == kNumberSlot ? work.m_numbers : work.m_slots[slot];
    };
    // If any part has no place at all, the rule cannot hold anywhere in this title.
    for (const std::uint32_t slot : slots) {
        if (placesOf(slot).empty()) {
            return;
        }
    }
    const std::vector<ClaimScratch::Place>& last = placesOf(slots.back());
    work.m_nextEnds.clear();
    // For the last part, a place's earliest completion end is its own end.
    for (const ClaimScratch::Place& place : last) {
        work.m_nextEnds.push_back(place.second);
    }
    const std::vector<std::size_t>& gaps = m_rules.rules[rule].gaps;
    // part runs from the second-to-last part down to the first; a one-part rule skips the loop.
    for (std::size_t part = slots.size() - 1; part-- > 0;) {
        const std::vector<ClaimScratch::Place>& places = placesOf(slots[part]);
        const std::vector<ClaimScratch::Place>& next = placesOf(slots[part + 1]);
        work.m_ends.clear();
        // Places follow one another, so their ends mostly rise: each search goes on from the last answer.
        auto from = next.begin();
        std::uint32_t lastKey = 0;
        for (const ClaimScratch::Place& place : places) {
            // Next places may begin from this place's end up to reach. With a gap of 2, a place
            // [3, 5) accepts next places that begin at 5, 6 or 7.
            const std::size_t reach = place.second + gaps[part];
            std::uint32_t best = kNoEnd;
            // A place that ends before the previous one restarts the search from the beginning,
            // since the last answer may lie past its first candidate.
            if (place.second < lastKey) {
                from = next.begin();
            }
            lastKey = place.second;
            // {end, 0} orders before every place beginning at end, so this returns the first next
            // place that begins at or after it.
            from = FirstNotBefore(from, next.end(), ClaimScratch::Place{place.second, 0});
            for (auto candidate = from; candidate != next.end() && candidate->first <= reach; ++candidate) {
                best = std::min(best, work.m_nextEnds[static_cast<std::size_t>(candidate - next.begin())]);
            }
            work.m_ends.push_back(best);
        }
        std::swap(work.m_ends, work.m_nextEnds);
    }

    const std::vector<ClaimScratch::Place>& first = placesOf(slots.front());
    const std::vector<ClaimScratch::Place>& reach = work.m_exceptionReach;
    std::uint32_t lastEnd = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const std::uint32_t begin = first[i].first;
        const std::uint32_t end = work.m_nextEnds[i];
        // A first-part place is skipped if it begins inside this rule's last reported finding or
        // has no completion; lastEnd moves only when a finding is reported.
        if (begin < lastEnd || end == kNoEnd) {
            continue;
        }
        // The last exception that begins at or before begin carries the furthest end of all such
        // exceptions; if that end reaches the finding's end, one exception covers the whole
        // finding.
        const auto after =
            std::upper_bound(reach.begin(), reach.end(), begin,
                             [](std::uint32_t at, const ClaimScratch::Place& place) { return at < place.first; });
        const bool excepted = after != reach.begin() && std::prev(after)->second >= end;
        if (!excepted) {
            // Symbol indices become byte offsets through m_offsets.
            found.push_back({m_rules.rules[rule].category, rule, work.m_offsets[begin], work.m_offsets[end]});
            lastEnd = end;
        }
    }
}

void ClaimMatcher::find(std::string_view gbkTitle, MatchScratch& scratch) const {
    scratch.m_claims.clear();
    if (m_rules.empty() || gbkTitle.empty()) {
        return;
    }
    ClaimScratch& work = scratch.m_claimWork;
    findPlaces(gbkTitle, work);
    // The exceptions' slot is this matcher's last; the scratch may hold more, left by a matcher with more rules.
    const std::vector<ClaimScratch::Place>& exceptions = work.m_slots[m_slotCount - 1];
    // Turns each end into the running maximum over exceptions sorted by begin: places [0, 4) and
    // [2, 3) give reaches [0, 4) and [2, 4).
    work.m_exceptionReach.assign(exceptions.begin(), exceptions.end());
    for (std::size_t i = 1; i < work.m_exceptionReach.size(); ++i) {
        work.m_exceptionReach[i].second =
            std::max(work.m_exceptionReach[i].second, work.m_exceptionReach[i - 1].second);
    }
    for (std::size_t rule = 0; rule < m_rules.rules.size(); ++rule) {
        join(rule, work, scratch.m_claims);
    }
    // The order is begin, then rule, then end, unlike ClaimFinding's defaulted order, which
    // compares the category first.
    std::sort(scratch.m_claims.begin(), scratch.m_claims.end(), [](const ClaimFinding& a, const ClaimFinding& b) {
        return std::tie(a.begin, a.rule, a.end) < std::tie(b.begin, b.rule, b.end);
    });
}

// Uses a fresh scratch on every call; a caller checking many titles can reuse one scratch through
// find.
std::vector<ClaimFinding> ClaimMatcher::findings(std::string_view gbkTitle) const {
    MatchScratch scratch;
    find(gbkTitle, scratch);
    return std::move(scratch.m_claims);
}

} // namespace qingtan
