// PelcSaveToolbar: a toolbar that saves where and how it is shown (visible or
// hidden, docked or floating, its remembered docking and floating places) as
// a save-buffer block, and puts a bar back into such a state.
#pragma once
#include "afx/frame/afxbar.h"
#include "afx/frame/afxdock.h"
#include "afx/frame/afxframe.h"
#include "pelc/pelcapi.h"
#include "pelc/persist/pelcbuf.h"

// The block, 44 bytes: visible (4), floating (4), dock bar identifier (4),
// docked rectangle (16), float style (4), float position (8), dock state
// present (4). Without a dock context the fields from offset 8 to 39 are 0.
class PELC_API PelcSaveToolbar : public CToolBar, public PelcBuffer {
public:
    PelcSaveToolbar();
    ~PelcSaveToolbar() override;

    // The size of the saved block.
    static constexpr int kBlockSize = 44;

    // The same block for any control bar, and a block put back into one: what
    // SaveAll and RestoreAll do, for bars of other classes. A restored block
    // never gives the bar a place off its frame or off the desktop: the
    // docked rectangle is moved (and cut to size) within the frame, a dock
    // bar identifier that names no side becomes the bar's own side (or the
    // top), and a floating place that would not put the bar wholly on the
    // desktop is forgotten. FALSE for a null bar or a block of another size.
    static BOOL SaveBarBlock(CControlBar* pBar, BYTE (&block)[kBlockSize]);
    static BOOL RestoreBarBlock(CControlBar* pBar, const void* p, int n);

protected:
    BOOL SaveAll() override;
    // A block shorter than 44 bytes is refused (FALSE) and changes nothing.
    BOOL RestoreAll() override;

    DECLARE_MESSAGE_MAP()
};
