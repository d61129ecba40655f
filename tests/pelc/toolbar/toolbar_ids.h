// Identifiers of the toolbar tests' resources and commands.
#pragma once
#define IDB_TB_STRIP 310
#define ID_TB_FIRST 41001
