// Resource identifiers of the radio group example.
#pragma once

#define IDD_RADIOGROUP 100
#define IDC_PRIORITY 1001
#define IDC_LOGGING 1002
#define IDC_LAST 1003
