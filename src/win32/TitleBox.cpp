#include "TitleBox.h"

#include "Colours.h"
#include "ControlNames.h"
#include "HighlightPaint.h"
#include "MainWindowLogic.h"
#include "TitleBoxText.h"
#include "TitleMenu.h"
#include "ToolTipText.h"
#include "WideCalls.h"

#include <algorithm>
#include <commctrl.h>
#include <richedit.h>
#include <richole.h>
#include <tom.h>
#include <windowsx.h>

namespace qingtan {
namespace {

// The text object model of a RichEdit control; declared by tom.h, defined by no import library MinGW has.
constexpr IID kTextDocumentInterface{0x8CC497C0, 0xA1DF, 0x11CE, {0x80, 0x98, 0x00, 0xAA, 0x00, 0x47, 0xBE, 0x5D}};

constexpr UINT_PTR kSubclassId = 1;
constexpr UINT kLeftBoxMessage = WM_APP + 1; // posted on losing the focus, handled once the focus has moved on
constexpr std::uint32_t kBoxBackground = 0xFFFFFF;
constexpr int kToolTipBelow = 20; // below the pointer, clear of it

ITextDocument* textDocumentOf(HWND box) {
    IRichEditOle* richEdit = nullptr;
    if (!SendMessageW(box, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&richEdit)) || !richEdit) {
        return nullptr;
    }
    void* document = nullptr;
    const HRESULT result = richEdit->QueryInterface(kTextDocumentInterface, &document);
    richEdit->Release();
    return SUCCEEDED(result) ? static_cast<ITextDocument*>(document) : nullptr;
}

void setBackground(ITextDocument& document, int start, int end, long background) {
    ITextRange* range = nullptr;
    if (FAILED(document.Range(start, end, &range)) || !range) {
        return;
    }
    ITextFont* font = nullptr;
    if (SUCCEEDED(range->GetFont(&font)) && font) {
        font->SetBackColor(background);
        font->Release();
    }
    range->Release();
}

// Underlines go through the box's own message on a selection: the text object model of some RichEdits (Wine's)
// keeps no underline set through it.
void setUnderline(HWND box, int start, int end, BYTE type) {
    CHARRANGE range{start, end};
    SendMessageW(box, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_UNDERLINE | CFM_UNDERLINETYPE;
    format.dwEffects = type == CFU_UNDERLINENONE ? 0 : CFE_UNDERLINE;
    format.bUnderlineType = type;
    SendMessageW(box, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

// While it lives, the box tells its window of no change: what the program itself does to the box is no edit.
class NoChangeEvents {
public:
    explicit NoChangeEvents(HWND box) : m_box(box), m_mask(SendMessageW(box, EM_GETEVENTMASK, 0, 0)) {
        SendMessageW(m_box, EM_SETEVENTMASK, 0, 0);
    }
    ~NoChangeEvents() { SendMessageW(m_box, EM_SETEVENTMASK, 0, m_mask); }
    NoChangeEvents(const NoChangeEvents&) = delete;
    NoChangeEvents& operator=(const NoChangeEvents&) = delete;

private:
    HWND m_box;
    LRESULT m_mask;
};

bool keyDown(int key) {
    return GetKeyState(key) < 0;
}

// The keys that open the context menu from the keyboard: the menu key, and Shift+F10 (a system key, as F10 is).
bool opensContextMenu(WPARAM key) {
    return key == VK_APPS || (key == VK_F10 && keyDown(VK_SHIFT));
}

CHARRANGE selectionOf(HWND box) {
    CHARRANGE selection{};
    SendMessageW(box, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    return selection;
}

TTTOOLINFOW toolInfo(HWND box) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_TRANSPARENT;
    tool.hwnd = box;
    tool.uId = 1;
    return tool;
}

} // namespace

TitleBox::TitleBox(MainWindowLogic& logic) : m_logic(logic) {}

TitleBox::~TitleBox() {
    if (m_box) {
        DestroyWindow(m_box);
    }
}

void TitleBox::create(HWND parent, int id) {
    m_box = CreateWindowExW(WS_EX_CLIENTEDGE, MSFTEDIT_CLASS, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | WS_VSCROLL | ES_MULTILINE |
                                ES_AUTOVSCROLL | ES_WANTRETURN,
                            0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    SendMessageW(m_box, EM_SETEVENTMASK, 0, ENM_CHANGE); // EN_CHANGE to the window: the highlights follow edits
    m_document = textDocumentOf(m_box);
    SetWindowSubclass(m_box, subclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));

    m_toolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0,
                                0, 0, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    TTTOOLINFOW tool = toolInfo(m_box);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(m_toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(m_toolTip, TTM_SETMAXTIPWIDTH, 0, kToolTipWidth);
}

WideText TitleBox::text() const {
    GETTEXTLENGTHEX lengthQuery{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const auto length =
        static_cast<std::size_t>(SendMessageW(m_box, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&lengthQuery), 0));
    std::wstring buffer(length + 1, L'\0');
    GETTEXTEX textQuery{};
    textQuery.cb = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    textQuery.flags = GT_DEFAULT; // one CR per line end, as the box counts positions
    textQuery.codepage = 1200;    // UTF-16
    const auto copied = static_cast<std::size_t>(SendMessageW(m_box, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&textQuery),
                                                              reinterpret_cast<LPARAM>(buffer.data())));
    return TitleFromBoxText(FromWide(buffer.data(), copied));
}

void TitleBox::setText(const WideText& text) {
    const WideText boxText = BoxTextFromTitle(text);
    const NoChangeEvents quiet(m_box);
    SETTEXTEX how{ST_DEFAULT, 1200};
    SendMessageW(m_box, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how), reinterpret_cast<LPARAM>(Wide(boxText)));
}

WideText TitleBox::selectedText() const {
    const CHARRANGE selection = selectionOf(m_box);
    const WideText all = text();
    const auto start = std::min(static_cast<std::size_t>(std::max(selection.cpMin, LONG{0})), all.size());
    const auto end = std::min(static_cast<std::size_t>(std::max(selection.cpMax, LONG{0})), all.size());
    return start < end ? all.substr(start, end - start) : WideText();
}

bool TitleBox::hasFocus() const {
    return GetFocus() == m_box;
}

void TitleBox::showHighlights(const std::vector<HighlightRange>& ranges) {
    if (!m_document) {
        return;
    }
    // Formatting is no edit of the creator's: it stays off the undo stack, raises no change (which would match the
    // title again and lay the highlights again), and the box is drawn once at the end.
    const NoChangeEvents quiet(m_box);
    m_document->Undo(tomSuspend, nullptr);
    long freezeCount = 0;
    m_document->Freeze(&freezeCount);
    // Underlining works on the selection: the creator's selection and scroll position are put back after.
    CHARRANGE selection{};
    SendMessageW(m_box, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    POINT scroll{};
    SendMessageW(m_box, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    const int wholeText = static_cast<int>(text().size()) + 1;
    setBackground(*m_document, 0, wholeText, tomAutoColor);
    setUnderline(m_box, 0, wholeText, CFU_UNDERLINENONE);
    for (const HighlightPaint& paint : PaintHighlights(ranges, kBoxBackground)) {
        if (paint.background) {
            setBackground(*m_document, paint.start, paint.end, static_cast<long>(ColorRefFromRgb(*paint.background)));
        }
        if (paint.variantUnderline) {
            // Dotted: a broken line as Qt's dashed one, and one that Wine's RichEdit draws too (it draws no dashes).
            setUnderline(m_box, paint.start, paint.end, CFU_UNDERLINEDOTTED);
        } else if (paint.claimUnderline) {
            setUnderline(m_box, paint.start, paint.end, CFU_UNDERLINE);
        }
    }
    SendMessageW(m_box, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    SendMessageW(m_box, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    m_document->Unfreeze(&freezeCount);
    m_document->Undo(tomResume, nullptr);
}

LRESULT CALLBACK TitleBox::subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR self) {
    if (message == WM_NCDESTROY) {
        auto* box = reinterpret_cast<TitleBox*>(self);
        RemoveWindowSubclass(window, subclassProc, kSubclassId);
        if (box->m_document) {
            box->m_document->Release();
            box->m_document = nullptr;
        }
        box->m_box = nullptr;
        return DefSubclassProc(window, message, wParam, lParam);
    }
    return reinterpret_cast<TitleBox*>(self)->handleMessage(message, wParam, lParam);
}

LRESULT TitleBox::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        // Every key comes here, Tab and Enter included: the box decides what they do (handleKeyDown).
        return DefSubclassProc(m_box, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (opensContextMenu(wParam)) {
            showContextMenu(-1);
            return 0;
        }
        if (message == WM_KEYDOWN && handleKeyDown(wParam)) {
            return 0;
        }
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (opensContextMenu(wParam)) {
            return 0; // the menu opened on the press; the system would open it a second time on the release
        }
        break;
    case WM_CONTEXTMENU:
        showContextMenu(lParam);
        return 0;
    case WM_COMMAND:
        if (lParam == 0 && HIWORD(wParam) == 0) { // from the context menu
            onMenuCommand(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\t' || wParam == L'\n') {
            return 0; // Tab leaves the box; Ctrl+Enter checks (its character is a lone LF)
        }
        if (wParam >= L' ' || wParam == L'\r' || wParam == L'\b') {
            // The focus may have come without a click (at start, or back from another window): the first key
            // replaces the placeholder instead of editing it.
            m_logic.clearTitlePlaceholder();
        }
        break;
    case WM_IME_STARTCOMPOSITION:
        m_logic.clearTitlePlaceholder();
        break;
    case WM_PASTE:
        pastePlainText();
        return 0;
    case WM_LBUTTONDOWN:
        m_logic.clearTitlePlaceholder();
        break;
    case WM_SETFOCUS:
        // Tab into the box clears the placeholder; the focus given at start or with the window does not.
        if (keyDown(VK_TAB)) {
            m_logic.clearTitlePlaceholder();
        }
        break;
    case WM_KILLFOCUS: {
        const LRESULT result = DefSubclassProc(m_box, message, wParam, lParam);
        PostMessageW(m_box, kLeftBoxMessage, 0, 0);
        hideToolTip();
        return result;
    }
    case kLeftBoxMessage:
        m_logic.restoreTitlePlaceholder();
        return 0;
    case WM_MOUSEMOVE:
        pointerMoved(lParam);
        break;
    case WM_MOUSEHOVER:
        pointerRested(lParam);
        return 0;
    case WM_MOUSELEAVE:
        pointerLeft();
        break;
    default:
        break;
    }
    return DefSubclassProc(m_box, message, wParam, lParam);
}

bool TitleBox::handleKeyDown(WPARAM key) {
    switch (key) {
    case VK_TAB:
        if (HWND next = GetNextDlgTabItem(GetParent(m_box), m_box, keyDown(VK_SHIFT))) {
            SetFocus(next);
        }
        return true;
    case VK_RETURN:
        if (keyDown(VK_CONTROL)) {
            m_logic.checkTitle();
            return true;
        }
        return false;
    case VK_ESCAPE:
        return true; // the RichEdit, asked for every key, would close the main window
    case 'V':
        if (keyDown(VK_CONTROL)) {
            pastePlainText();
            return true;
        }
        return false;
    case VK_INSERT:
        if (keyDown(VK_SHIFT)) {
            pastePlainText();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TitleBox::pastePlainText() {
    // Plain text only: pasted formatting would mix with the highlights, and pasted objects are no title.
    m_logic.clearTitlePlaceholder();
    SendMessageW(m_box, EM_PASTESPECIAL, CF_UNICODETEXT, 0);
}

void TitleBox::showContextMenu(LPARAM where) {
    // Opening the menu is a click or a key in the box: the placeholder is no text to edit or add.
    m_logic.clearTitlePlaceholder();
    const CHARRANGE selection = selectionOf(m_box);
    const auto length = static_cast<LONG>(text().size());
    TitleMenuState state;
    state.canUndo = SendMessageW(m_box, EM_CANUNDO, 0, 0) != 0;
    state.hasSelection = selection.cpMin < selection.cpMax;
    state.canPaste = SendMessageW(m_box, EM_CANPASTE, CF_UNICODETEXT, 0) != 0;
    state.canSelectMore = length > 0 && (selection.cpMin > 0 || selection.cpMax < length);

    POINT point{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    if (point.x == -1 && point.y == -1) {
        point = caretOnScreen();
    }
    HMENU menu = CreatePopupMenuOf(TitleMenuEntries(state));
    hideToolTip();
    // The chosen command comes back to the box as WM_COMMAND, as a menu's commands do.
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, m_box, nullptr);
    DestroyMenu(menu);
}

POINT TitleBox::caretOnScreen() const {
    POINT caret{};
    RECT client{};
    GetClientRect(m_box, &client);
    // A caret scrolled out of view has no place on the screen: the box's corner stands in for it.
    if (!GetCaretPos(&caret) || !PtInRect(&client, caret)) {
        caret = {client.left, client.top};
    }
    ClientToScreen(m_box, &caret);
    return caret;
}

void TitleBox::onMenuCommand(int id) {
    if (id == names::kUndoItem.id) {
        SendMessageW(m_box, EM_UNDO, 0, 0);
    } else if (id == names::kCutItem.id) {
        SendMessageW(m_box, WM_CUT, 0, 0);
    } else if (id == names::kCopyItem.id) {
        SendMessageW(m_box, WM_COPY, 0, 0);
    } else if (id == names::kPasteItem.id) {
        pastePlainText();
    } else if (id == names::kDeleteItem.id) {
        SendMessageW(m_box, WM_CLEAR, 0, 0);
    } else if (id == names::kSelectAllItem.id) {
        SendMessageW(m_box, EM_SETSEL, 0, -1);
    } else if (id == names::kAddExceptionItem.id) {
        m_logic.addSelectionAsException();
    } else if (id == names::kOwnWordsItem.id) {
        m_logic.openOwnWordsDialog();
    } else {
        for (const Category category : kAllCategories) {
            if (id == names::kAddOwnWordItems[IndexOf(category)].id) {
                m_logic.addSelectionAsOwnWord(category);
            }
        }
    }
}

void TitleBox::trackPointer() const {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = m_box;
    track.dwHoverTime = HOVER_DEFAULT;
    TrackMouseEvent(&track);
}

int TitleBox::characterAt(LPARAM point) const {
    POINTL where{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    return static_cast<int>(SendMessageW(m_box, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&where)));
}

void TitleBox::pointerMoved(LPARAM point) {
    if (!m_pointerInside) {
        m_pointerInside = true;
        m_logic.clearTitlePlaceholder();
    }
    if (m_toolTipPosition >= 0 && characterAt(point) != m_toolTipPosition) {
        hideToolTip();
    }
    trackPointer(); // again: a rest is reported once
}

void TitleBox::pointerRested(LPARAM point) {
    const int position = characterAt(point);
    const WideText tip = m_logic.toolTipAt(position);
    if (tip.empty()) {
        hideToolTip();
        return;
    }
    m_toolTipText = ToolTipText(tip);
    TTTOOLINFOW tool = toolInfo(m_box);
    tool.lpszText = const_cast<wchar_t*>(Wide(m_toolTipText));
    SendMessageW(m_toolTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    POINT screen{GET_X_LPARAM(point), GET_Y_LPARAM(point) + kToolTipBelow};
    ClientToScreen(m_box, &screen);
    SendMessageW(m_toolTip, TTM_TRACKPOSITION, 0, MAKELPARAM(screen.x, screen.y));
    SendMessageW(m_toolTip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    m_toolTipPosition = position;
}

void TitleBox::pointerLeft() {
    m_pointerInside = false;
    hideToolTip();
    m_logic.restoreTitlePlaceholder();
}

void TitleBox::hideToolTip() {
    if (m_toolTipPosition < 0) {
        return;
    }
    TTTOOLINFOW tool = toolInfo(m_box);
    SendMessageW(m_toolTip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    m_toolTipPosition = -1;
}

} // namespace qingtan
