// Resource identifiers of the toolbars example.
#pragma once
#define IDR_MAINFRAME 100
#define ID_VIEW_TOOLBAR_SHOW 40001
#define ID_APP_EXIT_NOW 40002
#define ID_TOOL_OPEN 40101
#define ID_TOOL_INFO 40102
#define ID_TOOL_WARNING 40103
#define ID_TOOL_ERROR 40104
