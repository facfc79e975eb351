#include "StartFailureBox.h"

#include "WideCalls.h"
#include "WindowTexts.h"

#include <windows.h>

namespace qingtan {

void ShowStartFailure(const WideText& text) {
    MessageBoxW(nullptr, Wide(text), Wide(MainWindowTitle()), MB_OK | MB_ICONERROR);
}

} // namespace qingtan
