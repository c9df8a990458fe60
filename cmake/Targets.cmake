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

# Compiles a target's sources a batch at a time, as one file each: the headers that they share are read, and the
# templates that they share are instantiated and compiled, once for the batch instead of once for each source, which
# takes half the time or less. A batch holds sources of one folder of the game (src/game/battle, tests/game/cards): the
# first takes the folder's first source, the one after as many batches on, and so on, so that the parts of one class,
# which keep helpers of the same names, mostly fall into different batches. The batches include their sources by paths
# from the top of the tree, so that they are the same file in every work tree and their objects are found in the shared
# cache. TW_UNITY_BATCH=1 compiles every source by itself.
#
# The sources listed in compiled-alone.txt are compiled by themselves: each gives a helper, a constant or an alias a
# name that another source of its folder also uses for its own. A source that defines the endpoints' listing before it
# includes the endpoints stays a file of its own too, or the listing would find those headers already read; so does
# the catalogue, which defines that listing for what follows it.
set(unity_alone "/src/game/api/Catalogue(_[A-Za-z]+)?\\.cpp$|/src/game/devtools/NetworkSampleRows\\.cpp$")
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/compiled-alone.txt compiled_alone REGEX "^[^#]")
# A change of the list forms the batches anew.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/compiled-alone.txt)
function(tw_unity target)
    if(NOT TW_UNITY_BATCH GREATER 1)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    set(alone "")
    set(groups "")
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
        cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${source} generated)
        if(generated OR NOT source MATCHES "\\.cpp$" OR source MATCHES "${unity_alone}")
            list(APPEND alone ${source})
            continue()
        endif()
        cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE relative)
        cmake_path(GET relative PARENT_PATH folder)
        string(REGEX MATCH "^[^/]+(/[^/]+)?(/[^/]+)?" folder "${folder}")
        string(MAKE_C_IDENTIFIER "${folder}" group)
        if(NOT group IN_LIST groups)
            list(APPEND groups ${group})
            set(members_${group} "")
        endif()
        list(APPEND members_${group} ${relative})
    endforeach()
    set(batches "")
    foreach(group IN LISTS groups)
        # The folder's sources in batches of nearly the same size, none larger than TW_UNITY_BATCH.
        list(LENGTH members_${group} count)
        if(count EQUAL 1)
            list(APPEND alone ${CMAKE_SOURCE_DIR}/${members_${group}})
            continue()
        endif()
        math(EXPR parts "(${count} + ${TW_UNITY_BATCH} - 1) / ${TW_UNITY_BATCH}")
        math(EXPR last "${count} - 1")
        foreach(part RANGE 1 ${parts})
            math(EXPR first "${part} - 1")
            set(members "")
            foreach(index RANGE ${first} ${last} ${parts})
                list(GET members_${group} ${index} member)
                if(member IN_LIST compiled_alone)
                    list(APPEND alone ${CMAKE_SOURCE_DIR}/${member})
                else()
                    list(APPEND members ${member})
                endif()
            endforeach()
            if(NOT members)
                continue()
            endif()
            list(TRANSFORM members REPLACE "^(.+)$" "#include \"\\1\"")
            list(JOIN members "\n" content)
            set(batch ${CMAKE_BINARY_DIR}/unity/${target}/${group}_${part}.cpp)
            file(CONFIGURE OUTPUT ${batch} CONTENT "${content}\n" @ONLY)
            list(APPEND batches ${batch})
        endforeach()
    endforeach()
    set_property(TARGET ${target} PROPERTY SOURCES ${batches} ${alone})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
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
    tw_unity(${target})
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
        tw_unity(${target})
    endif()
endfunction()
