# Compiler settings, the shared output folder and the MinGW runtime DLLs beside every binary.

# pelc_use_utf8(TARGET), for the project's programs as for a package user's.
include(${CMAKE_CURRENT_LIST_DIR}/PelcUtf8.cmake)

# The install folders, which the targets' include paths name.
include(GNUInstallDirs)

# Every program and DLL lands in one folder, so each finds its DLLs beside it.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)

# Warnings are errors in the project's own presets and CI; a user's build (any
# build type) only sees them.
option(PELC_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
add_library(pelc_warnings INTERFACE)
target_compile_options(pelc_warnings INTERFACE -Wall -Wextra $<$<BOOL:${PELC_WARNINGS_AS_ERRORS}>:-Werror>)
# GCC 12 at -O3 reports overlapping copies inside std::string's own inlined
# code (-Wrestrict) where there are none; later releases do not.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(pelc_warnings INTERFACE -Wno-restrict)
endif()

# Wine's debugger reads DWARF 4, not GCC 12's default 5.
add_compile_options(-gdwarf-4)
add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 STRICT)
# Exceptions and C++ objects cross module boundaries: one shared runtime for all.
add_link_options(-shared-libgcc)

if(PELC_HARDENED)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_compile_options(-O1 -fsanitize=undefined -fsanitize-undefined-trap-on-error -fstack-protector-strong)
  add_link_options(-fsanitize=undefined -fsanitize-undefined-trap-on-error -fstack-protector-strong)
endif()

# The runtime DLLs follow what the compiler builds, whatever name a toolchain
# file gives the processor: 32-bit MinGW unwinds with DWARF-2 tables
# (libgcc_s_dw2-1.dll), 64-bit with SEH (libgcc_s_seh-1.dll).
set(pelc_runtime_names libstdc++-6.dll libwinpthread-1.dll)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  list(APPEND pelc_runtime_names libgcc_s_dw2-1.dll)
elseif(CMAKE_SIZEOF_VOID_P EQUAL 8)
  list(APPEND pelc_runtime_names libgcc_s_seh-1.dll)
else()
  message(FATAL_ERROR "The C++ compiler ${CMAKE_CXX_COMPILER} builds pointers of "
          "'${CMAKE_SIZEOF_VOID_P}' bytes; PELC needs a MinGW-w64 compiler for 32-bit or 64-bit Windows")
endif()
if(PELC_HARDENED)
  list(APPEND pelc_runtime_names libssp-0.dll)
endif()
set(PELC_RUNTIME_DLLS "")
foreach(dll IN LISTS pelc_runtime_names)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The MinGW runtime DLL ${dll} was not found by ${CMAKE_CXX_COMPILER} "
            "-print-file-name (it answered '${path}'); PELC needs the MinGW-w64 posix compilers, "
            "which ./dev setup installs")
  endif()
  get_filename_component(path "${path}" REALPATH)
  list(APPEND PELC_RUNTIME_DLLS "${path}")
  file(COPY "${path}" DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
endforeach()
