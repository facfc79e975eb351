/*
 * Keeps the two library-source radio buttons and the value stored in 配置.ini in step. It uses the
 * view for selection and confirmation boxes and the settings file for reads and writes. The
 * sequence is: restore at start-up, confirm on each click, save on closing. Any failed write goes
 * through ReportUnsavedSource, which reports it and reselects the buttons from what the file
 * really holds. Only the online and local values select a button; any other stored value leaves
 * the buttons as they are.
 */
#include "LibrarySource.h"

#include "LibraryFiles.h"
#include "SettingsFile.h"
#include "WindowTexts.h"

namespace qingtan {
namespace {

// A library source as the settings file stores it and the radio button that stands for it.
struct Source {
    const AnsiText& value;
    SourceButton button;
};

// The click has already selected `to`: OK stores it, Cancel selects `from` again. Nothing happens unless the file
// holds `from`.
void confirmSwitch(const LibrarySourceControls& controls, const Source& from, const Source& to,
                   const WideText& question) {
    // The file is read again on each click. When it holds anything but `from`, the click's
    // selection stands and nothing is written.
    if (controls.settings.read() != from.value) {
        return;
    }
    if (controls.view.askOkCancel(question, SwitchCaption())) {
        if (!controls.settings.write(to.value)) {
            ReportUnsavedSource(controls);
        }
        return;
    }
    // On Cancel, both buttons are set explicitly, because the click has already moved the
    // selection to `to`.
    controls.view.setSourceSelected(to.button, false);
    controls.view.setSourceSelected(from.button, true);
}

} // namespace

RestoredSource RestoreLibrarySource(const LibrarySourceControls& controls) {
    // A missing file is created with the online value. If creating it fails, the online value is
    // still returned, with stored set to false.
    if (!controls.settings.exists()) {
        if (!controls.settings.write(OnlineSourceValue())) {
            ReportUnsavedSource(controls);
            return {OnlineSourceValue(), false};
        }
        controls.view.setSourceSelected(SourceButton::Online, true);
        return {OnlineSourceValue()};
    }
    const AnsiText value = controls.settings.read();
    // Only a matching value selects a button. The other button is never cleared here.
    if (value == LocalSourceValue()) {
        controls.view.setSourceSelected(SourceButton::Local, true);
    }
    if (value == OnlineSourceValue()) {
        controls.view.setSourceSelected(SourceButton::Online, true);
    }
    return {value};
}

void ConfirmSwitchToLocal(const LibrarySourceControls& controls) {
    confirmSwitch(controls, {OnlineSourceValue(), SourceButton::Online}, {LocalSourceValue(), SourceButton::Local},
                  SwitchToLocalQuestion());
}

void ConfirmSwitchToOnline(const LibrarySourceControls& controls) {
    confirmSwitch(controls, {LocalSourceValue(), SourceButton::Local}, {OnlineSourceValue(), SourceButton::Online},
                  SwitchToOnlineQuestion());
}

bool SaveLibrarySource(const LibrarySourceControls& controls) {
    // Online is checked first, so if both buttons report selected, the online value is saved.
    const AnsiText* selected = controls.view.sourceSelected(SourceButton::Online)  ? &OnlineSourceValue()
                               : controls.view.sourceSelected(SourceButton::Local) ? &LocalSourceValue()
                                                                                   : nullptr;
    // A file that holds the choice already needs no write, so a full disk costs nothing then.
    if (selected == nullptr || controls.settings.read() == *selected) {
        return true;
    }
    if (!controls.settings.write(*selected)) {
        ReportUnsavedSource(controls);
        return false;
    }
    return true;
}

void ReportUnsavedSource(const LibrarySourceControls& controls) {
    // showStatus may be empty; the buttons are still corrected without it.
    if (controls.showStatus) {
        controls.showStatus(SourceNotSavedText(controls.settings.path()), kRed);
    }
    const AnsiText stored = controls.settings.read();
    // Both buttons are set from the file, so a value the file does not hold shows neither
    // selected.
    controls.view.setSourceSelected(SourceButton::Online, stored == OnlineSourceValue());
    controls.view.setSourceSelected(SourceButton::Local, stored == LocalSourceValue());
}

} // namespace qingtan
