/*
 * Shows the error box with no owner window, under the main window's title.
 */
#include "StartFailureBox.h"

#include "MessageBoxes.h"
#include "WindowTexts.h"

namespace qingtan {

void ShowStartFailure(const WideText& text) {
    ShowError(nullptr, text, MainWindowTitle());
}

} // namespace qingtan
