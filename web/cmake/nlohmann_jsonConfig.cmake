# SPDX-License-Identifier: MIT
# Debian's nlohmann_json (header-only) for the emscripten build, which the
# web preset points find_package at. Debian's own package file would put all
# of /usr/include, this machine's C library included, ahead of emscripten's
# headers; this one adds only the nlohmann headers, through a directory that
# links to them.

set(nlohmann_json_headers /usr/include/nlohmann)
if(NOT EXISTS ${nlohmann_json_headers}/json.hpp)
    set(nlohmann_json_FOUND FALSE)
    set(nlohmann_json_NOT_FOUND_MESSAGE "${nlohmann_json_headers}/json.hpp is missing: install nlohmann-json3-dev")
    return()
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
    set(nlohmann_json_include ${CMAKE_BINARY_DIR}/nlohmann_json_include)
    file(MAKE_DIRECTORY ${nlohmann_json_include})
    file(CREATE_LINK ${nlohmann_json_headers} ${nlohmann_json_include}/nlohmann SYMBOLIC)
    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
    set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                                                  ${nlohmann_json_include})
endif()
