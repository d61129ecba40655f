// PelcBarPlace: a bar's place kept in the registry between runs. The bar's
// layout block (PelcSaveToolbar's 44 bytes) is stored as a binary value under
// a key of HKEY_CURRENT_USER and put back from there: shown or hidden,
// docked or floating as saved, and docked again on the side the block
// remembers, with every place brought onto the frame and the desktop.
#pragma once
#include "afx/frame/afxbar.h"
#include "pelc/pelcapi.h"

class PELC_API PelcBarPlace {
public:
    // Stores the bar's block as the value lpszValue of HKEY_CURRENT_USER\lpszKey
    // (the key is made when missing). FALSE when the bar has no window or the
    // registry refuses; nothing is written then.
    static BOOL Save(CControlBar* pBar, LPCSTR lpszKey, LPCSTR lpszValue);
    // Puts the bar back as the stored block says. FALSE, with the bar left as
    // it is, when there is no such value or it is not a block (another type
    // or size).
    static BOOL Restore(CControlBar* pBar, LPCSTR lpszKey, LPCSTR lpszValue);
    // The same for a block at hand: the bar as the n bytes at p say, then on
    // the side they remember.
    static BOOL Apply(CControlBar* pBar, const void* p, int n);
};
