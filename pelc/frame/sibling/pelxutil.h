// PelxUtility and PelxCoreUtility: registry texts, the product's home folder,
// saved-layout coordinates and language files.
#pragma once
#include "pelc/pelcapi.h"
#include "afx/core/afxstr.h"

class PELC_API PelxUtility {
public:
    // Reads the unnamed (default) value of the subkey `name` of the open key
    // `key` (of `key` itself when name is null or empty). Non-zero, with
    // *pResult set (pResult may be null), when the subkey exists and its
    // default value is a string; zero otherwise, leaving *pResult alone.
    static BOOL GetRegistryStr(HKEY key, const char* name, CString* pResult);

    // The product's home folder without a trailing separator, found in this
    // order: the environment variable QUORIN_HOME; the string value "Home" of
    // HKEY_CURRENT_USER\Software\Quorin, then of HKEY_LOCAL_MACHINE\Software\Quorin;
    // otherwise "C:\Quorin". A root such as "C:\" comes back as "C:".
    static CString GetQuorinHome();

    // Converts a point or rectangle between screen coordinates and the form
    // kept in saved layouts: bSave non-zero just before saving, zero just after
    // restoring. The two directions are exact inverses.
    static void CvtScreenCoords(POINT* p, BOOL bSave);
    static void CvtScreenCoords(RECT* r, BOOL bSave);
};

class PELC_API PelxCoreUtility {
public:
    // The bare file name of base's variant for the user's interface language:
    // base, the lower-case two-letter ISO 639 code of GetUserDefaultUILanguage
    // ("de", "ja"; "us" for US English and for a language without a two-letter
    // code), then "." and ext (a leading "." of ext is not doubled). So
    // ("peltpd", "bmp") gives "peltpdus.bmp" for US English and "peltpdde.bmp"
    // for German; the caller falls back to base + "us.bmp" when a variant is missing.
    static const CString GetLanguageFile(const CString& base, const CString& ext);
};
