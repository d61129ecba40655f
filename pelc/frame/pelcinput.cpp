// What the editors read from the user besides keys: the clipboard, digits
// and the watch on the user's locale.
#include "pelc/frame/pelcinput.h"

#include "pelc/frame/pelcchar.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace pelcinput {

bool IsLocaleChange(LPARAM lParam)
{
    const auto* section = reinterpret_cast<const char*>(lParam);
    return section == nullptr || ::lstrcmpiA(section, "intl") == 0;
}

namespace {

// The first of the two text formats the clipboard enumerates: the one its
// owner put there (the platform's own conversions come after).
UINT OriginalTextFormat()
{
    for (UINT format = ::EnumClipboardFormats(0); format != 0; format = ::EnumClipboardFormats(format))
        if (format == CF_UNICODETEXT || format == CF_TEXT)
            return format;
    return 0;
}

// A block's text up to its first zero, never past the block's size.
template <typename Unit>
size_t BlockLength(const Unit* p, size_t bytes)
{
    const size_t units = bytes / sizeof(Unit);
    size_t n = 0;
    while (n < units && p[n] != 0)
        ++n;
    return n;
}

}  // namespace

bool ClipboardText(CWnd* pOwner, size_t limit, std::string* text)
{
    if (text == nullptr || pOwner == nullptr || !::OpenClipboard(pOwner->m_hWnd))
        return false;
    bool ok = false;
    const UINT format = OriginalTextFormat();
    if (HANDLE data = format != 0 ? ::GetClipboardData(format) : nullptr) {
        if (const void* p = ::GlobalLock(data)) {
            const size_t size = ::GlobalSize(data);
            if (format == CF_TEXT) {
                const size_t n = BlockLength(static_cast<const char*>(p), size);
                if (n <= limit) {
                    text->assign(static_cast<const char*>(p), n);
                    ok = true;
                }
            } else {
                const auto* wide = static_cast<const WCHAR*>(p);
                const size_t n = BlockLength(wide, size);
                if (n <= limit) {
                    const int units = static_cast<int>(n);
                    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, wide, units, nullptr, 0, nullptr, nullptr);
                    if (bytes >= 0 && static_cast<size_t>(bytes) <= limit) {
                        std::string converted(static_cast<size_t>(bytes), '\0');
                        ::WideCharToMultiByte(CP_ACP, 0, wide, units, converted.data(), bytes, nullptr, nullptr);
                        *text = std::move(converted);
                        ok = true;
                    }
                }
            }
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return ok;
}

bool OnlyDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

char DigitOf(UINT nChar)
{
    if (nChar < 256)
        return nChar >= '0' && nChar <= '9' ? static_cast<char>(nChar) : 0;
    const std::string bytes = PelcUnpackChar(nChar);
    WCHAR wide[2] = {};
    if (::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), wide, 2) != 1)
        return 0;
    WCHAR folded[4] = {};
    if (::FoldStringW(MAP_FOLDDIGITS | MAP_FOLDCZONE, wide, 1, folded, 4) != 1)
        return 0;
    return folded[0] >= L'0' && folded[0] <= L'9' ? static_cast<char>(folded[0]) : 0;
}

// ---------------------------------------------------------------------------
// following the user's locale

namespace {

// The editors of this thread that follow the user's locale, and the hook
// that hears a change of the settings for them. A broadcast of
// WM_SETTINGCHANGE reaches top-level windows only, never a control inside a
// dialog; a hook on the thread's sent messages sees it arrive at any of
// them, so the editors hear it wherever they sit.
struct LocaleFollowers {
    std::vector<HWND> editors;
    HHOOK hook = nullptr;
};

LocaleFollowers& Followers()
{
    thread_local LocaleFollowers followers;
    return followers;
}

LRESULT CALLBACK SentMessageHook(int code, WPARAM wParam, LPARAM lParam)
{
    LocaleFollowers& f = Followers();
    if (code == HC_ACTION) {
        const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // Only a change sent to a top-level window: one a follower passes on
        // to itself, or another control's, is not heard twice.
        if (msg->message == WM_SETTINGCHANGE && (::GetWindowLongA(msg->hwnd, GWL_STYLE) & WS_CHILD) == 0
            && std::find(f.editors.begin(), f.editors.end(), msg->hwnd) == f.editors.end()) {
            const std::vector<HWND> editors = f.editors;  // a follower may stop while it hears
            for (HWND editor : editors) {
                if (::IsWindow(editor))
                    ::SendMessageA(editor, WM_SETTINGCHANGE, msg->wParam, msg->lParam);
            }
        }
    }
    return ::CallNextHookEx(f.hook, code, wParam, lParam);
}

}  // namespace

void LocaleWatch::Start(HWND hEditor)
{
    if (m_hWnd != nullptr || hEditor == nullptr)
        return;
    LocaleFollowers& f = Followers();
    if (f.hook == nullptr)
        f.hook = ::SetWindowsHookExA(WH_CALLWNDPROC, &SentMessageHook, nullptr, ::GetCurrentThreadId());
    if (f.hook == nullptr)
        return;
    f.editors.push_back(hEditor);
    m_hWnd = hEditor;
}

void LocaleWatch::Stop()
{
    if (m_hWnd == nullptr)
        return;
    LocaleFollowers& f = Followers();
    f.editors.erase(std::remove(f.editors.begin(), f.editors.end(), m_hWnd), f.editors.end());
    m_hWnd = nullptr;
    if (f.editors.empty() && f.hook != nullptr) {
        ::UnhookWindowsHookEx(f.hook);
        f.hook = nullptr;
    }
}

}  // namespace pelcinput
