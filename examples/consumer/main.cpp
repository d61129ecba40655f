// Uses the library and the framework layer through the installed headers and import libraries.
#include <pelc.h>

#include <cstdio>

int main()
{
    PelnSplitString words{PelnString("installed, package, works")};
    words.SetDelim(" ,");
    CRuntimeClass* link = CRuntimeClass::FromName("CDynLinkLibrary");
    std::printf("%d words, last \"%s\", %s\n", words.NumWords(), static_cast<const char*>(words.GetWord(2)),
                link ? "classes found" : "no classes");
    return words.NumWords() == 3 && link ? 0 : 1;
}
