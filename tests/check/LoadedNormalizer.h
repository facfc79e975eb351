#pragma once

#include "TraditionalToSimplified.h"
#include "VariantNormalizer.h"

namespace qingtan {

// The normaliser with OpenCC's dictionaries, read once for the whole suite.
inline const VariantNormalizer& normalizer() {
    static const VariantNormalizer instance(TraditionalToSimplified::Load());
    return instance;
}

} // namespace qingtan
