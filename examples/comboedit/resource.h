// Resource identifiers of the combo edit example.
#pragma once

#define IDD_COMBOEDIT 100
#define IDC_COLOUR 1001
#define IDC_READONLY 1002
#define IDC_LAST 1003
