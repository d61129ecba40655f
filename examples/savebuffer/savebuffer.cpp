// Saving an object's fields as one block of bytes and reading them back with
// PelcBuffer. A class says which fields it keeps, in which order, in SaveAll
// and RestoreAll; DoSaveAll sizes the block with a dry run, allocates it once
// and writes it; RestoreFrom reads a block that lies elsewhere (a file, the
// registry) in place. A part saves itself into the middle of its owner's
// block with SaveInto and comes back with RestoreFrom. The block holds the
// fields as they are, with nothing added: read it with the class that wrote it.
#include "pelc/frame/sibling/pelnstr.h"
#include "pelc/persist/pelcbuf.h"

#include <cstdio>
#include <vector>

// A part: a window's place and whether it is shown.
//
// SaveAll calls Save for every field and answers the last call's result: the
// dry run that sizes the block answers FALSE from the first field on (there
// is no block yet), so stopping at a FALSE would size the block too small.
// Once a field does not fit, every later Save answers FALSE too.
class Placement : public PelcBuffer {
public:
    RECT m_rect{0, 0, 0, 0};
    BOOL m_bVisible = FALSE;

protected:
    BOOL SaveAll() override
    {
        Save(&m_rect, sizeof m_rect);
        return Save(&m_bVisible, sizeof m_bVisible);
    }
    BOOL RestoreAll() override
    {
        Restore(&m_rect, sizeof m_rect);
        return Restore(&m_bVisible, sizeof m_bVisible);
    }
};

// The owner: a title, a count and the part, in this order.
class PanelState : public PelcBuffer {
public:
    PelnString m_title;
    int m_nColumns = 0;
    Placement m_place;

protected:
    BOOL SaveAll() override
    {
        Save(m_title);
        Save(&m_nColumns, sizeof m_nColumns);
        return m_place.SaveInto(this);
    }
    BOOL RestoreAll() override
    {
        Restore(&m_title);
        Restore(&m_nColumns, sizeof m_nColumns);
        return m_place.RestoreFrom(this);
    }
};

int main()
{
    PanelState saved;
    saved.m_title = "Sessions";
    saved.m_nColumns = 7;
    saved.m_place.m_rect = RECT{10, 20, 410, 320};
    saved.m_place.m_bVisible = TRUE;

    // A string takes its length + 1 (4 bytes), its bytes and a zero byte.
    const int size = saved.SizeRequired();
    if (!saved.DoSaveAll()) {
        std::printf("the save failed\n");
        return 1;
    }
    // The block, as a program would write it to a file.
    const auto* bytes = static_cast<const unsigned char*>(saved.GetBuf());
    const std::vector<unsigned char> block(bytes, bytes + saved.GetSizeUsed());
    std::printf("saved %d bytes (%d required)\n", saved.GetSizeUsed(), size);

    PanelState restored;
    std::vector<unsigned char> copy = block;
    if (!restored.RestoreFrom(copy.data(), static_cast<int>(copy.size()))) {
        std::printf("the restore failed\n");
        return 1;
    }
    const RECT& r = restored.m_place.m_rect;
    std::printf("restored \"%s\", %d columns, at (%ld, %ld)-(%ld, %ld), %s\n",
                static_cast<const char*>(restored.m_title), restored.m_nColumns, r.left, r.top, r.right, r.bottom,
                restored.m_place.m_bVisible ? "visible" : "hidden");

    // A block cut short does not restore: the fields that did not fit are
    // reported as a failure, not read from beyond the block.
    PanelState cut;
    std::printf("a block of %d bytes: %s\n", static_cast<int>(copy.size()) - 1,
                cut.RestoreFrom(copy.data(), static_cast<int>(copy.size()) - 1) ? "restored" : "refused");
    return 0;
}
