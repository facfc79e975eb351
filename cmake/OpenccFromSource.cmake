# OpenCC for a Windows build, compiled from the sources scripts/install-deps fetched and checked (Debian packages
# OpenCC for Linux only). Gives the static library `opencc_from_source`, whose headers are included as <opencc/...>
# as those of Debian's package are, and the dictionaries of the Traditional-to-Simplified conversion that the Linux
# build reads from Debian's OpenCC data, copied beside the executables, where the checker looks for them, and into
# the portable zip beside them.
set(user_cache "$ENV{XDG_CACHE_HOME}")
if(NOT user_cache)
    set(user_cache "$ENV{HOME}/.cache")
endif()
set(QINGTAN_OPENCC_SOURCE_DIR "${user_cache}/qingtan/opencc-1.2.0"
    CACHE PATH "OpenCC 1.2.0 sources with their dependencies, as scripts/install-deps unpacks them")
set(QINGTAN_OPENCC_DATA_DIR "/usr/share/opencc" CACHE PATH "OpenCC's configurations and dictionaries (Debian's libopencc-data)")
if(NOT EXISTS "${QINGTAN_OPENCC_SOURCE_DIR}/.verified")
    message(FATAL_ERROR "No checked OpenCC sources in ${QINGTAN_OPENCC_SOURCE_DIR}: run scripts/install-deps")
endif()

set(opencc_dir ${QINGTAN_OPENCC_SOURCE_DIR})
set(marisa_dir ${opencc_dir}/deps/marisa-0.2.6)
# The library's sources without its tools, tests, bindings and dictionary builders.
set(opencc_sources BinaryDict Config Conversion ConversionChain Converter DartsDict Dict DictEntry DictGroup Lexicon
                   MarisaDict MaxMatchSegmentation Segmentation SerializedValues TextDict UTF8StringSlice UTF8Util)
list(TRANSFORM opencc_sources PREPEND ${opencc_dir}/src/)
list(TRANSFORM opencc_sources APPEND .cpp)
file(GLOB_RECURSE marisa_sources CONFIGURE_DEPENDS ${marisa_dir}/lib/*.cc)

# Its headers as <opencc/...>, the way the installed package lays them out.
set(opencc_include ${CMAKE_BINARY_DIR}/opencc-include)
file(MAKE_DIRECTORY ${opencc_include})
file(CREATE_LINK ${opencc_dir}/src ${opencc_include}/opencc SYMBOLIC)

# OpenCC opens its dictionaries by UTF-8 name through fopen, which Windows reads in the ANSI code page. They are
# opened where its configuration is read (SerializableDict::TryLoadFromFile, made in Config.cpp).
set(utf8_file_names ${PROJECT_SOURCE_DIR}/src/check/opencc-windows)
set_source_files_properties(${opencc_dir}/src/Config.cpp PROPERTIES COMPILE_OPTIONS
                                                                    "-include;${utf8_file_names}/Utf8FileNames.h")

add_library(opencc_utf8_file_names STATIC ${utf8_file_names}/Utf8FileNames.cpp)
target_link_libraries(opencc_utf8_file_names PRIVATE qingtan_common)

add_library(opencc_from_source STATIC ${opencc_sources} ${marisa_sources})
target_link_libraries(opencc_from_source PRIVATE opencc_utf8_file_names)
set_target_properties(opencc_from_source PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
target_compile_definitions(opencc_from_source PUBLIC Opencc_BUILT_AS_STATIC)
target_include_directories(opencc_from_source SYSTEM PUBLIC ${opencc_include} ${opencc_dir}/src
                           PRIVATE ${opencc_dir}/deps/darts-clone-0.32 ${opencc_dir}/deps/rapidjson-1.1.0
                                   ${marisa_dir}/include ${marisa_dir}/lib)

# The installer lays them beside the programs too (cmake/WindowsInstaller.cmake reads this property).
foreach(file t2s.json TSPhrases.ocd2 TSCharacters.ocd2)
    configure_file(${QINGTAN_OPENCC_DATA_DIR}/${file} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${file} COPYONLY)
    install(FILES ${QINGTAN_OPENCC_DATA_DIR}/${file} DESTINATION .)
    set_property(GLOBAL APPEND PROPERTY QINGTAN_FILES_BESIDE_PROGRAMS ${QINGTAN_OPENCC_DATA_DIR}/${file})
endforeach()
