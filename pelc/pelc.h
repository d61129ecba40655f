// The control library and the framework layer it extends.
#pragma once
#include "afx/afx.h"
#include "pelc/pelcapi.h"
#include "pelc/datetime/pelclocl.h"
#include "pelc/datetime/pelcdimp.h"
#include "pelc/datetime/pelctimp.h"
#include "pelc/display/pelcrmnu.h"
#include "pelc/persist/pelcbuf.h"
#include "pelc/frame/sibling/pelnstr.h"
#include "pelc/frame/sibling/pelxutil.h"
#include "pelc/image/pelcdib_parse.h"
#include "pelc/registry/pelccmap.h"
#include "pelc/registry/pelcms.h"
