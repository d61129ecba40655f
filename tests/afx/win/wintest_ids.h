// Resource identifiers of the framework window tests.
#pragma once
#define IDD_TWOEDITS 100
#define IDD_SPIN 101
#define IDR_TESTFRAME 102
#define IDI_APPICON 110
#define IDC_APPCURSOR 111
#define IDC_EDIT1 1001
#define IDC_EDIT2 1002
#define IDC_BUDDY 1003
#define IDC_SPIN 1004
#define ID_FILE_ALPHA 40001
#define ID_FILE_BETA 40002
#define ID_FILE_GAMMA 40003
#define IDS_PROMPT 40010
