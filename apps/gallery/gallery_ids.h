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

// The display page.
#define IDD_DISPLAYPAGE 102
#define IDC_GAUGES 1301
#define IDC_MENUAREA 1302
#define IDC_CHOICE 1303
#define IDC_SQLBUTTON 1304
// Commands of the display page's context menu.
#define ID_DISPLAY_COPY 2001
#define ID_DISPLAY_PROPERTIES 2002
#define ID_DISPLAY_LARGE 2011
#define ID_DISPLAY_SMALL 2012
#define ID_DISPLAY_REFRESH 2021
