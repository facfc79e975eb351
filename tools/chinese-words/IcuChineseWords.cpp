/*
 * Reads the words of ICU's cjdict break-iterator dictionary and filters them into the program's
 * table form. OpenedData holds the ICU data handle for the length of IcuDictionaryWords. That
 * function checks the header's trie kind, walks every string of the UCharsTrie at the header's
 * offset and copies each one out. Any ICU error leaves an empty result. TableFormOf normalises one
 * word into caller-supplied scratch and keeps it only when every unit is a Han character with a
 * two-byte GBK form that round-trips.
 */
#include "IcuChineseWords.h"

#include "GbkCodec.h"

#include <cstdint>
#include <unicode/uchar.h>
#include <unicode/ucharstrie.h>
#include <unicode/udata.h>
#include <unicode/uscript.h>
#include <unicode/utypes.h>

namespace qingtan {
namespace {

// The layout of ICU's dictionary files: a header of int32 indexes, the first the byte offset of the trie, the fifth
// the trie's kind.
constexpr int kTrieOffsetIndex = 0;
constexpr int kTrieTypeIndex = 4;
constexpr std::int32_t kTrieTypeMask = 7;
constexpr std::int32_t kUCharsTrie = 1;

// Owns one ICU data handle, with copying deleted so udata_close runs once. A failed open leaves
// the handle null, and memory() then returns null.
class OpenedData {
public:
    OpenedData() {
        UErrorCode status = U_ZERO_ERROR;
        m_data = udata_open(U_ICUDATA_NAME "-brkitr", "dict", "cjdict", &status);
        if (U_FAILURE(status)) {
            m_data = nullptr;
        }
    }
    ~OpenedData() {
        if (m_data != nullptr) {
            udata_close(m_data);
        }
    }
    OpenedData(const OpenedData&) = delete;
    OpenedData& operator=(const OpenedData&) = delete;

    const void* memory() const { return m_data == nullptr ? nullptr : udata_getMemory(m_data); }

private:
    UDataMemory* m_data = nullptr;
};

} // namespace

std::vector<std::u16string> IcuDictionaryWords() {
    std::vector<std::u16string> words;
    const OpenedData data;
    const auto* const indexes = static_cast<const std::int32_t*>(data.memory());
    // The low three bits of the type index give the trie kind. A dictionary stored as any other
    // kind yields no words.
    if (indexes == nullptr || (indexes[kTrieTypeIndex] & kTrieTypeMask) != kUCharsTrie) {
        return words;
    }
    const auto* const trie =
        reinterpret_cast<const char16_t*>(reinterpret_cast<const char*>(indexes) + indexes[kTrieOffsetIndex]);
    UErrorCode status = U_ZERO_ERROR;
    // A maximum string length of 0 makes the iterator return whole strings, however long.
    icu::UCharsTrie::Iterator iterator(trie, 0, status);
    while (U_SUCCESS(status) && iterator.next(status)) {
        const icu::UnicodeString& word = iterator.getString();
        // The word is copied at once, because the next call to next() changes the iterator's
        // string.
        words.emplace_back(word.getBuffer(), static_cast<std::size_t>(word.length()));
    }
    if (U_FAILURE(status)) {
        // A failure partway through gives an empty list rather than a partial one.
        words.clear();
    }
    return words;
}

std::optional<std::u16string> TableFormOf(std::u16string_view word, const VariantNormalizer& normalizer,
                                          NormalizedText& scratch) {
    normalizer.normalize(word, scratch);
    // Only the first scratch.length symbols belong to this word, since the buffer is reused across
    // calls and can be longer.
    const std::u16string form(scratch.symbols.begin(),
                              scratch.symbols.begin() + static_cast<std::ptrdiff_t>(scratch.length));
    // A form of fewer than two units, such as a single character, is not kept.
    if (form.size() < 2) {
        return std::nullopt;
    }
    for (const char16_t unit : form) {
        // Code page 936 holds no character beyond the BMP, so a surrogate is never kept.
        UErrorCode status = U_ZERO_ERROR;
        if ((unit >= 0xD800 && unit <= 0xDFFF) || uscript_getScript(unit, &status) != USCRIPT_HAN ||
            U_FAILURE(status)) {
            return std::nullopt;
        }
        // The unit must encode to exactly two GBK bytes and decode back to itself. A character
        // with no code page 936 form fails either check.
        const AnsiText gbk = GbkCodec::fromWide(std::u16string_view(&unit, 1));
        if (gbk.size() != 2 || GbkCodec::toWide(gbk) != std::u16string_view(&unit, 1)) {
            return std::nullopt;
        }
    }
    return form;
}

} // namespace qingtan
