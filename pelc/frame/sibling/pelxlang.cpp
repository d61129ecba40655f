// PelxCoreUtility::GetLanguageFile: the name of a file's variant for the user's language.
#include "pelc/frame/sibling/pelxutil.h"

namespace {

// The two-letter code of a language: "us" for US English, otherwise the ISO
// 639 code of the locale in lower case ("de", "ja"); "us" as well when the
// platform has no two-letter code for it.
CString LanguageCode(LANGID language)
{
    if (language == MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US))
        return CString("us");
    char code[9] = {};
    const LCID lcid = MAKELCID(language, SORT_DEFAULT);
    if (GetLocaleInfoA(lcid, LOCALE_SISO639LANGNAME, code, sizeof code) != 3)  // two letters and the zero
        return CString("us");
    CString result(code);
    result.MakeLower();
    return result;
}

}  // namespace

// The rule: base, then the two-letter code of the user's interface language
// (GetUserDefaultUILanguage), then "." and the extension (a leading "." of
// the extension is not doubled). US English gives "us", so that base + "us.bmp"
// is the US file the callers fall back to: ("peltpd", "bmp") gives
// "peltpdus.bmp" for US English and "peltpdde.bmp" for German.
const CString PelxCoreUtility::GetLanguageFile(const CString& base, const CString& ext)
{
    CString name = base + LanguageCode(GetUserDefaultUILanguage());
    if (!ext.IsEmpty() && ext[0] != '.')
        name += '.';
    name += ext;
    return name;
}
