// Resource numbers of the context menu tests.
#pragma once
#define IDR_COPY_SOURCE 301
