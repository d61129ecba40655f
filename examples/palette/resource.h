// Resource identifiers of the tool palette example.
#pragma once
#define IDR_MAINFRAME 100
#define ID_APP_EXIT_NOW 40001
