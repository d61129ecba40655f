// Identifiers of the control bar tests' resources and commands.
#pragma once
#define IDR_BARS 300
#define IDR_BARS_MS 301
#define IDR_BARS_SHORT 302
#define IDR_BARS_NOBITMAP 303
#define IDR_BARS_HUGE 304
#define ID_BAR_RED 40001
#define ID_BAR_GREEN 40002
#define ID_BAR_BLUE 40003
