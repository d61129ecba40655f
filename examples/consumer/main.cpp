// Uses the library and the framework layer through the installed headers and
// import libraries, and checks that it runs with the DLL it was built for.
// The one header <pelc.h> gives both: the controls and the framework's
// windows, dialogs and runtime classes. The program links the package's
// UTF-8 manifest (pelc_use_utf8), so it runs in code page 65001.
#include <pelc.h>

#include <cstdio>
#include <cstring>
#include <type_traits>

static_assert(std::is_base_of_v<CWnd, PelcDate> && std::is_base_of_v<CStatic, PelcRadioButtons>,
              "the controls are windows of the framework");

int main()
{
    PelnSplitString words{PelnString("installed, package, works")};
    words.SetDelim(" ,");
    CRuntimeClass* link = CRuntimeClass::FromName("CDynLinkLibrary");
    const bool dialogs = CRuntimeClass::FromName("CDialog") == RUNTIME_CLASS(CDialog);
    const bool sameVersion = std::strcmp(PelcVersionString(), PELC_VERSION_STRING) == 0;
    const UINT codePage = GetACP();
    std::printf("%d words, last \"%s\", %s, version %s%s, code page %u\n", words.NumWords(),
                static_cast<const char*>(words.GetWord(2)), link && dialogs ? "classes found" : "no classes",
                PelcVersionString(), sameVersion ? "" : " (built against " PELC_VERSION_STRING ")", codePage);
    return words.NumWords() == 3 && link && dialogs && sameVersion && codePage == CP_UTF8 ? 0 : 1;
}
