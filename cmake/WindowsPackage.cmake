# The portable zip of the Windows programs: the desktop program and the three tools beside the default library and its
# exceptions, where they look for them, in one folder to unpack anywhere and run.
set(QINGTAN_WINDOWS_PROGRAMS qingtan qingtan-check qingtan-publish qingtan-update)
install(TARGETS ${QINGTAN_WINDOWS_PROGRAMS} RUNTIME DESTINATION .)
install(FILES ${QINGTAN_DEFAULT_LIBRARY_FILES} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME qingtan)
set(QINGTAN_WINDOWS_PACKAGE_NAME qingtan-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_PACKAGE_FILE_NAME ${QINGTAN_WINDOWS_PACKAGE_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
include(CPack)

include(cmake/WindowsInstaller.cmake)
