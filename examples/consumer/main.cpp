// Uses the library and the framework layer through the installed headers and
// import libraries, and checks that it runs with the DLL it was built for.
#include <pelc.h>

#include <cstdio>
#include <cstring>

int main()
{
    PelnSplitString words{PelnString("installed, package, works")};
    words.SetDelim(" ,");
    CRuntimeClass* link = CRuntimeClass::FromName("CDynLinkLibrary");
    const bool sameVersion = std::strcmp(PelcVersionString(), PELC_VERSION_STRING) == 0;
    std::printf("%d words, last \"%s\", %s, version %s%s\n", words.NumWords(),
                static_cast<const char*>(words.GetWord(2)), link ? "classes found" : "no classes",
                PelcVersionString(), sameVersion ? "" : " (built against " PELC_VERSION_STRING ")");
    return words.NumWords() == 3 && link && sameVersion ? 0 : 1;
}
