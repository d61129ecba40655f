// PelcIconList: an image list filled with icons named by a file and their resource numbers.
#pragma once
#include "pelc/pelcapi.h"
#include "afx/win/afximage.h"

// The list this object wraps is not its own: the destructor detaches it, so it
// stays alive for whoever else uses it (a list control that received it).
// The caller creates or attaches the list and gives it a first image, whose
// size is the size every added icon is brought to.
class PELC_API PelcIconList : public CImageList {
public:
    PelcIconList();
    ~PelcIconList() override;

    // lpszSpec: a file name (an executable or a library) followed by icon
    // resource numbers, separated by spaces and commas; words that are not
    // decimal integers are skipped. The file is mapped as a resource-only data
    // file (its code is never run) for the length of the call; when it cannot
    // be mapped the numbers are looked up among the system's predefined icons.
    // An icon group whose resources do not lie inside the mapped file counts
    // as not found: the system's loader is never given it. Each icon found is
    // added to the list (traced when it cannot be); each one not found is
    // traced. With the DPI scaling on, on a screen of more than 96 DPI, each
    // icon is loaded at the size of the list's cells (the file's image of
    // that size where it has one) and added as it is. Always TRUE.
    BOOL AddExtImages(const char* lpszSpec);

protected:
    // Adds one icon: unchanged when the list's images are 32 x 32, otherwise
    // drawn first at the top-left corner of a grey cell of the list's size
    // (not scaled, cut to the cell) and added with magenta as the transparent colour.
    void AddIcon(HICON hIcon);
};
