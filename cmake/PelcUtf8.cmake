# pelc_use_utf8(TARGET): links the application manifest beside this file into
# the program TARGET (resource 1 of type RT_MANIFEST), which asks Windows 10
# 1903 and later, and Wine, for the UTF-8 code page: GetACP() answers 65001
# and every ANSI call of the process, the library's included, carries UTF-8.
# Older Windows ignore the setting and keep the machine's code page. The
# program must have no manifest of its own, and its project must enable the
# RC language (project(NAME LANGUAGES CXX RC)).
function(pelc_use_utf8 target)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "pelc_use_utf8: there is no target '${target}'")
  endif()
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "EXECUTABLE")
    message(FATAL_ERROR "pelc_use_utf8: '${target}' is a ${type}; the code page is a program's setting")
  endif()
  if(NOT CMAKE_RC_COMPILER_LOADED)
    message(FATAL_ERROR "pelc_use_utf8: the manifest is linked as a resource; enable the RC language "
            "in the project of '${target}' (project(NAME LANGUAGES CXX RC) or enable_language(RC))")
  endif()
  set(manifest "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pelc-utf8.manifest")
  set(script "${CMAKE_CURRENT_BINARY_DIR}/pelc_utf8/${target}.rc")
  file(CONFIGURE OUTPUT "${script}" CONTENT "1 24 \"${manifest}\"\n")
  target_sources(${target} PRIVATE "${script}")
  set_source_files_properties("${script}" PROPERTIES OBJECT_DEPENDS "${manifest}")
endfunction()
