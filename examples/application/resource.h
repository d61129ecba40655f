// Resource identifiers of the application example.
#pragma once
#define IDR_MAINFRAME 100
#define IDD_EXPIRY 101
#define IDC_EXPIRY 1001
#define ID_ACCOUNT_EXPIRY 40001
#define ID_APP_EXIT_NOW 40002
