// The main of every benchmark program; kept alone because Catch2's main is slow to compile.
#define CATCH_CONFIG_MAIN
#include <catch2/catch.hpp>
