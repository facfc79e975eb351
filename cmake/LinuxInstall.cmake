# What `cmake --install` lays out on Linux, and the Debian package makes of it: the programs in bin/, the default
# library, its exceptions and its claim rules in share/qingtan/ (where an installed program looks for them beside its bin/ folder, to
# seed the user's data folder with), the desktop entry, the icon in the hicolor theme (SVG, and PNGs rendered from it at build time) and
# the AppStream metadata.
set(programs qingtan qingtan-check qingtan-publish qingtan-update)
foreach(program IN LISTS programs)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION bin)
    endif()
endforeach()
install(FILES ${QINGTAN_DEFAULT_LIBRARY_FILES} DESTINATION share/${QINGTAN_PROGRAM_FOLDER})

set(desktop_sources ${PROJECT_SOURCE_DIR}/data/desktop)
set(desktop_build ${CMAKE_BINARY_DIR}/desktop)
configure_file(${desktop_sources}/qingtan.desktop.in ${desktop_build}/${QINGTAN_APP_ID}.desktop @ONLY)
configure_file(${desktop_sources}/qingtan.metainfo.xml.in ${desktop_build}/${QINGTAN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${desktop_build}/${QINGTAN_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${desktop_build}/${QINGTAN_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${desktop_sources}/qingtan.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${QINGTAN_APP_ID}.svg)

find_program(RSVG_CONVERT rsvg-convert REQUIRED) # Debian: librsvg2-bin
set(icons)
foreach(size 48 128 256)
    set(icon ${desktop_build}/icons/${size}/${QINGTAN_APP_ID}.png)
    add_custom_command(OUTPUT ${icon}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_build}/icons/${size}
                       COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${desktop_sources}/qingtan.svg
                       DEPENDS ${desktop_sources}/qingtan.svg VERBATIM)
    install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
    list(APPEND icons ${icon})
endforeach()
add_custom_target(qingtan_icons ALL DEPENDS ${icons})
