// The time control with a double-byte designator before the time, driven by
// real input: the case table that the programs of code pages 950 (Taiwan)
// and 932 (a Japanese 12-hour clock) play. Each case sets the time, clicks a
// character, plays keys and types characters, then checks the text, the
// selected text (read in the edit's own positions) and the values read back.
#pragma once
#include "dtcdialog.h"

#include "support/dbcstext.h"

#include <string>
#include <vector>

namespace dtctest {

struct DesignatorFirstCase {
    int hour;       // the time set first: hour:05:09
    int clickAt;    // a byte of the field clicked first
    int charBytes;  // the bytes of the clicked character
    const char* keys;
    std::wstring typed;  // then these characters
    std::wstring text;
    std::wstring selected;
    int readHour, readMinute, readSecond;
};

inline void PlayDesignatorFirstCases(PelcTime& time, HWND edit, const std::vector<DesignatorFirstCase>& cases)
{
    for (const DesignatorFirstCase& c : cases) {
        ASSERT_TRUE(time.SetTime(c.hour, 5, 9));
        ClickChar(edit, c.clickAt, c.charBytes);
        ASSERT_EQ(::GetFocus(), edit);
        Keys(c.keys);
        pelctest::TypeUnicode(c.typed);
        const std::string what = "hour " + std::to_string(c.hour) + " click " + std::to_string(c.clickAt) + " keys "
                                 + c.keys;
        EXPECT_EQ(TextOf(edit), pelctest::AnsiOf(c.text)) << what;
        EXPECT_EQ(pelctest::SelectedBytesText(edit), pelctest::AnsiOf(c.selected)) << what;
        int h = -1, m = -1, s = -1;
        time.GetTime(&h, &m, &s);
        EXPECT_EQ(h, c.readHour) << what;
        EXPECT_EQ(m, c.readMinute) << what;
        EXPECT_EQ(s, c.readSecond) << what;
    }
}

}  // namespace dtctest
