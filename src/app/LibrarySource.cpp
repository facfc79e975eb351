#include "LibrarySource.h"

#include "AppTexts.h"
#include "ConfirmationBox.h"
#include "LibraryFiles.h"
#include "SettingsFile.h"
#include "TextUtilities.h"

#include <QRadioButton>

namespace qingtan {
namespace {

// Qt refuses to uncheck the checked button of an exclusive group; undoing a click must be able to.
void setSelected(QRadioButton& button, bool selected) {
    if (selected || !button.isChecked()) {
        button.setChecked(selected);
        return;
    }
    const bool exclusive = button.autoExclusive();
    button.setAutoExclusive(false);
    button.setChecked(false);
    button.setAutoExclusive(exclusive);
}

// A library source as the settings file stores it and the radio button that stands for it.
struct Source {
    const AnsiText& value;
    QRadioButton& button;
};

// The click has already selected `to`: OK stores it, Cancel selects `from` again. Nothing happens unless the file
// holds `from`.
void confirmSwitch(const LibrarySourceControls& controls, const Source& from, const Source& to,
                   const QString& question) {
    if (controls.settings.read() != from.value) {
        return;
    }
    if (controls.confirmation.ask(controls.owner, question, SwitchCaption())) {
        if (!controls.settings.write(to.value)) {
            ReportUnsavedSource(controls);
        }
        return;
    }
    setSelected(to.button, false);
    setSelected(from.button, true);
}

} // namespace

RestoredSource RestoreLibrarySource(const LibrarySourceControls& controls) {
    if (!controls.settings.exists()) {
        if (!controls.settings.write(OnlineSourceValue())) {
            ReportUnsavedSource(controls);
            return {OnlineSourceValue(), false};
        }
        setSelected(controls.online, true);
        return {OnlineSourceValue()};
    }
    const AnsiText value = controls.settings.read();
    if (value == LocalSourceValue()) {
        setSelected(controls.local, true);
    }
    if (value == OnlineSourceValue()) {
        setSelected(controls.online, true);
    }
    return {value};
}

void ConfirmSwitchToLocal(const LibrarySourceControls& controls) {
    confirmSwitch(controls, {OnlineSourceValue(), controls.online}, {LocalSourceValue(), controls.local},
                  SwitchToLocalQuestion());
}

void ConfirmSwitchToOnline(const LibrarySourceControls& controls) {
    confirmSwitch(controls, {LocalSourceValue(), controls.local}, {OnlineSourceValue(), controls.online},
                  SwitchToOnlineQuestion());
}

bool SaveLibrarySource(const LibrarySourceControls& controls) {
    const AnsiText* selected = controls.online.isChecked()  ? &OnlineSourceValue()
                               : controls.local.isChecked() ? &LocalSourceValue()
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
    const QString text = SourceNotSavedText(QString::fromStdU16String(controls.settings.path().u16string()));
    if (controls.showStatus) {
        controls.showStatus(WideToOemText(text.toStdU16String()), kRed);
    }
    const AnsiText stored = controls.settings.read();
    setSelected(controls.online, stored == OnlineSourceValue());
    setSelected(controls.local, stored == LocalSourceValue());
}

} // namespace qingtan
