// Resource identifiers of the bitmap button and frame example.
#pragma once

#define IDD_BITMAPBUTTON 100
#define IDC_TOGGLE 1001
#define IDC_PICTURE 1002
#define IDC_STATE 1003
