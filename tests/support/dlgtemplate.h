// Builds in-memory dialog templates (DLGTEMPLATE followed by its items) for
// tests and benchmarks.
#pragma once
#include <windows.h>

#include <cstring>
#include <vector>

namespace pelctest {

class DialogTemplate {
public:
    DialogTemplate(const char* caption, DWORD style, short cx, short cy)
    {
        DLGTEMPLATE t{};
        t.style = style | DS_SETFONT;
        t.cx = cx;
        t.cy = cy;
        Append(&t, sizeof t);
        Word(0);  // no menu
        Word(0);  // the default dialog class
        Text(caption);
        Word(8);  // point size of the font
        Text("MS Shell Dlg");
    }

    // One control of a predefined class (0x0080 button, 0x0081 edit, 0x0082 static).
    void AddItem(WORD classAtom, WORD id, const char* text, DWORD style, short x, short y, short cx, short cy)
    {
        Align(4);
        DLGITEMTEMPLATE item{};
        item.style = style | WS_CHILD | WS_VISIBLE;
        item.x = x;
        item.y = y;
        item.cx = cx;
        item.cy = cy;
        item.id = id;
        Append(&item, sizeof item);
        Word(0xFFFF);
        Word(classAtom);
        Text(text);
        Word(0);  // no creation data
        reinterpret_cast<DLGTEMPLATE*>(m_bytes.data())->cdit++;
    }

    LPCDLGTEMPLATEA Get() const { return reinterpret_cast<LPCDLGTEMPLATEA>(m_bytes.data()); }

private:
    void Append(const void* p, size_t n)
    {
        size_t at = m_bytes.size();
        m_bytes.resize(at + n);
        std::memcpy(m_bytes.data() + at, p, n);
    }
    void Word(WORD w) { Append(&w, sizeof w); }
    void Text(const char* s)
    {
        for (; *s; ++s)
            Word(static_cast<WORD>(static_cast<unsigned char>(*s)));
        Word(0);
    }
    void Align(size_t n)
    {
        while (m_bytes.size() % n)
            m_bytes.push_back(0);
    }
    // DWORD-aligned storage, as the dialog manager requires.
    struct Bytes {
        std::vector<DWORD> words;
        size_t size_ = 0;
        size_t size() const { return size_; }
        unsigned char* data() { return reinterpret_cast<unsigned char*>(words.data()); }
        const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(words.data()); }
        void resize(size_t n)
        {
            words.resize((n + 3) / 4, 0);
            size_ = n;
        }
        void push_back(unsigned char c)
        {
            resize(size_ + 1);
            data()[size_ - 1] = c;
        }
    } m_bytes;
};

}  // namespace pelctest
