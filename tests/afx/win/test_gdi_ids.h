// Resource identifiers of the drawing tests (kept apart from the window tests' range).
#pragma once
#define IDB_GDI_STRIP 7100
