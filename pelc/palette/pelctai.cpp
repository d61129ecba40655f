// PelcToolAppInfo: a tool's identity, texts and button image.
#include "pelc/palette/pelctai.h"
#include "afx/core/afxdiag.h"
#include "afx/core/afxfile.h"
#include "afx/win/afxapp.h"
#include "pelc/frame/sibling/pelxutil.h"
#include "pelc/image/pelcdib.h"

#include <shellapi.h>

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

}  // namespace

PelcToolAppInfo::PelcToolAppInfo(GUID clsid, const char* lpszPath, const char* lpszIntName, const char* lpszMessage,
                                 const char* lpszTip, const char* lpszDibFile, int nIcon)
    : m_clsid(clsid), m_hIcon(nullptr), m_pDib(nullptr), m_nExecLevel(PelcToolOleAutomation)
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

    // The image-source test sees the path as it was given, quotes and parameters included.
    if (!IsImageSource(path))
        return;
    if (LoadDib(lpszDibFile))
        return;
    if (LoadPathIcon(nIcon))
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

BOOL PelcToolAppInfo::IsImageSource(const char* lpszFile)
{
    // Mapped as a data file with its image resources, a module runs no code
    // (LoadLibrary would run a library's entry point) and answers the same
    // question: is it a module that can hold images.
    HMODULE hModule =
        ::LoadLibraryExA(lpszFile, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (hModule != nullptr) {
        ::FreeLibrary(hModule);
        return TRUE;
    }
    HICON hIcon = ::ExtractIconA(AfxGetInstanceHandle(), lpszFile, 0);
    if (hIcon == nullptr)
        return FALSE;
    if (hIcon != kNotAnIconFile)
        ::DestroyIcon(hIcon);
    return TRUE;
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

BOOL PelcToolAppInfo::LoadPathIcon(int nIcon)
{
    PelnString p = m_strPath;
    int nSpace = p.Find(' ');
    if (nSpace == 0)
        QuoTrace("WARNING: Leading space found in: %s\n", static_cast<const char*>(p));
    else if (nSpace > 0)
        p = p.Left(nSpace);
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
