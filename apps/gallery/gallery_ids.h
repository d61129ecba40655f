// Resource identifiers of the gallery.
#pragma once

#define IDD_GALLERY 100
#define IDC_DATE 1101
#define IDC_TIME 1102
#define IDC_VALUES 1103
#define IDC_LOCALE 1104
