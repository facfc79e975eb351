/*
 * Gives a Han character's Latin reading using ICU. The constructor creates the Han-Latin
 * transliterator and fetches the NFD normaliser, throwing when either fails. readingOf
 * transliterates one character and decomposes the result so tone marks become separate combining
 * characters. It then folds the rest to lowercase ASCII letters.
 */
#include "IcuHanReadings.h"

#include <memory>
#include <stdexcept>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

namespace qingtan {

// The transliterator is owned through the unique_ptr; the normaliser instance belongs to ICU and
// is only borrowed.
struct IcuHanReadings::Icu {
    std::unique_ptr<icu::Transliterator> hanLatin;
    const icu::Normalizer2* nfd;
};

IcuHanReadings::IcuHanReadings() : m_icu(new Icu) {
    UErrorCode status = U_ZERO_ERROR;
    m_icu->hanLatin.reset(icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, status));
    m_icu->nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) {
        // A destructor does not run when its constructor throws, so m_icu is freed here before
        // throwing.
        delete m_icu;
        throw std::runtime_error(std::string("ICU's Han-Latin transliteration is missing: ") + u_errorName(status));
    }
}

IcuHanReadings::~IcuHanReadings() {
    delete m_icu;
}

std::string IcuHanReadings::readingOf(char32_t character) const {
    UErrorCode status = U_ZERO_ERROR;
    const auto c = static_cast<UChar32>(character);
    if (uscript_getScript(c, &status) != USCRIPT_HAN || U_FAILURE(status)) {
        return {};
    }
    icu::UnicodeString text(c);
    m_icu->hanLatin->transliterate(text);
    const icu::UnicodeString decomposed = m_icu->nfd->normalize(text, status);
    if (U_FAILURE(status)) {
        return {};
    }
    // Tone marks go; the diaeresis of ü makes it v, as creators type it. Anything else left means ICU has no
    // reading for the character.
    std::string reading;
    for (int32_t i = 0; i < decomposed.length(); ++i) {
        const char16_t unit = decomposed[i];
        if (unit >= u'a' && unit <= u'z') {
            reading.push_back(static_cast<char>(unit));
        } else if (unit >= u'A' && unit <= u'Z') {
            reading.push_back(static_cast<char>(unit - u'A' + 'a'));
        } else if (unit == 0x0308 && !reading.empty() && reading.back() == 'u') {
            reading.back() = 'v';
        } else if (u_getCombiningClass(unit) == 0) {
            return {};
        }
    }
    return reading;
}

} // namespace qingtan
