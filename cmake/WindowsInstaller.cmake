# The per-user installer of the Windows programs, made with NSIS beside the portable zip. It lays the programs out as
# an installed program's: bin\ with share\qingtan\douyin_ck.txt beside it, so they keep their files in the user's
# folder (%APPDATA%\Qingtan) rather than in the folder they were installed to.
if(CMAKE_CROSSCOMPILING)
    find_program(QINGTAN_MAKENSIS makensis REQUIRED) # Debian: nsis
else()
    find_program(QINGTAN_MAKENSIS makensis)
    if(NOT QINGTAN_MAKENSIS)
        message(STATUS "makensis not found: no installer, only the portable zip")
        return()
    endif()
endif()

set(stage ${CMAKE_BINARY_DIR}/installer)
set(QINGTAN_INSTALLER_FILE ${CMAKE_BINARY_DIR}/package/${QINGTAN_WINDOWS_PACKAGE_NAME}-setup.exe)
set(QINGTAN_INSTALLER_ICON "")
if(QINGTAN_HAS_ICON)
    set(QINGTAN_INSTALLER_ICON ${CMAKE_BINARY_DIR}/src/win32/qingtan.ico)
endif()

# Each program is copied into the stage stripped, as the zip's are, and named once in the script's install and
# uninstall lists.
set(stage_commands)
set(program_files)
set(QINGTAN_INSTALLER_PROGRAM_FILES)
set(QINGTAN_INSTALLER_PROGRAM_DELETES)
foreach(program IN LISTS QINGTAN_WINDOWS_PROGRAMS)
    set(staged ${stage}/bin/${program}.exe)
    if(CMAKE_STRIP)
        list(APPEND stage_commands COMMAND ${CMAKE_STRIP} -o ${staged} $<TARGET_FILE:${program}>)
    else()
        list(APPEND stage_commands COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> ${staged})
    endif()
    list(APPEND program_files $<TARGET_FILE:${program}>)
    string(APPEND QINGTAN_INSTALLER_PROGRAM_FILES "    File \"${staged}\"\n")
    string(APPEND QINGTAN_INSTALLER_PROGRAM_DELETES "    !insertmacro DeleteProgram \"$INSTDIR\\bin\\${program}.exe\"\n")
endforeach()

set(script ${CMAKE_BINARY_DIR}/qingtan-setup.nsi)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/qingtan-setup.nsi.in ${script} @ONLY)

add_custom_command(
    OUTPUT ${QINGTAN_INSTALLER_FILE}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/bin ${stage}/share/${QINGTAN_PROGRAM_FOLDER}
            ${CMAKE_BINARY_DIR}/package
    ${stage_commands}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/douyin_ck.txt ${stage}/share/${QINGTAN_PROGRAM_FOLDER}/
    COMMAND ${QINGTAN_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${script}
    DEPENDS ${QINGTAN_WINDOWS_PROGRAMS} ${program_files} ${script} ${PROJECT_SOURCE_DIR}/data/douyin_ck.txt
            ${QINGTAN_INSTALLER_ICON}
    COMMENT "Making the installer ${QINGTAN_INSTALLER_FILE}"
    VERBATIM)
add_custom_target(qingtan-setup ALL DEPENDS ${QINGTAN_INSTALLER_FILE})
