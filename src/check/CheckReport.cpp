/*
 * Builds the check report from the finding sets of the ticked categories, taken in kAllCategories
 * order, and empties a CheckState between checks.
 */
#include "CheckReport.h"

#include "CheckTexts.h"

namespace qingtan {

void ComposeReport(CheckState& state, const CategoryTicks& ticked, const ShowStatusFn& showStatus) {
    for (const Category category : kAllCategories) {
        if (!ticked[IndexOf(category)]) {
            continue;
        }
        const AnsiText& findings = state.findingSet(category);
        AnsiText section =
            findings.empty() ? NothingFoundText(category) : FoundHeading(category) + findings + "\r\n\r\n\r\n";
        // The Uncivil section replaces the report rather than being appended to it, so the report
        // starts over at that category; every other category appends.
        if (category == Category::Uncivil) {
            state.checkReport = std::move(section);
        } else {
            state.checkReport += section;
        }
    }
    showStatus(CheckCompletedText(), kBlack);
}

void ResetCheckState(CheckState& state) {
    for (AnsiText& findings : state.findingSets) {
        findings.clear();
    }
    state.currentTitle.clear();
    state.title.clear();
    state.checkReport.clear();
    state.occurrences.clear();
    state.variants.clear();
    state.claims.clear();
}

} // namespace qingtan
