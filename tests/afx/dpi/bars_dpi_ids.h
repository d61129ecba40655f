// Identifiers of the DPI layout tests' strings and commands.
#pragma once
#define ID_DPI_ROWS 41001
#define ID_DPI_SERVER 41002
#define ID_DPI_FIRST 41010
