// Resource identifiers of the display helpers example.
#pragma once
#define IDD_DISPLAY 100
#define IDC_GAUGE 1001
#define IDC_SQLBUTTON 1002
#define IDC_CHOICE 1003
#define ID_GAUGE_MORE 40001
#define ID_GAUGE_LESS 40002
#define ID_GAUGE_MARK 40003
