// Resource identifiers of the gallery.
#pragma once

#define IDD_GALLERY 100
#define IDD_EDITPAGE 101

// The date and time page.
#define IDC_DATE 1101
#define IDC_TIME 1102
#define IDC_VALUES 1103
#define IDC_LOCALE 1104
#define IDC_EDITPAGE 1105

// The edit and choice page.
#define IDC_FIELDS 1201
#define IDC_SIGNED 1202
#define IDC_DIGITS 1203
#define IDC_PRIORITY 1204
#define IDC_LOGGING 1205
#define IDC_COLOUR 1206
#define IDC_READONLY 1207
#define IDC_STATUS 1208
