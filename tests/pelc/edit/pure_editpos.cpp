// The positions rule for both ways an ANSI edit control may count: bytes (a
// double-byte character takes two positions, as on Windows) and characters
// (it takes one, as under Wine), over a text like the Taiwan time
// "<2 double-byte characters> 01:05:09", a character cut at the end, a byte
// offset inside a character, and a single-byte code page.
#include "pelc/edit/pelcepos_parse.h"

#include <gtest/gtest.h>

#include <string>

namespace {

PelcLeadBytes Cp950Like()
{
    PelcLeadBytes lead{};
    for (int b = 0x81; b <= 0xFE; ++b)
        lead.isLead[b] = true;
    return lead;
}

// Two double-byte characters, then the time: 13 bytes, 11 characters.
const std::string kTaiwanTime = "\xA4\x55\xA4\xC8 01:05:09";

TEST(EditPositions, BytesToEditPositionsForBothCountings)
{
    const PelcLeadBytes lead = Cp950Like();
    struct Case {
        int byte;
        int asBytes;
        int asCharacters;
    };
    const Case cases[] = {
        {0, 0, 0},   {2, 2, 1},   {4, 4, 2},   {5, 5, 3},  // the hour starts after the designator and the space
        {7, 7, 5},   {13, 13, 11}, {99, 13, 11},            // clamped to the text
        {1, 1, 0},   {3, 3, 1},                             // inside a character: its start
        {-1, -1, -1},                                       // "no selection" and "to the end" pass on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PelcEditPosFromByte(kTaiwanTime, c.byte, PelcEditCounting::Bytes, &lead), c.asBytes) << c.byte;
        EXPECT_EQ(PelcEditPosFromByte(kTaiwanTime, c.byte, PelcEditCounting::Characters, &lead), c.asCharacters)
            << c.byte;
    }
}

TEST(EditPositions, EditPositionsToBytesForBothCountings)
{
    const PelcLeadBytes lead = Cp950Like();
    struct Case {
        int pos;
        int fromBytes;
        int fromCharacters;
    };
    const Case cases[] = {
        {0, 0, 0}, {1, 1, 2}, {2, 2, 4}, {3, 3, 5}, {5, 5, 7}, {11, 11, 13}, {12, 12, 13}, {50, 13, 13}, {-1, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PelcByteFromEditPos(kTaiwanTime, c.pos, PelcEditCounting::Bytes, &lead), c.fromBytes) << c.pos;
        EXPECT_EQ(PelcByteFromEditPos(kTaiwanTime, c.pos, PelcEditCounting::Characters, &lead), c.fromCharacters)
            << c.pos;
    }
}

TEST(EditPositions, EveryCharacterStartRoundTrips)
{
    const PelcLeadBytes lead = Cp950Like();
    // A lead byte at the very end stands alone: one position in either counting.
    const std::string text = kTaiwanTime + "\xA4";
    for (PelcEditCounting counting : {PelcEditCounting::Bytes, PelcEditCounting::Characters}) {
        int previous = -1;
        for (int at = 0; at <= static_cast<int>(text.size());) {
            const int pos = PelcEditPosFromByte(text, at, counting, &lead);
            EXPECT_EQ(pos, previous + 1) << at;
            EXPECT_EQ(PelcByteFromEditPos(text, pos, counting, &lead), at);
            previous = pos;
            if (at == static_cast<int>(text.size()))
                break;
            at += (counting == PelcEditCounting::Characters && lead.isLead[static_cast<unsigned char>(text[at])]
                   && at + 1 < static_cast<int>(text.size()))
                      ? 2
                      : 1;
        }
    }
}

TEST(EditPositions, ASingleByteCodePageCountsBytesEitherWay)
{
    const std::string text = "\xE0\xE1 01:05";  // high bytes, but no lead bytes
    for (PelcEditCounting counting : {PelcEditCounting::Bytes, PelcEditCounting::Characters}) {
        for (int at = 0; at <= static_cast<int>(text.size()); ++at) {
            EXPECT_EQ(PelcEditPosFromByte(text, at, counting, nullptr), at);
            EXPECT_EQ(PelcByteFromEditPos(text, at, counting, nullptr), at);
        }
    }
}

}  // namespace
