#pragma once

// Stand-in for the check's finding details until that composer lands in src/check; dropped at that merge.

#include "CheckState.h"
#include "WordMatcher.h"

#include <string>

namespace qingtan {

std::string FindingDetailsText(const CheckState& state, const WordMatcher& matcher, const CategoryTicks& ticked);
std::string FindingSummaryText(const CheckState& state, const CategoryTicks& ticked);

} // namespace qingtan
