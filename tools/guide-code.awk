# Writes the C++ of a guide as one translation unit: its ```cpp blocks in the
# order the guide gives them, each preceded by a #line that points the
# compiler's messages at the guide's own lines.
#   awk -v out=guide-NAME.cpp -f tools/guide-code.awk docs/guide-NAME.md
BEGIN { printf "" > out }
/^```cpp[ \t]*$/ { inside = 1; printf "#line %d \"%s\"\n", FNR + 1, FILENAME > out; next }
/^```/ { inside = 0; next }
inside { print > out }
