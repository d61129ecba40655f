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
    // program, or the palette's default bitmap, provided the program names
    // something that holds images at all. The program is what stands
    // between the path's leading quotes, or else the whole path, spaces kept.
    // lpszPath must not be null.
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
    // The record's icon as its program holds it at cx by cy pixels (the
    // image of that size, or the one Windows shrinks or grows to it), for the
    // caller to destroy; null for a record without an icon.
    HICON LoadIconAtSize(int cx, int cy) const;
    // The record keeps ownership of the bitmap.
    PelcDib* GetDib() const { return m_pDib; }
    BOOL HasImage() const { return m_hIcon != nullptr || m_pDib != nullptr; }
    PelcToolExecLevel GetExecLevel() { return m_nExecLevel; }
    // Gives a record without an image the palette's default bitmap; TRUE when
    // the record then has an image.
    BOOL TakeDefaultImage() { return HasImage() || LoadDefaultImage(); }
    void SetExecLevel(PelcToolExecLevel nLevel) { m_nExecLevel = nLevel; }

private:
    // Whether the file holds images: it is a module (its headers say so), or
    // ExtractIcon finds something in it, whose first icon *phFirst then gets
    // (the caller destroys it).
    static BOOL IsImageSource(const char* lpszFile, HICON* phFirst);
    BOOL LoadDib(const char* lpszFile);
    // Icon nIcon of the program file.
    BOOL LoadPathIcon(const PelnString& program, int nIcon);
    BOOL LoadDefaultImage();

    GUID m_clsid;
    int m_nIcon = 0;
    PelnString m_strPath;
    PelnString m_strTip;
    PelnString m_strMessage;
    PelnString m_strIntName;
    HICON m_hIcon;
    PelcDib* m_pDib;
    PelcToolExecLevel m_nExecLevel;
};
