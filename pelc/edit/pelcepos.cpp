// The positions rule: the lead bytes of the code page, the probe of the
// platform's edit control, and the selection read and written in bytes.
#include "pelc/edit/pelcepos.h"

namespace {

// A character of several bytes in the process code page, or 0 when every
// character is one byte: in UTF-8 one beyond U+FFFF (four bytes, two UTF-16
// units), in a double-byte code page the first lead byte whose pair with a
// common trail byte converts to one UTF-16 unit.
size_t FindMultiByteChar(char out[4])
{
    const PelcLeadBytes* chars = PelcProcessChars();
    if (chars == nullptr)
        return 0;
    if (chars->utf8) {
        const char emoji[] = "\xF0\x9F\x98\x80";  // U+1F600
        for (int i = 0; i < 4; ++i)
            out[i] = emoji[i];
        return 4;
    }
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        if (!chars->isLead[lead])
            continue;
        for (int trail : {0x40, 0xA1, 0x41}) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            WCHAR wide[2] = {};
            if (::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, pair, 2, wide, 2) == 1) {
                out[0] = pair[0];
                out[1] = pair[1];
                return 2;
            }
        }
    }
    return 0;
}

}  // namespace

const PelcLeadBytes* PelcAnsiLeadBytes()
{
    static const PelcLeadBytes singleByte{};
    const PelcLeadBytes* chars = PelcProcessChars();
    return chars ? chars : &singleByte;
}

PelcEditCounting PelcProbeEditCounting()
{
    char wide[4];
    const size_t size = FindMultiByteChar(wide);
    if (size == 0)
        return PelcEditCounting::Bytes;  // every character is a byte: both countings agree
    // The character between two letters: its bytes plus two against its
    // UTF-16 units plus two. A hidden, unowned window of the system's class:
    // nothing of the framework attaches to it.
    const std::string text = "a" + std::string(wide, size) + "b";
    const DWORD units = static_cast<DWORD>(PelcCharUnits(text, 1, PelcProcessChars())) + 2;
    HWND probe = ::CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (probe == nullptr)
        return PelcEditCounting::Bytes;  // the documented behaviour of an ANSI edit
    ::SetWindowTextA(probe, text.c_str());
    ::SendMessageA(probe, EM_SETSEL, 0, -1);
    DWORD start = 0, end = 0;
    ::SendMessageA(probe, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    ::DestroyWindow(probe);
    return end == units ? PelcEditCounting::Characters : PelcEditCounting::Bytes;
}

PelcEditCounting PelcAnsiEditCounting()
{
    static const PelcEditCounting counting = PelcProbeEditCounting();
    return counting;
}

std::string PelcEditText(HWND hEdit)
{
    char buffer[256];
    const int got = static_cast<int>(
        ::SendMessageA(hEdit, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)));
    if (got >= 0 && got < static_cast<int>(sizeof buffer) - 1)
        return std::string(buffer, static_cast<size_t>(got));
    // It may not have fitted: read it at its length.
    const int n = ::GetWindowTextLengthA(hEdit);
    std::string text(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
    const int read = ::GetWindowTextA(hEdit, text.data(), n + 1);
    text.resize(read > 0 ? static_cast<size_t>(read) : 0);
    return text;
}

void PelcGetEditSel(HWND hEdit, std::string_view text, int* start, int* end)
{
    DWORD s = 0, e = 0;
    ::SendMessageA(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    const PelcEditCounting counting = PelcAnsiEditCounting();
    const PelcLeadBytes* lead = PelcAnsiLeadBytes();
    if (start)
        *start = PelcByteFromEditPos(text, static_cast<int>(s), counting, lead);
    if (end)
        *end = PelcByteFromEditPos(text, static_cast<int>(e), counting, lead);
}

void PelcSetEditSel(HWND hEdit, std::string_view text, int start, int end, BOOL bNoScroll)
{
    const PelcEditCounting counting = PelcAnsiEditCounting();
    const PelcLeadBytes* lead = PelcAnsiLeadBytes();
    ::SendMessageA(hEdit, EM_SETSEL, static_cast<WPARAM>(PelcEditPosFromByte(text, start, counting, lead)),
                   static_cast<LPARAM>(PelcEditPosFromByte(text, end, counting, lead)));
    if (!bNoScroll)
        ::SendMessageA(hEdit, EM_SCROLLCARET, 0, 0);
}
