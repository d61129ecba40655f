// PelcToolAppInfo: a tool's identity, texts and button image.
#include "pelc/palette/pelctai.h"
#include "afx/core/afxdiag.h"
#include "afx/core/afxfile.h"
#include "afx/win/afxapp.h"
#include "pelc/frame/sibling/pelxutil.h"
#include "pelc/image/pelcdib.h"

#include <shellapi.h>

#include <cstring>
#include <string>

namespace {

// The text after the last backslash, found character by character so that a
// trail byte that looks like a backslash is not taken for one.
PelnString AfterLastBackslash(const char* psz)
{
    const char* start = psz;
    for (const char* p = psz; *p; p = ::CharNextA(p))
        if (*p == '\\')
            start = p + 1;
    return PelnString(start);
}

// The icon ExtractIcon answers for a file that is no program, library or icon file.
const HICON kNotAnIconFile = reinterpret_cast<HICON>(1);

// The program of a stored path: what stands between its leading quotes, or
// else the whole path, spaces and all (as the launch takes it).
PelnString ProgramOf(const PelnString& path)
{
    const char* text = path;
    if (text[0] != '"')
        return path;
    const char* close = std::strchr(text + 1, '"');
    return close != nullptr ? PelnString(std::string(text + 1, close).c_str()) : PelnString(text + 1);
}

// Whether the file is a Windows module (a program or library): its DOS
// header points at the "PE" signature. Only the two headers are read.
bool IsModuleFile(const char* lpszFile)
{
    HANDLE h = ::CreateFileA(lpszFile, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    unsigned char dos[64];
    unsigned char signature[4];
    DWORD got = 0;
    bool module = false;
    if (::ReadFile(h, dos, sizeof dos, &got, nullptr) && got == sizeof dos && dos[0] == 'M' && dos[1] == 'Z') {
        const LONG offset = static_cast<LONG>(dos[60] | (dos[61] << 8) | (dos[62] << 16) | (static_cast<DWORD>(dos[63]) << 24));
        if (offset >= static_cast<LONG>(sizeof dos) && ::SetFilePointer(h, offset, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
            ::ReadFile(h, signature, sizeof signature, &got, nullptr) && got == sizeof signature)
            module = std::memcmp(signature, "PE\0\0", 4) == 0;
    }
    ::CloseHandle(h);
    return module;
}

}  // namespace

PelcToolAppInfo::PelcToolAppInfo(GUID clsid, const char* lpszPath, const char* lpszIntName, const char* lpszMessage,
                                 const char* lpszTip, const char* lpszDibFile, int nIcon)
    : m_clsid(clsid), m_nIcon(nIcon), m_hIcon(nullptr), m_pDib(nullptr), m_nExecLevel(PelcToolOleAutomation)
{
    PELC_ASSERT(lpszPath != nullptr, "pelctai", 81);
    // A missing path is taken as an empty one: the record then has no image.
    const char* path = lpszPath ? lpszPath : "";
    m_strPath = path;
    int nLength = m_strPath.GetLength();
    if (m_strPath.GetByteLength() >= 1 && path[0] == '"' && path[m_strPath.GetByteLength() - 1] == '"')
        m_strPath = m_strPath.Mid(1, nLength - 2);

    if (lpszIntName != nullptr)
        m_strIntName = lpszIntName;

    PelnString strTip, strMessage;
    if (lpszTip == nullptr) {
        strTip = AfterLastBackslash(m_strPath);
        QuoTrace("WARNING: Generated tip:'%s' from '%s'\n", static_cast<const char*>(strTip), path);
    } else {
        strTip = lpszTip;
    }
    if (lpszMessage == nullptr) {
        strMessage = m_strPath;
        QuoTrace("WARNING: Generated message:'%s' from '%s'\n", static_cast<const char*>(strMessage), path);
    } else {
        strMessage = lpszMessage;
    }
    m_strMessage = strMessage;
    m_strTip = strTip;

    // The images come from the program the path names, quoted or not.
    const PelnString program = ProgramOf(m_strPath);
    HICON hFirst = nullptr;
    if (!IsImageSource(program, &hFirst))
        return;
    if (LoadDib(lpszDibFile)) {
        if (hFirst != nullptr)
            ::DestroyIcon(hFirst);
        return;
    }
    if (program.Find(' ') == 0)
        QuoTrace("WARNING: Leading space found in: %s\n", static_cast<const char*>(program));
    // The first icon, already extracted, is not extracted again.
    if (hFirst != nullptr && nIcon == 0) {
        m_hIcon = hFirst;
        return;
    }
    if (hFirst != nullptr)
        ::DestroyIcon(hFirst);
    if (LoadPathIcon(program, nIcon))
        return;
    LoadDefaultImage();
}

PelcToolAppInfo::~PelcToolAppInfo()
{
    delete m_pDib;
    m_pDib = nullptr;
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
}

BOOL PelcToolAppInfo::IsImageSource(const char* lpszFile, HICON* phFirst)
{
    // A file is an image source when ExtractIcon finds something in it (its
    // first icon is handed back), or when it is a module, as its headers say
    // without the file being mapped or anything of it run.
    *phFirst = nullptr;
    HICON hIcon = ::ExtractIconA(AfxGetInstanceHandle(), lpszFile, 0);
    if (hIcon == nullptr)
        return IsModuleFile(lpszFile);  // a module without icons still can hold images
    if (hIcon != kNotAnIconFile)
        *phFirst = hIcon;
    return TRUE;
}

HICON PelcToolAppInfo::LoadIconAtSize(int cx, int cy) const
{
    if (m_hIcon == nullptr || cx <= 0 || cy <= 0)
        return nullptr;
    HICON hIcon = nullptr;
    UINT nId = 0;
    const PelnString program = ProgramOf(m_strPath);
    if (::PrivateExtractIconsA(program, m_nIcon, cx, cy, &hIcon, &nId, 1, 0) != 1)
        return nullptr;
    return hIcon;
}

BOOL PelcToolAppInfo::LoadDib(const char* lpszFile)
{
    delete m_pDib;
    m_pDib = nullptr;
    if (lpszFile == nullptr || *lpszFile == '\0')
        return FALSE;
    m_pDib = new PelcDib;
    if (!m_pDib->CreateDib(PelnString(lpszFile))) {
        delete m_pDib;
        m_pDib = nullptr;
    }
    return m_pDib != nullptr;
}

BOOL PelcToolAppInfo::LoadPathIcon(const PelnString& p, int nIcon)
{
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    m_hIcon = ::ExtractIconA(AfxGetInstanceHandle(), p, static_cast<UINT>(nIcon));
    if (m_hIcon == kNotAnIconFile) {
        QuoTrace("WARNING: No Icons were found in file: %s\n", static_cast<const char*>(p));
        m_hIcon = nullptr;
    }
    if (m_hIcon == nullptr)
        QuoTrace("WARNING: Unable to load icon %d from file: %s\n", nIcon, static_cast<const char*>(p));
    return m_hIcon != nullptr;
}

BOOL PelcToolAppInfo::LoadDefaultImage()
{
    CString dir = PelxUtility::GetQuorinHome() + "\\opsdesk\\admin\\";
    CString path = dir + PelxCoreUtility::GetLanguageFile("peltpd", "bmp");
    CFileStatus status;
    if (!CFile::GetStatus(path, status))
        path = dir + "peltpd" + "us.bmp";
    QuoTrace("Using Tool Palette Default Icon %s\n", static_cast<const char*>(path));
    return LoadDib(path);
}
