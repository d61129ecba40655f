# Shared part of the MinGW-w64 toolchain files: the including file sets PELC_TRIPLE.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${PELC_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PELC_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PELC_TRIPLE}-windres)
# Search the MinGW sysroot only, so that no host package configuration adds
# /usr/include to a Windows build. A consumer appends its own prefix with
# -DCMAKE_FIND_ROOT_PATH=<prefix>.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${PELC_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Windows programs run under Wine, so ctest can start them as they are.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run)
