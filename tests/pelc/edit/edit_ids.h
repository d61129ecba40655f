// Identifiers of the edit and choice control test dialogs.
#pragma once

#define IDD_VALID 100
#define IDD_FIELDS 101
#define IDD_RADIO 102
#define IDD_COMBO 103
#define IDD_SPINHELP 104

#define IDC_BEFORE 1010
#define IDC_SUBJECT 1011
#define IDC_AFTER 1012
#define IDC_OWNER 1013
