// The control library and the framework layer it extends.
#pragma once
#include "afx/afx.h"
#include "pelc/pelcapi.h"
#include "pelc/datetime/pelclocl.h"
#include "pelc/display/pelcrmnu.h"
#include "pelc/frame/sibling/pelnstr.h"
#include "pelc/frame/sibling/pelxutil.h"
