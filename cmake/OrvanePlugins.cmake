# The parts of the program that pull a large library in (Hamlib, QtNetwork,
# QtSvg) are Qt plugins, loaded the first time they are used
# (plugins/PluginLoader.h), so that a start that uses none of them loads
# none of those libraries.

# Where the plugins go: beside the program in the build tree, in the
# library folder under orvane/ when installed (Debian's multiarch folder
# whatever the prefix, so that they are private objects the dynamic loader's
# cache never lists; lib/orvane elsewhere), and how the program finds them
# from its own folder.
if(CMAKE_LIBRARY_ARCHITECTURE)
    set(ORVANE_PLUGIN_INSTALL_DIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}/orvane")
else()
    set(ORVANE_PLUGIN_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/orvane")
endif()
file(RELATIVE_PATH ORVANE_PLUGIN_RELATIVE_DIR "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_PREFIX}/${ORVANE_PLUGIN_INSTALL_DIR}")


# orvane_part(<target> <folder> <file patterns>... LIBS <libraries>...)
# The files of <folder> that match the patterns, as a static library of
# their own, left out of the folder's library (orvane_library).
function(orvane_part target folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LIBS")
    set(sources)
    foreach(pattern IN LISTS arg_UNPARSED_ARGUMENTS)
        file(GLOB matched CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/${pattern}")
        list(APPEND sources ${matched})
    endforeach()
    add_library(${target} STATIC ${sources})
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${arg_LIBS})
    set_property(GLOBAL APPEND PROPERTY ORVANE_PART_SOURCES ${sources})
endfunction()

# orvane_plugin(<name> CLASS <class> GLUE <source> LIBS <libraries>...)
# <name>.so, the plugin made of the glue source (the class that implements
# the interface) and the libraries, built beside the program and installed
# in ORVANE_PLUGIN_INSTALL_DIR; and <name>_linked, the same plugin to link
# into a program (the tests), which then needs no file.
function(orvane_plugin name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "CLASS;GLUE" "LIBS")
    add_library(${name} MODULE "${arg_GLUE}")
    target_link_libraries(${name} PRIVATE ${arg_LIBS})
    # A symbol missing from the plugin shows at the build, not when an
    # operator first connects.
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
    set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY "${ORVANE_BIN_DIR}")
    # Loaded, never run: no execute bits, as Debian wants for shared objects.
    install(TARGETS ${name} LIBRARY DESTINATION "${ORVANE_PLUGIN_INSTALL_DIR}"
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

    set(import "${CMAKE_CURRENT_BINARY_DIR}/${name}_import.cpp")
    file(CONFIGURE OUTPUT "${import}" CONTENT "#include <QtPlugin>\nQ_IMPORT_PLUGIN(${arg_CLASS})\n")
    add_library(${name}_objects OBJECT "${arg_GLUE}" "${import}")
    target_compile_definitions(${name}_objects PRIVATE QT_STATICPLUGIN)
    target_link_libraries(${name}_objects PUBLIC ${arg_LIBS})
    add_library(${name}_linked INTERFACE)
    target_sources(${name}_linked INTERFACE $<TARGET_OBJECTS:${name}_objects>)
    target_link_libraries(${name}_linked INTERFACE ${arg_LIBS})
    add_dependencies(${name}_linked ${name}_objects)
    # The program itself loads the file: building it builds the plugin.
    set_property(GLOBAL APPEND PROPERTY ORVANE_PLUGINS ${name})
endfunction()
