// Resource identifiers of the date and time example.
#pragma once

#define IDD_DATETIME 100
#define IDC_DATE 1001
#define IDC_TIME 1002
#define IDC_VALUES 1003
