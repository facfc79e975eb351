#include "ClaimMatcher.h"

#include "CharacterNumbers.h"
#include "GbkCodec.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

namespace qingtan {
namespace {

constexpr std::uint32_t kNumberSlot = std::numeric_limits<std::uint32_t>::max();

// A GBK character as one symbol: the two bytes of a pair together, a single byte alone.
struct GbkReader {
    std::string_view text;

    bool pairAt(std::size_t pos) const {
        return static_cast<unsigned char>(text[pos]) - 0x81u < 0x7Eu && pos + 1 < text.size();
    }
    std::uint16_t symbolAt(std::size_t pos) const {
        const auto byte = [this](std::size_t at) {
            return static_cast<unsigned>(static_cast<unsigned char>(text[at]));
        };
        return static_cast<std::uint16_t>(pairAt(pos) ? (byte(pos) << 8 | byte(pos + 1)) : byte(pos));
    }
    std::size_t after(std::size_t pos) const { return pos + (pairAt(pos) ? 2 : 1); }
};

// The symbols of `text`, appended to `symbols`; `offsets`, when given, gets where each begins and, at the end, the
// text's length.
void appendSymbols(std::string_view text, std::vector<std::uint16_t>& symbols, std::vector<std::size_t>* offsets) {
    const GbkReader reader{text};
    for (std::size_t pos = 0; pos < text.size(); pos = reader.after(pos)) {
        symbols.push_back(reader.symbolAt(pos));
        if (offsets) {
            offsets->push_back(pos);
        }
    }
    if (offsets) {
        offsets->push_back(text.size());
    }
}

std::uint16_t symbolOf(std::string_view utf8Character) {
    std::vector<std::uint16_t> symbols;
    appendSymbols(GbkCodec::fromUtf8(utf8Character), symbols, nullptr);
    return symbols.front();
}

// What a number may be written with: digits, half- and full-width, and the numerals of counting and of amounts.
} // namespace

class ClaimMatcher::NumberCharacters {
public:
    NumberCharacters() : m_numeral(1u << 16), m_digit(1u << 16) {
        std::vector<std::uint16_t> symbols;
        appendSymbols(GbkCodec::fromUtf8("零〇一二三四五六七八九十百千万亿两半壹贰叁肆伍陆柒捌玖拾佰仟"), symbols,
                      nullptr);
        appendSymbols(GbkCodec::fromUtf8("0123456789０１２３４５６７８９"), symbols, nullptr);
        for (const std::uint16_t symbol : symbols) {
            m_numeral[symbol] = true;
        }
        symbols.clear();
        appendSymbols(GbkCodec::fromUtf8("0123456789０１２３４５６７８９"), symbols, nullptr);
        for (const std::uint16_t symbol : symbols) {
            m_digit[symbol] = true;
        }
        m_points = {symbolOf("."), symbolOf("．")};
    }

    // The places of the longest runs of number characters in `symbols`; a point counts inside a run only between two
    // digits (1.5, not 版本.).
    std::vector<std::pair<std::size_t, std::size_t>> runs(const std::vector<std::uint16_t>& symbols) const {
        std::vector<std::pair<std::size_t, std::size_t>> found;
        constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
        std::size_t runStart = kNone;
        for (std::size_t i = 0; i <= symbols.size(); ++i) {
            const bool inRun = i < symbols.size() && (m_numeral[symbols[i]] || isPointBetweenDigits(symbols, i));
            if (inRun && runStart == kNone) {
                runStart = i;
            } else if (!inRun && runStart != kNone) {
                found.emplace_back(runStart, i);
                runStart = kNone;
            }
        }
        return found;
    }

private:
    bool isPointBetweenDigits(const std::vector<std::uint16_t>& symbols, std::size_t i) const {
        return std::find(m_points.begin(), m_points.end(), symbols[i]) != m_points.end() && i > 0 &&
               i + 1 < symbols.size() && m_digit[symbols[i - 1]] && m_digit[symbols[i + 1]];
    }

    std::vector<bool> m_numeral;
    std::vector<bool> m_digit;
    std::vector<std::uint16_t> m_points;
};

// What one pass over a title found: per slot the places of its words, ordered by where they begin, and the numbers.
struct ClaimMatcher::TitlePlaces {
    std::vector<std::vector<Place>> slots;
    std::vector<Place> numbers;

    const std::vector<Place>& of(std::uint32_t slot) const { return slot == kNumberSlot ? numbers : slots[slot]; }
};

ClaimMatcher::ClaimMatcher(const ClaimRules& rules, const TextArray& exceptions)
    : m_rules(rules), m_numberCharacters(std::make_unique<NumberCharacters>()) {
    std::vector<std::uint16_t> symbols;
    std::vector<std::uint32_t> begins{0};
    const auto addKey = [&](std::string_view word, std::uint32_t slot) {
        if (word.empty()) {
            return;
        }
        appendSymbols(word, symbols, nullptr);
        begins.push_back(static_cast<std::uint32_t>(symbols.size()));
        m_keySlot.push_back(slot);
    };
    for (const ClaimRule& rule : rules.rules) {
        std::vector<std::uint32_t>& slots = m_partSlots.emplace_back();
        for (const ClaimPart& part : rule.parts) {
            if (part.number) {
                slots.push_back(kNumberSlot);
                continue;
            }
            for (const AnsiText& word : part.words) {
                addKey(word, m_slotCount);
            }
            slots.push_back(m_slotCount++);
        }
    }
    for (const AnsiText& exception : exceptions) {
        addKey(exception, m_slotCount);
    }
    ++m_slotCount;
    if (!m_keySlot.empty()) {
        m_automaton.build(symbols, begins);
    }
}

ClaimMatcher::~ClaimMatcher() = default;

ClaimMatcher::TitlePlaces ClaimMatcher::placesIn(std::string_view gbkTitle) const {
    TitlePlaces places;
    places.slots.resize(m_slotCount);
    std::vector<std::uint16_t> symbols;
    std::vector<std::size_t> offsets;
    appendSymbols(gbkTitle, symbols, &offsets);
    if (m_automaton.patternCount() != 0 && !symbols.empty()) {
        std::vector<std::uint32_t> marks(symbols.size());
        const std::size_t marked = m_automaton.markBeginnings(symbols.data(), symbols.size(), marks.data());
        m_automaton.scan(SymbolAutomaton::SymbolArray{symbols.data(), symbols.size()}, marks.data(), marked,
                         [&](std::uint32_t pattern, std::size_t end) {
                             const Place place{offsets[end - m_automaton.lengthOf(pattern)], offsets[end]};
                             for (const std::uint32_t key : m_automaton.keysOf(pattern)) {
                                 places.slots[m_keySlot[key]].push_back(place);
                             }
                         });
        for (std::vector<Place>& slot : places.slots) {
            std::sort(slot.begin(), slot.end());
            slot.erase(std::unique(slot.begin(), slot.end()), slot.end());
        }
    }
    for (const auto& [first, last] : m_numberCharacters->runs(symbols)) {
        places.numbers.emplace_back(offsets[first], offsets[last]);
    }
    return places;
}

std::vector<ClaimFinding> ClaimMatcher::findings(std::string_view gbkTitle) const {
    std::vector<ClaimFinding> found;
    if (m_rules.empty() || gbkTitle.empty()) {
        return found;
    }
    const TitlePlaces places = placesIn(gbkTitle);
    const CharacterNumbers characters(gbkTitle);
    const std::vector<Place>& exceptionPlaces = places.slots.back();
    for (std::size_t r = 0; r < m_rules.rules.size(); ++r) {
        const ClaimRule& rule = m_rules.rules[r];
        const std::vector<std::uint32_t>& slots = m_partSlots[r];
        // The end of the earliest-ending completion of parts [part, …) after a part that ended at `previousEnd`;
        // remembered, so that a title full of numbers costs each part's places once per place before it.
        std::map<std::pair<std::size_t, std::size_t>, std::optional<std::size_t>> known;
        const auto complete = [&](const auto& self, std::size_t part,
                                  std::size_t previousEnd) -> std::optional<std::size_t> {
            if (part == slots.size()) {
                return previousEnd;
            }
            if (const auto it = known.find({part, previousEnd}); it != known.end()) {
                return it->second;
            }
            const std::size_t reach = characters.at(previousEnd) + rule.gaps[part - 1];
            std::optional<std::size_t> best;
            const std::vector<Place>& candidates = places.of(slots[part]);
            for (auto place = std::lower_bound(candidates.begin(), candidates.end(), Place{previousEnd, 0});
                 place != candidates.end(); ++place) {
                if (characters.at(place->first) > reach) {
                    break;
                }
                if (const auto end = self(self, part + 1, place->second); end && (!best || *end < *best)) {
                    best = end;
                }
            }
            known.emplace(std::pair{part, previousEnd}, best);
            return best;
        };
        std::size_t lastEnd = 0;
        for (const Place& first : places.of(slots[0])) {
            if (first.first < lastEnd) {
                continue;
            }
            const std::optional<std::size_t> end = complete(complete, 1, first.second);
            if (!end) {
                continue;
            }
            const bool excepted = std::any_of(exceptionPlaces.begin(), exceptionPlaces.end(), [&](const Place& place) {
                return place.first <= first.first && *end <= place.second;
            });
            if (!excepted) {
                found.push_back({rule.category, r, first.first, *end});
                lastEnd = *end;
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const ClaimFinding& a, const ClaimFinding& b) {
        return std::tie(a.begin, a.rule, a.end) < std::tie(b.begin, b.rule, b.end);
    });
    return found;
}

} // namespace qingtan
