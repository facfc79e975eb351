#pragma once

#include "MainView.h"
#include "TextTypes.h"

namespace qingtan {

class SettingsFile;

// What the library-source rules work on: the main window's two radio buttons and its confirmation box, through the
// view, the settings file, and the status line.
struct LibrarySourceControls {
    MainView& view;
    const SettingsFile& settings;
    ShowStatusFn showStatus;
};

// The source the program starts with, and whether 配置.ini could be created when it was missing.
struct RestoredSource {
    AnsiText value;
    bool stored = true;
};

// Start-up: creates 配置.ini holding 在线词库 when it is missing, and selects the radio button of the stored value
// (none for any other value, which stays in the file). A file that cannot be created is reported as any failed
// write is (ReportUnsavedSource); the program then starts with 在线词库 all the same.
RestoredSource RestoreLibrarySource(const LibrarySourceControls& controls);

// Click handlers of the radio buttons, run after the click has moved the selection. A switch away from the stored
// value asks for confirmation: OK stores the new value, Cancel puts the selection back. Any other stored value
// (empty, foreign, or already the clicked one) leaves everything as the click made it. A failed write is reported
// (ReportUnsavedSource).
void ConfirmSwitchToLocal(const LibrarySourceControls& controls);
void ConfirmSwitchToOnline(const LibrarySourceControls& controls);

// Main window closing: stores the selected button's value; writes nothing when neither is selected or the file
// holds that value already. False when the write failed, which is then reported (ReportUnsavedSource).
bool SaveLibrarySource(const LibrarySourceControls& controls);

// 配置.ini could not be written: says so in red on the status line, naming the file, and selects the button of
// the value the file really holds (none when it holds no known one), so no choice shows that is not stored.
void ReportUnsavedSource(const LibrarySourceControls& controls);

} // namespace qingtan
