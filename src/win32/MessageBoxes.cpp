#include "MessageBoxes.h"

#include "WideCalls.h"
#include "Win32Texts.h"

#include <string_view>

namespace qingtan {
namespace {

// Names the buttons of the message box this thread opens next, as it is activated.
LRESULT CALLBACK nameButtons(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(box, className, 16);
        if (std::wstring_view(className) == L"#32770") {
            SetDlgItemTextW(box, IDOK, Wide(OkButtonText()));
            SetDlgItemTextW(box, IDCANCEL, Wide(CancelButtonText()));
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

int showBox(HWND owner, const WideText& text, const WideText& caption, UINT type) {
    // A message box takes its buttons' texts from the system's language; the program's are Chinese everywhere.
    HHOOK hook = SetWindowsHookExW(WH_CBT, nameButtons, nullptr, GetCurrentThreadId());
    const int answer = MessageBoxW(owner, Wide(text), Wide(caption), type);
    UnhookWindowsHookEx(hook);
    return answer;
}

} // namespace

bool AskOkCancel(HWND owner, const WideText& question, const WideText& caption) {
    return showBox(owner, question, caption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void ShowError(HWND owner, const WideText& text, const WideText& caption) {
    showBox(owner, text, caption, MB_OK | MB_ICONERROR);
}

} // namespace qingtan
