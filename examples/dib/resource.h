// Resource identifiers of the DIB example.
#pragma once

#define IDD_DIB 100
#define IDC_PICTURE 1001
#define IDC_INFO 1002
