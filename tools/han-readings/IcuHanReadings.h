#pragma once

#include <string>

namespace qingtan {

// The toneless pinyin ICU's Han-Latin transliteration gives a Chinese character alone, lower-case ASCII with ü
// written v (绿 is "lv"); empty for a character that is not Han or that ICU reads as nothing but itself. The source
// of the readings table, and what a test holds that table to.
class IcuHanReadings {
public:
    IcuHanReadings();
    ~IcuHanReadings();
    IcuHanReadings(const IcuHanReadings&) = delete;
    IcuHanReadings& operator=(const IcuHanReadings&) = delete;

    std::string readingOf(char32_t character) const;

private:
    struct Icu;
    Icu* m_icu;
};

} // namespace qingtan
