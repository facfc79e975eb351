# The per-user installer of the Windows programs, made with NSIS beside the portable zip. It lays the programs out as
# an installed program's: bin\ with share\qingtan\douyin_ck.txt (and its exceptions and rules, douyin_allow.txt and
# douyin_claims.txt) beside it, so
# they keep their files in the user's folder (%APPDATA%\Qingtan) rather than in the folder they were installed to.
if(CMAKE_CROSSCOMPILING)
    find_program(QINGTAN_MAKENSIS makensis REQUIRED) # Debian: nsis
else()
    find_program(QINGTAN_MAKENSIS makensis)
    if(NOT QINGTAN_MAKENSIS)
        message(STATUS "makensis not found: no installer, only the portable zip")
        return()
    endif()
endif()

set(QINGTAN_INSTALLER_STAGE ${CMAKE_BINARY_DIR}/installer)
set(QINGTAN_INSTALLER_FILE ${CMAKE_BINARY_DIR}/package/${QINGTAN_WINDOWS_PACKAGE_NAME}-setup.exe)
set(QINGTAN_INSTALLER_ICON "${QINGTAN_WINDOWS_ICON}") # empty when the program is built without its icon

# Each program is copied into the stage stripped, as the zip's are, and named once for the script, which goes through
# them with its ForEachProgram macro.
set(stage_commands)
set(program_files)
set(QINGTAN_INSTALLER_PROGRAMS)
foreach(program IN LISTS QINGTAN_WINDOWS_PROGRAMS)
    set(staged ${QINGTAN_INSTALLER_STAGE}/bin/${program}.exe)
    if(CMAKE_STRIP)
        list(APPEND stage_commands COMMAND ${CMAKE_STRIP} -o ${staged} $<TARGET_FILE:${program}>)
    else()
        list(APPEND stage_commands COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> ${staged})
    endif()
    list(APPEND program_files $<TARGET_FILE:${program}>)
    string(APPEND QINGTAN_INSTALLER_PROGRAMS "    !insertmacro \${MACRO} \"${program}.exe\" \"\${ARGUMENT}\"\n")
endforeach()

# Data the programs read beside them (OpenCC's, in a build that finds variants), named once for the script as the
# programs are.
get_property(beside_programs GLOBAL PROPERTY QINGTAN_FILES_BESIDE_PROGRAMS)
set(QINGTAN_INSTALLER_FILES_BESIDE_PROGRAMS)
foreach(file IN LISTS beside_programs)
    cmake_path(GET file FILENAME name)
    list(APPEND stage_commands COMMAND ${CMAKE_COMMAND} -E copy ${file} ${QINGTAN_INSTALLER_STAGE}/bin/${name})
    list(APPEND program_files ${file})
    string(APPEND QINGTAN_INSTALLER_FILES_BESIDE_PROGRAMS "    !insertmacro \${MACRO} \"${name}\"\n")
endforeach()

set(script ${CMAKE_BINARY_DIR}/qingtan-setup.nsi)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/qingtan-setup.nsi.in ${script} @ONLY)

add_custom_command(
    OUTPUT ${QINGTAN_INSTALLER_FILE}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${QINGTAN_INSTALLER_STAGE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QINGTAN_INSTALLER_STAGE}/bin
            ${QINGTAN_INSTALLER_STAGE}/share/${QINGTAN_PROGRAM_FOLDER} ${CMAKE_BINARY_DIR}/package
    ${stage_commands}
    COMMAND ${CMAKE_COMMAND} -E copy ${QINGTAN_DEFAULT_LIBRARY_FILES} ${QINGTAN_INSTALLER_STAGE}/share/${QINGTAN_PROGRAM_FOLDER}/
    COMMAND ${QINGTAN_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${script}
    DEPENDS ${QINGTAN_WINDOWS_PROGRAMS} ${program_files} ${script} ${QINGTAN_DEFAULT_LIBRARY_FILES}
            ${QINGTAN_INSTALLER_ICON}
    COMMENT "Making the installer ${QINGTAN_INSTALLER_FILE}"
    VERBATIM)
add_custom_target(qingtan-setup ALL DEPENDS ${QINGTAN_INSTALLER_FILE})
