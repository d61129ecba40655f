// Resource identifiers of the validating edit example.
#pragma once

#define IDD_VALIDEDIT 100
#define IDC_COPIES 1001
#define IDC_SPINHOST 1002
#define IDC_NOTE 1003
