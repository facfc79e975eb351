#include "MainWindowLogic.h"

#include "CheckReport.h"
#include "CheckTexts.h"
#include "EventPump.h"
#include "FindingDetails.h"
#include "GbkCodec.h"
#include "LibraryFiles.h"
#include "SettingsFile.h"
#include "TextUtilities.h"
#include "TitleCheck.h"
#include "WindowTexts.h"

namespace qingtan {
namespace {

// While the start-up update waits, window events go through about once a frame; more often costs the decoding.
constexpr std::chrono::milliseconds kEventInterval{16};

// A title longer than this (in UTF-16 units) is matched again only once typing pauses: each re-match checks the
// whole title, and beyond this it no longer fits between two keys.
constexpr std::size_t kImmediateRematchLength = 2000;
constexpr std::chrono::milliseconds kTypingPause{300};

} // namespace

MainWindowLogic::MainWindowLogic(MainView& view, MainWindowContext context)
    : m_view(view), m_context(std::move(context)) {}

ShowStatusFn MainWindowLogic::showStatus() {
    return [this](const AnsiText& text, ColorRef colour) { m_view.showStatus(text, colour); };
}

LibrarySourceControls MainWindowLogic::sourceControls() {
    return {m_view, m_context.settings, showStatus()};
}

CategorySelection MainWindowLogic::selection() const {
    CategorySelection selection{m_view.checkAllTicked(), {}};
    for (const Category category : kAllCategories) {
        selection.ticked[IndexOf(category)] = m_view.categoryTicked(category);
    }
    return selection;
}

void MainWindowLogic::onMainWindowCreated(const LibraryUpdaterFn& updateLibrary) {
    const ShowStatusFn status = showStatus();
    status(StartedStatus(), kGreen);
    const RestoredSource librarySource = RestoreLibrarySource(sourceControls());
    UpdateOutcome update = UpdateOutcome::LocalLibraryKept; // no updater: nothing was asked
    if (updateLibrary) {
        ThrottledEventPump pump(kEventInterval, [this] { m_view.processEvents(); });
        update = updateLibrary(librarySource.value, status, [&pump] { pump(); });
    }
    m_update = update;
    m_libraryLoad = m_context.state.loadLibrary(m_context.directory, status);
    const AdditionsLoadResult additions = m_context.state.loadAdditions(m_context.directory, status);
    m_additions = {additions.exceptions.size(), !additions.exceptionsFault, !additions.ownWordsFault,
                   !additions.claimsFault};
    showLibraryState();
    if (!librarySource.stored) {
        // The update's and the loader's texts came after it; their outcome stays in view beside the status line.
        ReportUnsavedSource(sourceControls());
    }
}

void MainWindowLogic::checkTitle() {
    const CategorySelection boxes = selection();
    const ShowStatusFn status = showStatus();
    CheckState& check = m_context.state.check;
    if (!RunCheck(check, m_context.state.matcher(), m_view.titleText(), boxes, status)) {
        return;
    }
    ComposeReport(check, boxes.ticked, status);
    m_rematchWaiting = false; // the check has just matched the title as it stands
    showHighlights(check);
    m_highlightsFollowEdits = true;
    // The same ticks as the report, so the summary and the details speak of the categories it lists.
    const WordMatcher& matcher = m_context.state.matcher();
    const WideText summary = GbkCodec::utf8ToWide(FindingSummaryText(check, boxes.ticked));
    // Never a clean line over forms the check could not look for: say which, in red.
    const WideText unchecked = !VariantNormalizer::Available()       ? VariantsUncheckedNote()
                               : !m_context.state.findsTraditional() ? TraditionalUncheckedNote()
                                                                     : WideText();
    m_view.showReport({summary + unchecked, CountFindings(check, boxes.ticked).any() || !unchecked.empty(),
                       check.checkReport, GbkCodec::utf8ToWide(FindingDetailsText(check, matcher, boxes.ticked))});
}

void MainWindowLogic::tickAllCategories() {
    for (const Category category : kAllCategories) {
        m_view.setCategoryTicked(category, true);
    }
    rematchNow();
}

void MainWindowLogic::untickCheckAll() {
    m_view.setCheckAllTicked(false);
}

void MainWindowLogic::categoryTickChanged() {
    rematchNow();
}

void MainWindowLogic::confirmSwitchToLocal() {
    ConfirmSwitchToLocal(sourceControls());
}

void MainWindowLogic::confirmSwitchToOnline() {
    ConfirmSwitchToOnline(sourceControls());
}

void MainWindowLogic::openLibraryFile() {
    const std::filesystem::path file = m_context.directory / kLibraryFileName;
    if (!m_context.openFile || !m_context.openFile(file)) {
        // No program took the file: say so, with the path, so the creator can open it by hand.
        m_view.showStatus(CannotOpenLibraryText(file), kRed);
    }
}

void MainWindowLogic::clearTitlePlaceholder() {
    if (m_view.titleText() == AnsiToWide(TitlePlaceholderText())) {
        m_view.setTitleText(WideText());
    }
}

void MainWindowLogic::restoreTitlePlaceholder() {
    if (!m_view.titleHasFocus() && m_view.titleText().empty()) {
        m_view.setTitleText(AnsiToWide(TitlePlaceholderText()));
    }
}

void MainWindowLogic::titleEdited() {
    if (!m_highlightsFollowEdits) {
        return;
    }
    if (m_view.titleText().size() > kImmediateRematchLength) {
        m_rematchWaiting = true;
        m_view.scheduleRematch(kTypingPause);
        return;
    }
    rematchNow();
}

void MainWindowLogic::rematchTitle() {
    if (m_rematchWaiting) {
        rematchNow();
    }
}

WideText MainWindowLogic::toolTipAt(int position) {
    rematchTitle(); // the tooltip names what stands there now, not before the last keys
    return HighlightToolTip(m_highlights, position, m_highlightsLeftOut);
}

void MainWindowLogic::rematchNow() {
    m_rematchWaiting = false;
    if (!m_highlightsFollowEdits) {
        return;
    }
    // The same check on the same text; a refused title (empty, the placeholder) leaves no occurrences.
    ResetCheckState(m_editCheck);
    RunCheck(m_editCheck, m_context.state.matcher(), m_view.titleText(), selection(), [](const AnsiText&, ColorRef) {});
    showHighlights(m_editCheck);
}

void MainWindowLogic::showHighlights(const CheckState& check) {
    m_highlights = HighlightSpans(m_view.titleText(), check, m_context.state.library());
    HighlightLayout layout = LayOutHighlights(m_highlights);
    m_highlightsLeftOut = layout.spansLeftOut;
    m_view.showHighlights(layout.ranges);
}

void MainWindowLogic::showLibraryState() {
    const LibraryState state =
        DescribeLibrary(m_context.state.library(), m_libraryLoad, m_update, m_context.directory, m_additions);
    m_view.showLibraryState(LibraryStateLine(state), LibraryStateDetails(state), LibraryStateNeedsAttention(state));
}

void MainWindowLogic::addSelectionAsException() {
    addOwnEntry({std::nullopt, m_view.selectedTitleText()});
}

void MainWindowLogic::addSelectionAsOwnWord(Category category) {
    addOwnEntry({category, m_view.selectedTitleText()});
}

void MainWindowLogic::openOwnWordsDialog() {
    m_view.showOwnWordsDialog();
}

std::vector<OwnEntry> MainWindowLogic::ownEntries() const {
    return OwnEntries(m_context.state.ownWords());
}

std::filesystem::path MainWindowLogic::ownWordsFile() const {
    return m_context.directory / OwnWordsFileName();
}

bool MainWindowLogic::addOwnEntry(const OwnEntry& entry) {
    return ownWordsChanged(AddOwnEntry(m_context.directory, m_context.state, entry), entry.category);
}

bool MainWindowLogic::removeOwnEntry(const OwnEntry& entry) {
    return ownWordsChanged(RemoveOwnEntry(m_context.directory, m_context.state, entry), entry.category);
}

bool MainWindowLogic::ownWordsChanged(const OwnChange& change, const std::optional<Category>& category) {
    const bool damaged =
        change.outcome == OwnChangeOutcome::FileDamaged || change.outcome == OwnChangeOutcome::FileUnreadable;
    if (change.fileTaken || damaged) {
        // The file as it stands now, mended by hand or damaged since the start, is what the library state shows.
        m_additions.ownWordsFileWhole = change.fileTaken;
        rematchNow();
        showLibraryState();
    }
    m_view.showStatus(OwnChangeText(change, category, ownWordsFile()), OwnChangeColour(change.outcome));
    return OwnChangeMade(change.outcome);
}

void MainWindowLogic::reportClosed() {
    ResetCheckState(m_context.state.check);
}

bool MainWindowLogic::closing() {
    if (!m_sourceSaved && !SaveLibrarySource(sourceControls())) {
        // The next start would quietly use the old choice: the creator decides, knowing it.
        if (!m_view.askOkCancel(CloseWithoutSavingQuestion(m_context.settings.path()), SourceNotSavedCaption())) {
            return false;
        }
    }
    m_sourceSaved = true;
    return true;
}

void MainWindowLogic::windowDestroyed() {
    if (!m_sourceSaved) {
        m_sourceSaved = true;
        SaveLibrarySource(sourceControls());
    }
}

} // namespace qingtan
