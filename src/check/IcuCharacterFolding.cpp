/*
 * Folds one code point for matching. A character with an NFKC decomposition becomes its NFKC form,
 * with each Latin character case-folded; any other character is only case-folded, and only if it
 * is Latin. A form longer than one character that holds no letter or digit is dropped for the
 * folded character itself.
 */
#include "CharacterClasses.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

namespace qingtan {
namespace {

char32_t lowerCaseIfLatin(UChar32 c) {
    UErrorCode error = U_ZERO_ERROR;
    // A failed script lookup leaves the character unfolded.
    if (uscript_getScript(c, &error) == USCRIPT_LATIN && U_SUCCESS(error)) {
        return static_cast<char32_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT));
    }
    return static_cast<char32_t>(c);
}

bool isLetterOrDigit(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
}

} // namespace

FoldedForm FoldCharacter(char32_t codePoint) {
    const auto c = static_cast<UChar32>(codePoint);
    FoldedForm out;
    UErrorCode error = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(error);
    icu::UnicodeString decomposition;
    // Most characters have no compatibility form to look at: only those with a decomposition can change.
    if (U_FAILURE(error) || !nfkc->getDecomposition(c, decomposition)) {
        out.append(lowerCaseIfLatin(c));
        return out;
    }
    const icu::UnicodeString normal = nfkc->normalize(icu::UnicodeString(c), error);
    bool letters = false;
    // The form is cut at kLongest characters.
    for (int32_t i = 0; U_SUCCESS(error) && i < normal.length() && out.length < FoldedForm::kLongest;) {
        const UChar32 folded = normal.char32At(i);
        out.append(lowerCaseIfLatin(folded));
        letters = letters || isLetterOrDigit(static_cast<char32_t>(folded));
        i += U16_LENGTH(folded);
    }
    // A failed normalisation or an empty form also falls back to the character alone.
    if (U_FAILURE(error) || out.length == 0 || (out.length > 1 && !letters)) {
        out = FoldedForm();
        out.append(lowerCaseIfLatin(c));
    }
    return out;
}

} // namespace qingtan
