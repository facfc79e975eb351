/*
 * Implements MainView in memory for desktop logic tests. Setters store into public fields, and
 * getters read fields that tests set directly. Every call that shows something is recorded, so
 * tests can afterwards inspect statuses, the library state, highlights, rematch delays, questions
 * and reports. Questions are answered from a queue, and clickSource changes the selection the way
 * a radio group would.
 */
#pragma once

#include "MainView.h"

#include <array>
#include <chrono>
#include <deque>
#include <optional>
#include <vector>

namespace qingtan::test {

// A main window without a toolkit: holds what the logic sets, answers what it asks, and records what it showed.
class FakeView : public MainView {
public:
    struct Status {
        AnsiText text;
        ColorRef colour;
    };
    struct ShownLibraryState {
        WideText line;
        WideText details;
        bool attention;
    };

    // Statuses are kept in call order; lastStatus reads the newest and needs at least one.
    void showStatus(const AnsiText& text, ColorRef colour) override { statuses.push_back({text, colour}); }
    // Only the most recent library state is kept, and it stays nullopt until the logic shows one.
    void showLibraryState(const WideText& line, const WideText& details, bool attention) override {
        libraryState = ShownLibraryState{line, details, attention};
    }
    WideText titleText() const override { return title; }
    void setTitleText(const WideText& text) override { title = text; }
    bool titleHasFocus() const override { return titleFocused; }
    void showHighlights(const std::vector<HighlightRange>& ranges) override { highlights = ranges; }
    // Only records the requested delay; no rematch ever runs by itself.
    void scheduleRematch(std::chrono::milliseconds delay) override { rematchDelays.push_back(delay); }
    bool checkAllTicked() const override { return checkAll; }
    void setCheckAllTicked(bool ticked) override { checkAll = ticked; }
    bool categoryTicked(Category category) const override { return ticks[IndexOf(category)]; }
    void setCategoryTicked(Category category, bool ticked) override { ticks[IndexOf(category)] = ticked; }
    bool sourceSelected(SourceButton button) const override { return selected[index(button)]; }
    void setSourceSelected(SourceButton button, bool on) override { selected[index(button)] = on; }
    // Records the question and its caption at matching indexes, then consumes the front queued
    // answer, or returns false when none is queued.
    bool askOkCancel(const WideText& question, const WideText& caption) override {
        asked.push_back(question);
        askedCaptions.push_back(caption);
        const bool answer = answers.empty() ? false : answers.front();
        if (!answers.empty()) {
            answers.pop_front();
        }
        return answer;
    }
    void showReport(const ShownReport& shown) override { reports.push_back(shown); }
    WideText selectedTitleText() const override { return selection; }
    void showOwnWordsDialog() override { ++ownWordsDialogs; }
    // Only counts rounds; no events are processed.
    void processEvents() override { ++eventRounds; }

    // The creator's click on a radio button: the selection moves before the logic hears of it.
    void clickSource(SourceButton button) {
        // Clears both buttons first, so exactly one stays selected.
        selected = {};
        selected[index(button)] = true;
    }
    const AnsiText& lastStatus() const { return statuses.back().text; }

    WideText title;
    bool titleFocused = false;
    bool checkAll = true;
    // The seven listed entries start ticked, like checkAll.
    std::array<bool, kCategoryCount> ticks{true, true, true, true, true, true, true};
    std::array<bool, 2> selected{};
    std::deque<bool> answers; // the answers to the next questions; Cancel when none is left
    WideText selection;       // the title box's selected text

    std::vector<Status> statuses;
    std::optional<ShownLibraryState> libraryState;
    std::vector<HighlightRange> highlights;
    std::vector<std::chrono::milliseconds> rematchDelays;
    std::vector<WideText> asked;
    std::vector<WideText> askedCaptions;
    std::vector<ShownReport> reports;
    int eventRounds = 0;
    int ownWordsDialogs = 0;

private:
    // Online maps to slot 0 and any other button to slot 1, matching the two-element selected
    // array.
    static std::size_t index(SourceButton button) { return button == SourceButton::Online ? 0 : 1; }
};

} // namespace qingtan::test
