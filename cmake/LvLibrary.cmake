# One static library per subsystem folder. Sources are picked up from the folder
# itself (not its subfolders), so adding a file needs no CMake edit.
function(lv_add_library name dir)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
    # A subsystem is declared once its folder has code: an empty or missing folder is a
    # mistake in this file, not a library to link silently.
    if(NOT IS_DIRECTORY ${dir})
        message(FATAL_ERROR "lv_add_library(${name}): no folder ${dir}")
    endif()
    file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    foreach(ex ${ARG_EXCLUDE})
        list(REMOVE_ITEM srcs ${dir}/${ex})
    endforeach()
    if(NOT srcs)
        message(FATAL_ERROR "lv_add_library(${name}): ${dir} has no sources")
    endif()
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()
