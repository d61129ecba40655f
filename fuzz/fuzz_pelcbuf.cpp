// Restores composite save blocks from arbitrary bytes with the bounded reader
// under PelcBuffer, the way a persistent class and its parts read them: ints,
// rectangles, points, string records and nested composites, each nested part
// reading from its owner's mark and handing the mark back.
//
// The first input byte gives the length of a schema that follows it (a tree of
// fields); the rest is the block. A fixed composite schema also reads the
// whole input. Checked: no byte outside the block is touched (the block is an
// exactly sized heap copy), every mark stays inside it, a failure is sticky, a
// dry run counts what a save writes, and a successful restore saves back to
// the same bytes (or, where string records were not in their saved form, to
// bytes that restore to the same values).
#include "pelc/persist/pelcbuf_parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

enum class Kind { Int, Rect, Point, String, Composite };

struct Node {
    Kind kind;
    std::vector<Node> children;  // Composite only
};

struct Value {
    int32_t ints[4] = {0, 0, 0, 0};
    std::string text;
    std::vector<Value> children;
    bool operator==(const Value& o) const
    {
        return std::memcmp(ints, o.ints, sizeof ints) == 0 && text == o.text && children == o.children;
    }
};

int FieldSize(Kind k)
{
    switch (k) {
    case Kind::Int: return 4;
    case Kind::Rect: return 16;
    case Kind::Point: return 8;
    default: return 0;
    }
}

// Builds a schema from bytes: each byte is a field kind, a composite byte also
// gives how many of the following entries are its parts.
struct SchemaReader {
    const uint8_t* p;
    const uint8_t* end;
    int nodes = 0;

    Node Read(int depth)
    {
        uint8_t b = p < end ? *p++ : 0;
        ++nodes;
        switch (b % 5) {
        case 0: return {Kind::Int, {}};
        case 1: return {Kind::Rect, {}};
        case 2: return {Kind::Point, {}};
        case 3: return {Kind::String, {}};
        default: break;
        }
        Node c{Kind::Composite, {}};
        int parts = b / 5 % 5;
        for (int i = 0; i < parts && depth < 5 && nodes < 64 && p < end; ++i)
            c.children.push_back(Read(depth + 1));
        return c;
    }
};

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

struct Block {
    const unsigned char* base;
    int size;
};

// The mark and bytes left of a cursor over the block must agree with each other.
void CheckCursor(const Block& b, const unsigned char* mark, int left)
{
    Check(mark >= b.base && mark <= b.base + b.size);
    if (left >= 0)
        Check((mark - b.base) + left == b.size);
}

// Restores one field or part; returns false where a string record was not in
// its saved form (so that saving it back gives other bytes).
bool RestoreNode(const Block& b, const Node& n, const unsigned char** mark, int* left, Value* v)
{
    bool canonical = true;
    switch (n.kind) {
    case Kind::Int:
    case Kind::Rect:
    case Kind::Point: {
        int32_t before[4];
        std::memcpy(before, v->ints, sizeof before);
        bool wasOk = *left >= 0;
        pelcbuf::Transfer t = pelcbuf::RestoreField(mark, left, v->ints, FieldSize(n.kind));
        Check(t == pelcbuf::Transfer::Copied || t == pelcbuf::Transfer::NoRoom);
        if (t == pelcbuf::Transfer::NoRoom) {
            Check(std::memcmp(before, v->ints, sizeof before) == 0);  // left untouched
            Check(*left < 0);
        } else {
            Check(wasOk);
        }
        break;
    }
    case Kind::String: {
        bool wasOk = *left >= 0;
        const unsigned char* start = *mark;
        pelcbuf::StringView view{nullptr, 0};
        pelcbuf::StringRead r = pelcbuf::ReadStringRecord(mark, left, &view);
        if (r == pelcbuf::StringRead::Read) {
            Check(wasOk);
            const unsigned char* text = reinterpret_cast<const unsigned char*>(view.text);
            Check(text == start + 4);
            Check(view.length >= 0 && text + view.length <= *mark);
            Check(std::memchr(text, 0, static_cast<size_t>(view.length)) == nullptr);
            v->text.assign(view.text, static_cast<size_t>(view.length));
            // Saved form: the text fills the record and a zero ends it.
            canonical = *mark - start == pelcbuf::StringRecordSize(view.length) && (*mark)[-1] == 0;
        } else {
            Check(r == pelcbuf::StringRead::Short || r == pelcbuf::StringRead::BadLength);
            Check(*left < 0 && view.text == nullptr);
        }
        break;
    }
    case Kind::Composite: {
        // The part borrows the owner's mark and room, and hands them back.
        const unsigned char* partMark = *mark;
        int partLeft = *left;
        v->children.resize(n.children.size());
        for (size_t i = 0; i < n.children.size(); ++i)
            canonical &= RestoreNode(b, n.children[i], &partMark, &partLeft, &v->children[i]);
        Check(pelcbuf::CheckMark(b.base, b.size, partMark, partLeft) == pelcbuf::MarkCheck::Inside);
        *mark = partMark;
        *left = partLeft;
        break;
    }
    }
    CheckCursor(b, *mark, *left);
    return canonical;
}

void SaveNode(const Node& n, unsigned char** mark, int* left, const Value& v)
{
    switch (n.kind) {
    case Kind::Int:
    case Kind::Rect:
    case Kind::Point:
        pelcbuf::SaveField(mark, left, v.ints, FieldSize(n.kind));
        break;
    case Kind::String:
        pelcbuf::WriteStringRecord(mark, left, v.text.data(), static_cast<int>(v.text.size()));
        break;
    case Kind::Composite:
        for (size_t i = 0; i < n.children.size(); ++i)
            SaveNode(n.children[i], mark, left, v.children[i]);
        break;
    }
}

// Saves the values: a dry run for the size, then into a block of exactly that size.
std::vector<unsigned char> SaveAll(const Node& n, const Value& v)
{
    unsigned char* none = nullptr;
    int counted = 0;
    SaveNode(n, &none, &counted, v);
    Check(none == nullptr && counted <= 0);
    std::vector<unsigned char> out(static_cast<size_t>(-counted));
    unsigned char* mark = out.data();
    int left = static_cast<int>(out.size());
    SaveNode(n, &mark, &left, v);
    Check(left == 0 && mark == out.data() + out.size());
    return out;
}

void RestoreAndResave(const Node& schema, const uint8_t* data, size_t size)
{
    // An exactly sized heap copy: any read past it is caught.
    std::unique_ptr<unsigned char[]> copy(new unsigned char[size > 0 ? size : 1]);
    if (size > 0)
        std::memcpy(copy.get(), data, size);
    Block b{copy.get(), static_cast<int>(size)};
    const unsigned char* mark = b.base;
    int left = b.size;
    Value v;
    bool canonical = RestoreNode(b, schema, &mark, &left, &v);
    Check(std::memcmp(copy.get(), data, size) == 0);  // reading leaves the block alone
    if (left < 0)
        return;

    size_t used = static_cast<size_t>(mark - b.base);
    std::vector<unsigned char> again = SaveAll(schema, v);
    if (canonical) {
        Check(again.size() == used && (used == 0 || std::memcmp(again.data(), data, used) == 0));
        return;
    }
    // Not in saved form: what was saved back restores to the same values and saves the same.
    Block b2{again.data(), static_cast<int>(again.size())};
    const unsigned char* mark2 = b2.base;
    int left2 = b2.size;
    Value v2;
    Check(RestoreNode(b2, schema, &mark2, &left2, &v2));
    Check(left2 == 0 && v2 == v);
    Check(SaveAll(schema, v2) == again);
}

const Node& FixedComposite()
{
    // A layout record: a count, a window rectangle, a position, a title, and
    // two panes of (rectangle, name, nested (int, string)).
    static const Node pane{Kind::Composite,
                           {{Kind::Rect, {}},
                            {Kind::String, {}},
                            {Kind::Composite, {{Kind::Int, {}}, {Kind::String, {}}}}}};
    static const Node fixed{Kind::Composite,
                            {{Kind::Int, {}}, {Kind::Rect, {}}, {Kind::Point, {}}, {Kind::String, {}}, pane, pane}};
    return fixed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    RestoreAndResave(FixedComposite(), data, size);
    if (size == 0)
        return 0;
    size_t schemaLength = data[0] % 32;
    if (schemaLength + 1 > size)
        schemaLength = size - 1;
    SchemaReader reader{data + 1, data + 1 + schemaLength};
    Node schema{Kind::Composite, {}};
    while (reader.p < reader.end && reader.nodes < 64)
        schema.children.push_back(reader.Read(1));
    RestoreAndResave(schema, data + 1 + schemaLength, size - 1 - schemaLength);
    return 0;
}
