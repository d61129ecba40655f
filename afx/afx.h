// The framework layer: every header of PELCAFX.DLL.
#pragma once
#include "afx/afxapi.h"
#include "afx/core/afxdiag.h"
#include "afx/core/afxobj.h"
#include "afx/core/afxext.h"
#include "afx/core/afxstr.h"
#include "afx/core/afxsync.h"
#include "afx/win/afxtypes.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afximage.h"
#include "afx/win/afxpng.h"
