// Resource numbers of the DPI layout tests' bitmaps.
#pragma once

// 40 x 24: the left 20 columns red, the right 20 blue.
#define IDB_HALVES_UP 301
// 40 x 24: the left 20 columns green, the right 20 yellow.
#define IDB_HALVES_DOWN 302
