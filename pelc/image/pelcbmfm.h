// PelcBitmapFrame: a static control that paints one bitmap stretched over its client area.
#pragma once
#include "pelc/pelcapi.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afxwin.h"

// With the DPI scaling on, a frame at a DPI above 96 that is larger than its
// bitmap enlarges it smoothly.
class PELC_API PelcBitmapFrame : public CStatic {
public:
    PelcBitmapFrame();
    ~PelcBitmapFrame() override;

    // Loads the bitmap resource nIDResource through the framework's resource
    // chain (the application, then the extension libraries, the library among
    // them) in place of the bitmap held, and repaints. A failure is asserted
    // and leaves the frame without a bitmap.
    void SetBitmap(int nIDResource);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CBitmap m_bitmap;
};
