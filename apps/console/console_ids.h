// Resource and command identifiers of the console.
#pragma once

#define IDR_MAINFRAME 100
#define IDD_ACCOUNT 101
#define IDD_JOB 102
#define IDD_HISTORY 103
#define IDR_LISTMENU 110

// commands
#define ID_FILE_EXIT 32001
#define ID_FILE_EXPORT 32002
#define ID_VIEW_ACCOUNTS 32010
#define ID_VIEW_JOBS 32011
#define ID_VIEW_HISTORY 32012
#define ID_VIEW_REFRESH 32013
#define ID_VIEW_TOOLBAR 32014
#define ID_VIEW_PALETTE 32015
#define ID_ROW_PROPERTIES 32020
// "Sort by" in the list's right-click menu: one command per column
#define ID_SORT_FIRST 32100
#define ID_SORT_LAST 32131
// the tool palette's buttons, one per registered tool
#define ID_TOOL_FIRST 33000

// the bars: the dynamic toolbar and the views bar (the palette takes the
// framework's toolbar identifier)
#define IDW_MAINBAR 0xE801
#define IDW_VIEWBAR 0xE802

// the list in its pane
#define IDC_LIST 1100
// every dialog: the button that shows the statement OK runs
#define IDC_SHOWSQL 1030

// the account dialog
#define IDC_NAME 1001
#define IDC_ROLE 1002
#define IDC_EXPIRES 1003
#define IDC_NEVER 1004
#define IDC_HOURS 1005
#define IDC_SESSIONS 1006
// every dialog: the reason a write failed
#define IDC_ERROR 1007

// the job dialog
#define IDC_OWNER 1010
#define IDC_COMMAND 1011
#define IDC_STARTDATE 1012
#define IDC_STARTTIME 1013
#define IDC_PRIORITY 1014
#define IDC_MAXTIME 1015

// the history dialog
#define IDC_STATUS 1020
#define IDC_SECONDS 1021
#define IDC_MESSAGE 1022
#define IDC_RUN 1023
