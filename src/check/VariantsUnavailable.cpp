// A build without OpenCC: the converter never loads and the normaliser leaves every text empty, so no
// variant is found.
#include "TraditionalToSimplified.h"
#include "VariantNormalizer.h"

namespace qingtan {

struct TraditionalToSimplified::OpenCC {};

// Ignores the path and returns null, so a normaliser built from it has convertsTraditional()
// false.
std::unique_ptr<TraditionalToSimplified> TraditionalToSimplified::Load(const std::string&) {
    return nullptr;
}

TraditionalToSimplified::~TraditionalToSimplified() = default;

// Always reports failure and leaves the output vector untouched.
bool TraditionalToSimplified::convert(std::u32string_view, std::vector<ConvertedCharacter>&) const {
    return false;
}

bool VariantNormalizer::Available() {
    return false;
}

VariantNormalizer::VariantNormalizer(std::unique_ptr<const TraditionalToSimplified> traditional)
    : m_traditional(std::move(traditional)) {}

// Only the length is reset: the vectors keep their size and old contents, since a NormalizedText
// is read only up to its length.
void VariantNormalizer::normalize(std::u16string_view, NormalizedText& out) const {
    out.length = 0;
}

void VariantNormalizer::signsOf(std::u16string_view, const NormalizedText&, std::vector<WordSign>& out) const {
    out.clear();
}

// Whatever the place or signs, nothing is found.
std::optional<std::size_t> VariantNormalizer::findSigns(std::u16string_view, std::size_t, std::size_t,
                                                        std::span<const char32_t>, SignPlace) const {
    return std::nullopt;
}

} // namespace qingtan
