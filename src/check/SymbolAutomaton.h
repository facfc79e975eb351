#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qingtan {

// An Aho-Corasick automaton over 16-bit symbols: whole GBK characters for the exact check, UTF-16 units of the
// normalised title for variants. Built from keys (symbol sequences that may repeat); equal keys share one pattern,
// which lists its keys in the order they were given. A symbol that no key holds sends the scan back to the root.
class SymbolAutomaton {
public:
    using State = std::uint32_t;
    static constexpr State kRoot = 0;

    SymbolAutomaton() = default;

    // Key k is symbols[begins[k], begins[k + 1]); begins has one more member than there are keys. Keys must not be
    // empty.
    void build(std::span<const std::uint16_t> symbols, std::span<const std::uint32_t> begins);

    std::size_t patternCount() const { return m_keyBegin.empty() ? 0 : m_keyBegin.size() - 1; }
    std::size_t nodeCount() const { return m_nodes.size(); }

    // The keys of a pattern, in the order they were given.
    std::span<const std::uint32_t> keysOf(std::uint32_t pattern) const {
        return {m_keys.data() + m_keyBegin[pattern], m_keys.data() + m_keyBegin[pattern + 1]};
    }
    std::uint32_t lengthOf(std::uint32_t pattern) const { return m_patternLength[pattern]; }

    // The state after reading `symbol` in `state`, which is not the root; the root when only the root's own child
    // for `symbol` could follow, which a scan leaves to its filter. Inline: this is the scan's inner loop.
    State stepBelowRoot(State state, std::uint16_t symbol) const {
        do {
            if (const State next = child(state, symbol); next != kRoot) {
                return next;
            }
            state = m_nodes[state].fail;
        } while (state != kRoot);
        return kRoot;
    }

    // Calls onMatch(pattern) for every pattern that ends in `state`, longest first.
    template <typename OnMatch>
    void forEachMatch(State state, OnMatch&& onMatch) const {
        for (State out = m_nodes[state].output; out != kRoot; out = m_nextOutput[out]) {
            onMatch(m_pattern[out]);
        }
    }

    // Whether a pattern may begin with a symbol followed by another, or the first alone is one. Most symbols of a
    // title begin no pattern together with the symbol after them: the filter, a bit per pair of hashed symbols,
    // tells those apart without a branch, so that the automaton needs to run only where something may begin.
    // Each symbol is hashed once, to 11 bits; a pair's bit is the hash of the second below as many bits of the
    // hash of the first as the filter's size allows. Fixed shifts keep it to a few instructions per symbol.
    // A copy, so that a scan keeps it in registers.
    struct PairFilter {
        static constexpr unsigned kHashBits = 11;

        const std::uint64_t* bits;
        std::uint32_t firstMask; // the bits of the first symbol's hash that the filter keeps, in place

        static std::uint32_t hash(std::uint16_t symbol) {
            return (std::uint32_t{symbol} * 0x9E3779B1u) >> (32 - kHashBits); // Fibonacci hashing
        }
        std::uint32_t bitOf(std::uint32_t firstHash, std::uint32_t secondHash) const {
            return (firstHash << kHashBits & firstMask) | secondHash;
        }
        std::uint32_t mayBegin(std::uint32_t firstHash, std::uint32_t secondHash) const {
            const std::uint32_t bit = bitOf(firstHash, secondHash);
            return static_cast<std::uint32_t>(bits[bit >> 6] >> (bit & 63)) & 1u;
        }
    };
    PairFilter pairFilter() const { return {m_pairs.data(), m_firstMask}; }
    // Whether a pattern begins with `symbol`.
    bool beginsPattern(std::uint16_t symbol) const { return (m_first[symbol >> 6] >> (symbol & 63) & 1) != 0; }
    // Whether `symbol` alone is a pattern: the filter of the last symbol, which has none after it.
    std::uint32_t isSingle(std::uint16_t symbol) const {
        return static_cast<std::uint32_t>(m_single[symbol >> 6] >> (symbol & 63)) & 1u;
    }

    // Whether a pattern may begin at position `pos` of a text (see scan()).
    template <typename Text>
    std::uint32_t mayBeginAt(const Text& text, std::size_t pos) const {
        const std::size_t next = text.after(pos);
        if (next >= text.size()) {
            return isSingle(text.symbolAt(pos));
        }
        return pairFilter().mayBegin(PairFilter::hash(text.symbolAt(pos)), PairFilter::hash(text.symbolAt(next)));
    }

    // Fills `marks` with the places of symbols[0, count) where a pattern begins with the symbol and the pair filter
    // passes, and returns how many there are; `marks` must hold `count` places. Without a branch, and each symbol
    // hashed once: where patterns of one symbol are many, whether a symbol begins one is no better guessed than
    // the filter.
    std::size_t markBeginnings(const std::uint16_t* symbols, std::size_t count, std::uint32_t* marks) const {
        if (count == 0) {
            return 0;
        }
        const PairFilter filter = pairFilter();
        std::size_t marked = 0;
        std::uint32_t hash = PairFilter::hash(symbols[0]);
        for (std::size_t i = 0; i + 1 < count; ++i) {
            const std::uint32_t next = PairFilter::hash(symbols[i + 1]);
            marks[marked] = static_cast<std::uint32_t>(i);
            marked += static_cast<std::uint32_t>(beginsPattern(symbols[i])) & filter.mayBegin(hash, next);
            hash = next;
        }
        marks[marked] = static_cast<std::uint32_t>(count - 1);
        return marked + isSingle(symbols[count - 1]); // whatever it alone is also begins a pattern
    }

    // A text held as an array of symbols, for scan(): a text gives the symbol at a position, the position of the
    // symbol after it, and one past its last position.
    struct SymbolArray {
        const std::uint16_t* symbols;
        std::size_t count;

        std::uint16_t symbolAt(std::size_t pos) const { return symbols[pos]; }
        static std::size_t after(std::size_t pos) { return pos + 1; }
        std::size_t size() const { return count; }
    };

    // Calls onMatch(pattern, end) for every pattern that ends in `text`, `end` being the position after its last
    // symbol; ordered by end, longest first. The automaton runs from each of the `marked` positions that passed the
    // filter, in order, until it falls back to the root: from there on, nothing that began before is still a
    // pattern's beginning, and what begins later begins at a later mark.
    template <typename Text, typename OnMatch>
    void scan(const Text& text, const std::uint32_t* marks, std::size_t marked, OnMatch&& onMatch) const {
        std::size_t pos = 0;
        for (std::size_t m = 0; m < marked; ++m) {
            if (marks[m] < pos) {
                continue; // read already by the run from an earlier place
            }
            pos = marks[m];
            State state = m_rootChild[text.symbolAt(pos)];
            pos = text.after(pos);
            while (state != kRoot) {
                forEachMatch(state, [&](std::uint32_t pattern) { onMatch(pattern, pos); });
                if (pos >= text.size()) {
                    break;
                }
                state = stepBelowRoot(state, text.symbolAt(pos));
                if (state != kRoot) {
                    pos = text.after(pos);
                }
            }
        }
    }

private:
    struct Node {
        std::uint32_t firstChild = 0; // children are consecutive and sorted by their symbol
        std::uint16_t childCount = 0; // at most one per distinct symbol
        std::uint16_t firstLabel = 0; // the symbol into the first child, which most nodes of a large library have alone
        State fail = kRoot;
        State output = kRoot; // this node if a pattern ends here, else the nearest such node on the failure chain
    };

    State child(State node, std::uint16_t symbol) const {
        const Node& n = m_nodes[node];
        if (n.childCount == 0 || symbol < n.firstLabel) {
            return kRoot;
        }
        if (symbol == n.firstLabel) {
            return n.firstChild;
        }
        const std::uint16_t* labels = m_label.data() + n.firstChild;
        std::uint32_t low = 1;
        std::uint32_t high = n.childCount;
        while (low < high) {
            const std::uint32_t mid = (low + high) / 2;
            if (labels[mid] < symbol) {
                low = mid + 1;
            } else {
                high = mid;
            }
        }
        return (low < n.childCount && labels[low] == symbol) ? n.firstChild + low : kRoot;
    }

    void buildTrie(const std::vector<std::uint16_t>& ids, const std::vector<std::uint16_t>& symbolOf,
                   const std::vector<std::uint32_t>& begins, const std::vector<std::uint32_t>& patternKey);
    void buildFailureLinks();
    void buildPairFilter(std::span<const std::uint16_t> symbols, std::span<const std::uint32_t> begins,
                         const std::vector<std::uint32_t>& patternKey);

    std::vector<std::uint64_t> m_pairs; // per pair of hashed symbols, whether a pattern may begin with it
    std::uint32_t m_firstMask = 0;
    std::vector<std::uint64_t> m_single;  // per symbol, whether it alone is a pattern
    std::vector<std::uint64_t> m_first;   // per symbol, whether a pattern begins with it
    std::vector<State> m_rootChild;       // per symbol
    std::vector<Node> m_nodes;            // breadth-first order
    std::vector<std::uint16_t> m_label;   // per node, the symbol on the edge into it
    std::vector<std::uint32_t> m_pattern; // per node, the pattern that ends here
    std::vector<State> m_nextOutput;      // per node with a pattern, the next such node on its failure chain

    std::vector<std::uint32_t> m_keyBegin; // per pattern, into m_keys; one extra at the end
    std::vector<std::uint32_t> m_keys;
    std::vector<std::uint32_t> m_patternLength; // in symbols
};

} // namespace qingtan
