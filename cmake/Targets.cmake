# The precompiled header, built once for each optimisation level.
set(common_headers
    <algorithm> <array> <cmath> <coroutine> <cstdint> <deque> <functional> <map> <memory> <numeric> <optional> <set>
    <span> <stdexcept> <string> <string_view> <unordered_map> <utility> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/empty.cpp CONTENT "")

function(tw_precompiled_header name optimisation)
    add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/empty.cpp)
    target_compile_options(${name} PRIVATE ${optimisation})
    target_link_libraries(${name} PRIVATE fmt::fmt)
    target_precompile_headers(${name} PRIVATE ${common_headers} ${ARGN})
endfunction()

tw_precompiled_header(pch-engine ${TW_ENGINE_OPTIMISATION})
tw_precompiled_header(pch-logic ${TW_LOGIC_OPTIMISATION})

function(tw_configure target optimised)
    # Not for the precompiled headers: a header that is compiled again is never the same file twice, and each source
    # that includes it would then miss the cache.
    target_compile_options(${target} PRIVATE ${TW_COMPILER_HEAP})
    if(optimised)
        target_compile_options(${target} PRIVATE ${TW_ENGINE_OPTIMISATION})
        target_precompile_headers(${target} REUSE_FROM pch-engine)
    else()
        target_compile_options(${target} PRIVATE ${TW_LOGIC_OPTIMISATION})
        target_precompile_headers(${target} REUSE_FROM pch-logic)
    endif()
    target_include_directories(${target} PRIVATE src tools ${CMAKE_BINARY_DIR}/generated)
    add_dependencies(${target} message-ids)
    get_target_property(type ${target} TYPE)
    if(TW_SANITIZE AND type STREQUAL EXECUTABLE)
        target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/sanitizer-defaults.cpp)
    endif()
endfunction()

# A static library of every source below a folder, less those that match one of the EXCLUDE patterns.
function(tw_library target folder)
    cmake_parse_arguments(arg "OPTIMISED" "" "LINKS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    foreach(pattern IN LISTS arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${pattern})
    endforeach()
    add_library(${target} STATIC ${sources} ${CMAKE_BINARY_DIR}/empty.cpp)
    target_link_libraries(${target} PUBLIC ${arg_LINKS})
    tw_configure(${target} ${arg_OPTIMISED})
endfunction()

# A program of every source that matches a pattern.
function(tw_program target pattern)
    cmake_parse_arguments(arg "OPTIMISED" "" "LINKS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${pattern})
    if(sources)
        add_executable(${target} ${sources})
        target_link_libraries(${target} PRIVATE ${arg_LINKS})
        # Components and tables register themselves, so nothing may be dropped for being unreferenced.
        set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE WHOLE_ARCHIVE,previews,game,server-game,widgets,engine)
        tw_configure(${target} ${arg_OPTIMISED})
    endif()
endfunction()
