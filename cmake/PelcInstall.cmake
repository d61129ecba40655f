# Install rules and the CMake package: find_package(pelc) gives pelc::afx and pelc::pelc.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS PELCAFX PELC EXPORT pelcTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PELC_RUNTIME_DLLS} DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES afx/afx.h pelc/pelc.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
foreach(tree afx pelc)
  install(DIRECTORY ${tree}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${tree}
          FILES_MATCHING PATTERN "*.h" PATTERN "*.rc" EXCLUDE)
endforeach()
install(EXPORT pelcTargets NAMESPACE pelc:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/pelc)
configure_package_config_file(cmake/pelcConfig.cmake.in ${CMAKE_BINARY_DIR}/pelcConfig.cmake
                              INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/pelc)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/pelcConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/pelcConfig.cmake ${CMAKE_BINARY_DIR}/pelcConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/pelc)
