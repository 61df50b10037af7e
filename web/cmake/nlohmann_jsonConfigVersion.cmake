# SPDX-License-Identifier: MIT
# The version of Debian's nlohmann_json, which nlohmann_jsonConfig.cmake
# here stands in for.
include(/usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake OPTIONAL RESULT_VARIABLE found)
if(NOT found)
    set(PACKAGE_VERSION_UNSUITABLE TRUE)
endif()
