// Resource and command identifiers of the console.
#pragma once

#define IDR_MAINFRAME 100
#define IDD_ACCOUNT 101
#define IDD_JOB 102
#define IDD_HISTORY 103

// commands
#define ID_FILE_EXIT 32001
#define ID_VIEW_ACCOUNTS 32010
#define ID_VIEW_JOBS 32011
#define ID_VIEW_HISTORY 32012
#define ID_VIEW_REFRESH 32013
#define ID_ROW_PROPERTIES 32020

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
