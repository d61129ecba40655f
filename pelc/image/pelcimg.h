// Resource numbers of the library's own bitmaps (pelcimg.rc), found through
// the framework's resource chain like the application's own.
#pragma once

// 16 x 16 pictures of a toggle button: raised and light grey (up), sunken with
// a green centre (down), for PelcBitmapButton::LoadBitmaps.
#define PELC_IDB_TOGGLE_UP 0x7E00
#define PELC_IDB_TOGGLE_DOWN 0x7E01
