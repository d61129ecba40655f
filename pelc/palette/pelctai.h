// PelcToolAppInfo and PelcToolExecLevel: one tool application of the suite as
// the tool palette shows and starts it.
#pragma once
#include "pelc/pelcapi.h"
#include "afx/core/afxobj.h"
#include "pelc/frame/sibling/pelnstr.h"

class PelcDib;

// How a tool is started.
enum PelcToolExecLevel : int {
    PelcToolOleAutomation = 0,  // through OLE by class identifier when the palette has a server document
    PelcToolExec = 1,           // its path run as a command line
    PelcToolExecParams = 2,     // the same as PelcToolExec
};

class PELC_API PelcToolAppInfo : public CObject {
public:
    // Builds the record: the path loses one pair of enclosing double quotes;
    // a tip or message not given is made from the path (and traced); the
    // button image is, in this order, the bitmap file, icon nIcon of the
    // program, or the palette's default bitmap, provided the path names
    // something that holds images at all. lpszPath must not be null.
    PelcToolAppInfo(GUID clsid, const char* lpszPath, const char* lpszIntName, const char* lpszMessage,
                    const char* lpszTip, const char* lpszDibFile, int nIcon);
    // Deletes the bitmap and destroys the icon.
    ~PelcToolAppInfo() override;

    GUID GetCLSID() { return m_clsid; }
    const char* GetIntName() const { return m_strIntName; }
    const char* GetMessage() const { return m_strMessage; }
    const char* GetTip() const { return m_strTip; }
    const char* GetPath() const { return m_strPath; }
    HICON GetIcon() const { return m_hIcon; }
    // The record keeps ownership of the bitmap.
    PelcDib* GetDib() const { return m_pDib; }
    BOOL HasImage() const { return m_hIcon != nullptr || m_pDib != nullptr; }
    PelcToolExecLevel GetExecLevel() { return m_nExecLevel; }
    void SetExecLevel(PelcToolExecLevel nLevel) { m_nExecLevel = nLevel; }

private:
    // Whether the file holds images: it maps as a module's image resources
    // (nothing of it runs), or ExtractIcon finds something in it.
    static BOOL IsImageSource(const char* lpszFile);
    BOOL LoadDib(const char* lpszFile);
    BOOL LoadPathIcon(int nIcon);
    BOOL LoadDefaultImage();

    GUID m_clsid;
    PelnString m_strPath;
    PelnString m_strTip;
    PelnString m_strMessage;
    PelnString m_strIntName;
    HICON m_hIcon;
    PelcDib* m_pDib;
    PelcToolExecLevel m_nExecLevel;
};
