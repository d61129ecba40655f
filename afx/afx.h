// The framework layer: every header of PELCAFX.DLL.
#pragma once
#include "afx/afxapi.h"
#include "afx/core/afxdiag.h"
#include "afx/core/afxexcept.h"
#include "afx/core/afxobj.h"
#include "afx/core/afxoledt.h"
#include "afx/core/afxext.h"
#include "afx/core/afxfile.h"
#include "afx/core/afxmemfile.h"
#include "afx/core/afxstr.h"
#include "afx/core/afxsync.h"
#include "afx/core/afxthread.h"
#include "afx/core/afxtime.h"
