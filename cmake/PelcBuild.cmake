# Compiler settings, the shared output folder and the MinGW runtime DLLs beside every binary.

# Every program and DLL lands in one folder, so each finds its DLLs beside it.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)

add_library(pelc_warnings INTERFACE)
target_compile_options(pelc_warnings INTERFACE -Wall -Wextra -Werror)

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

set(pelc_runtime_names libstdc++-6.dll libwinpthread-1.dll)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  list(APPEND pelc_runtime_names libgcc_s_dw2-1.dll)
else()
  list(APPEND pelc_runtime_names libgcc_s_seh-1.dll)
endif()
if(PELC_HARDENED)
  list(APPEND pelc_runtime_names libssp-0.dll)
endif()
set(PELC_RUNTIME_DLLS "")
foreach(dll IN LISTS pelc_runtime_names)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The MinGW runtime DLL ${dll} was not found (./dev setup installs the compilers)")
  endif()
  get_filename_component(path "${path}" REALPATH)
  list(APPEND PELC_RUNTIME_DLLS "${path}")
  file(COPY "${path}" DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
endforeach()
