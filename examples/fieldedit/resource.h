// Resource identifiers of the field edit example.
#pragma once

#define IDD_FIELDEDIT 100
#define IDC_ADDRESS 1001
#define IDC_CHANGES 1002
