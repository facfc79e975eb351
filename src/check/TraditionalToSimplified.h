#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qingtan {

// One character of a converted text and the characters of the original it stands for, [first, last).
struct ConvertedCharacter {
    char32_t codePoint;
    std::uint32_t first;
    std::uint32_t last;
};

// OpenCC's Traditional-to-Simplified conversion (phrases first, then characters), with each resulting character
// traced back to the characters it came from. Titles without a character that the dictionaries change, which are
// most, are told apart without calling OpenCC.
class TraditionalToSimplified {
public:
    // Loads an OpenCC configuration: a file name, looked up as OpenCC looks it up (the working directory, then
    // OpenCC's data directory), on Windows in the program's directory. Nothing when it cannot be loaded.
    static std::unique_ptr<TraditionalToSimplified> Load(const std::string& config = "t2s.json");
    ~TraditionalToSimplified();

    TraditionalToSimplified(const TraditionalToSimplified&) = delete;
    TraditionalToSimplified& operator=(const TraditionalToSimplified&) = delete;

    // Fills `out` with OpenCC's conversion of `text` and returns true; returns false, leaving `out` as it is, when
    // the conversion would not change the text.
    bool convert(std::u32string_view text, std::vector<ConvertedCharacter>& out) const;

    // Whether converting may change a text at this character: the character dictionary changes it, or a phrase
    // whose conversion differs from its characters' begins with it. A text without such a character converts to
    // itself.
    bool touches(char32_t codePoint) const;
    // Whether converting may change a text where `codePoint` stands, followed by `next` (0 at the end): the character
    // dictionary changes it, or such a phrase may begin with the two. A text where no character may change converts
    // to itself.
    bool mayChangeAt(char32_t codePoint, char32_t next) const;

private:
    // The conversion of a whole text by OpenCC itself, without the shortcuts of convert().
    void convertWithOpenCC(std::u32string_view text, std::vector<ConvertedCharacter>& out) const;

    struct OpenCC;
    explicit TraditionalToSimplified(std::unique_ptr<OpenCC> openCC);
    void readDictionaries();
    std::uint8_t flagsOf(char32_t codePoint) const;
    const std::u32string* characterTarget(char32_t codePoint) const;
    bool phraseAt(std::u32string_view text, std::size_t pos) const;

    std::unique_ptr<OpenCC> m_openCC;
    bool m_alwaysOpenCC = false;
    std::vector<std::uint8_t> m_bmpFlags; // per BMP code point
    // Per BMP code point, a bit: whether it touches the conversion. Most characters do not, and these 8 KiB stay
    // in the cache where m_bmpFlags would not.
    std::vector<std::uint64_t> m_touched = std::vector<std::uint64_t>(0x10000 / 64);
    // Characters the character dictionary changes, sorted, with what they become where no phrase applies.
    std::vector<std::pair<char32_t, std::u32string>> m_characters;
    // Phrases whose conversion differs from converting their characters one by one, sorted.
    std::vector<std::u32string> m_phrases;
};

} // namespace qingtan
