// Resource identifiers of the icon list example.
#pragma once

#define IDD_ICONLIST 100
#define IDC_ICONS 1001
