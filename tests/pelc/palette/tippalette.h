// A palette without a window that holds one record with the tip given: the
// tests of the tip's cuts in double-byte and UTF-8 processes ask it for text.
#pragma once
#include <pelc/palette/pelctai.h>
#include <pelc/palette/pelctp.h>

#include <string>

class TipPalette : public PelcToolPalette {
public:
    explicit TipPalette(const std::string& tip)
    {
        AddAppInfo(SetAppInfo(GUID_NULL, "C:\\none\\tool.exe", "Tool", "Tool", tip.c_str(), nullptr));
    }
    ~TipPalette() override
    {
        for (INT_PTR i = 0; i < m_arrApps.GetSize(); ++i)
            delete static_cast<PelcToolAppInfo*>(m_arrApps[i]);
        m_arrApps.RemoveAll();
    }
};
