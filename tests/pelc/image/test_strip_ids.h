// Resource numbers of the image tests' bitmaps and icons (res/make_images.py draws them).
#pragma once

// The toggle button's pictures, 40 x 24, one flat colour each:
// up red, down blue, focus green, disabled grey.
#define IDB_BBTN_UP 201
#define IDB_BBTN_DOWN 202
#define IDB_BBTN_FOCUS 203
#define IDB_BBTN_DISABLED 204
// 4 x 2 pixels: red, green (top row, two pixels each), blue, yellow (bottom row).
#define IDB_FRAME_QUARTERS 210
// A number with no bitmap behind it.
#define IDB_MISSING 299

// 32 x 32 icons. The quarters icon: x < 8 and y < 16 transparent; 8 <= x < 16
// magenta above y = 8 and red below; everything else (x >= 16 or y >= 16) blue.
#define IDI_QUARTERS 101
#define IDI_GREEN 102
#define IDI_YELLOW 103
#define IDI_MISSING 150
