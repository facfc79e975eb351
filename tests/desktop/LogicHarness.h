#pragma once

#include "AppState.h"
#include "CheckTexts.h"
#include "FakeView.h"
#include "MainWindowLogic.h"
#include "SettingsFile.h"
#include "TempDir.h"
#include "TestText.h"
#include "TextUtilities.h"
#include "WindowTestLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qingtan::test {

inline WideText wide(std::string_view utf8) {
    return GbkCodec::utf8ToWide(utf8);
}

// The window logic over a fake view, on a temporary directory with the test library, a recording updater and a
// recording shell opener.
class LogicHarness {
public:
    // 配置.ini in the folder `settingsFolder` of the directory, which need not exist; beside the library by default.
    // `loadTraditional` stands in for loading OpenCC's dictionaries when given.
    explicit LogicHarness(std::string_view settingsFolder = {}, AppState::TraditionalLoader loadTraditional = {})
        : state(std::move(loadTraditional)), settings(dir.path() / settingsFolder) {
        dir.write("douyin_ck.txt", gbk(kTestLibrary));
        view.title = AnsiToWide(TitlePlaceholderText());
    }

    void writeSettings(std::string_view utf8Value) const { ASSERT_TRUE(settings.write(gbk(utf8Value))); }
    std::string storedSource() const { return utf8(settings.read()); }

    // The start-up steps, with an updater that records what it was given and ends in `outcome`.
    void start(UpdateOutcome outcome = UpdateOutcome::Updated) {
        logic.onMainWindowCreated([this, outcome](const AnsiText& source, const ShowStatusFn& showStatus,
                                                  const std::function<void()>& processEvents) {
            updaterSources.push_back(utf8(source));
            if (onUpdate) {
                onUpdate(showStatus, processEvents);
            }
            return outcome;
        });
    }

    // Types a title and presses 检测.
    void check(std::string_view utf8Title) {
        view.title = wide(utf8Title);
        logic.checkTitle();
    }

    TempDir dir;
    AppState state;
    SettingsFile settings;
    FakeView view;
    std::vector<std::filesystem::path> openedFiles;
    bool openSucceeds = true;
    std::vector<std::string> updaterSources;
    std::function<void(const ShowStatusFn&, const std::function<void()>&)> onUpdate;
    MainWindowLogic logic{view, {dir.path(), state, settings, [this](const std::filesystem::path& file) {
                                     openedFiles.push_back(file);
                                     return openSucceeds;
                                 }}};
};

} // namespace qingtan::test
