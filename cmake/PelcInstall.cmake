# Install rules and the CMake package: find_package(pelc) gives pelc::afx and
# pelc::pelc, the list of MinGW runtime DLLs, pelc_copy_runtime_dlls() and
# pelc_use_utf8().
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS PELCAFX PELC EXPORT pelcTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PELC_RUNTIME_DLLS} DESTINATION ${CMAKE_INSTALL_BINDIR})

# The public headers are afx/afx.h, pelc/pelc.h, the entry point a program
# includes once (afx/win/afxwinmain.h) and every header of the tree that they
# include, directly or through others. A header that only sources include
# stays out of the package.
set(pelc_public_headers "")
set(pending afx/afx.h pelc/pelc.h afx/win/afxwinmain.h)
while(pending)
  list(POP_FRONT pending header)
  if(header IN_LIST pelc_public_headers)
    continue()
  endif()
  list(APPEND pelc_public_headers ${header})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${header})
  file(STRINGS ${PROJECT_SOURCE_DIR}/${header} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${included})
      message(FATAL_ERROR "${header} includes \"${included}\", which is not a path from the top of the tree")
    endif()
    list(APPEND pending ${included})
  endforeach()
endwhile()
foreach(header IN LISTS pelc_public_headers)
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${dir})
endforeach()

# What a consumer needs to build and run on Linux: the toolchain files (their
# emulator is the runner beside them) and the runner with its desktop holder.
set(pelc_data_dir ${CMAKE_INSTALL_DATADIR}/pelc)
install(FILES cmake/mingw-common.cmake cmake/mingw-i686.cmake cmake/mingw-x86_64.cmake
        DESTINATION ${pelc_data_dir}/cmake)
install(PROGRAMS tools/wine-run DESTINATION ${pelc_data_dir}/tools)
install(FILES tools/wine-holder.c DESTINATION ${pelc_data_dir}/tools)
install(FILES LICENSE CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(pelc_runtime_dll_names "")
foreach(dll IN LISTS PELC_RUNTIME_DLLS)
  get_filename_component(name ${dll} NAME)
  list(APPEND pelc_runtime_dll_names ${name})
endforeach()
install(EXPORT pelcTargets NAMESPACE pelc:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/pelc)
configure_package_config_file(cmake/pelcConfig.cmake.in ${CMAKE_BINARY_DIR}/pelcConfig.cmake
                              INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/pelc
                              PATH_VARS CMAKE_INSTALL_BINDIR pelc_data_dir)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/pelcConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/pelcConfig.cmake ${CMAKE_BINARY_DIR}/pelcConfigVersion.cmake
              cmake/PelcUtf8.cmake cmake/pelc-utf8.manifest
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/pelc)
