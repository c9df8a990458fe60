enable_testing()
include(GoogleTest)

# The tests' own entry point stays out of the library: the fuzz targets and the benchmarks bring entry points of their
# own, and an optimised build can make the linker take the tests' one too, for an inline function it also defines.
tw_library(test-support tests/support EXCLUDE "/Main\\.cpp$" LINKS pilot GTest::gtest PkgConfig::HTTPLIB)
target_include_directories(test-support PUBLIC tests)

tw_precompiled_header(pch-tests ${TW_LOGIC_OPTIMISATION} <gtest/gtest.h> <gmock/gmock.h>)
target_link_libraries(pch-tests PRIVATE GTest::gmock)
tw_program(tarnwick-tests tests/*Test.cpp LINKS previews test-support GTest::gmock PkgConfig::HTTPLIB PkgConfig::SQLITE)
target_sources(tarnwick-tests PRIVATE tests/support/Main.cpp)
# The store, its lines and the budget of the bodies being read are tested on their own, without a server around them.
target_sources(tarnwick-tests PRIVATE src/server/http/Turns.cpp src/server/store/Store.cpp src/server/http/BodyBudget.cpp)
set_property(TARGET tarnwick-tests PROPERTY PRECOMPILE_HEADERS_REUSE_FROM pch-tests)
add_dependencies(tarnwick-tests pch-tests)
# The tests read the packed content, the server's tests start the server, and a test reads the client and the driver.
# They come together in a target of their own: a dependency of tarnwick-tests itself would hold back the compiling of
# every test source until those programs were linked and the content packed.
add_custom_target(tests ALL)
add_dependencies(tests tarnwick-tests tarnwick-server tarnwick tarnwick-drive content)

# Every test has a process of its own, because the game keeps its managers for the life of the process. Under the
# sanitizers software GL draws on the test's own thread: the leak check stops every thread once the test has ended,
# and a renderer thread that is still winding down can bring its tracer down.
set(test_environment "")
if(TW_SANITIZE)
    set(test_environment "LP_NUM_THREADS=0")
endif()
gtest_discover_tests(tarnwick-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTIES TIMEOUT 600 ENVIRONMENT "${test_environment}")

# The client does the work of a journey: the server, on the same frames, waits for it nearly all the time, so the two
# keep about one core busy. Under the sanitizers the long monkey journeys take several times as long, and each client
# holds far more memory, so there a journey still counts as two of ctest's jobs and as many run at once as before.
if(TW_SANITIZE)
    set(journey_timeout 3600)
    set(journey_jobs 2)
else()
    set(journey_timeout 900)
    set(journey_jobs 1)
endif()
# ctest starts the costliest tests first, by the times it kept from the runs before. A fresh build has none yet, so it
# starts from the times kept in the tree, and the long journeys begin first rather than hold up the end.
set(test_costs ${CMAKE_BINARY_DIR}/Testing/Temporary/CTestCostData.txt)
if(NOT EXISTS ${test_costs})
    file(STRINGS ${CMAKE_SOURCE_DIR}/tests/durations.txt durations REGEX "^[0-9]")
    list(TRANSFORM durations REPLACE "^([^ ]+) (.+)$" "\\2 1 \\1")
    list(JOIN durations "\n" durations)
    file(WRITE ${test_costs} "${durations}\n---\n")
endif()
# One test for each script. Those in tests/journeys/parts are only included by others.
file(GLOB_RECURSE journeys CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/tests/journeys tests/journeys/*.drive)
list(FILTER journeys EXCLUDE REGEX "^parts/")
foreach(journey IN LISTS journeys)
    string(REGEX REPLACE "\\.drive$" "" name ${journey})
    add_test(NAME journey/${name} COMMAND tarnwick-drive tests/journeys/${journey} --shots ${CMAKE_BINARY_DIR}/shots
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(journey/${name} PROPERTIES TIMEOUT ${journey_timeout} PROCESSORS ${journey_jobs})
endforeach()

# The content check says that a folder is missing, in place of a crash.
add_test(NAME lint/missing-folder COMMAND tarnwick-lint ${CMAKE_BINARY_DIR}/no-such-folder)
set_tests_properties(lint/missing-folder PROPERTIES PASS_REGULAR_EXPRESSION "no content folder")

# Fuzz targets have libFuzzer's entry point. Here each is linked with a small seeded mutator and run as a test.
file(GLOB fuzz_targets CONFIGURE_DEPENDS tests/fuzz/*Fuzz.cpp)
foreach(source IN LISTS fuzz_targets)
    cmake_path(GET source STEM name)
    add_executable(${name} ${source} tests/fuzz/Mutator.cpp)
    target_link_libraries(${name} PRIVATE test-support game)
    tw_configure(${name} FALSE)
    add_test(NAME fuzz/${name} COMMAND ${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
endforeach()

if(TW_BENCH)
    tw_program(tarnwick-bench bench/*.cpp LINKS game test-support PkgConfig::HTTPLIB)
endif()

# The same client in a real window on a virtual display: the driver takes a picture there, and the game itself quits
# cleanly when it is told to close.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN AND TARGET tarnwick)
    add_test(NAME window/drive COMMAND ${XVFB_RUN} -a $<TARGET_FILE:tarnwick-drive> --window
             tests/journeys/parts/window.drive --shots ${CMAKE_BINARY_DIR}/shots WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    add_test(NAME window/game COMMAND ${XVFB_RUN} -a timeout --preserve-status -s TERM 5 $<TARGET_FILE:tarnwick>)
    set_tests_properties(window/drive window/game PROPERTIES TIMEOUT 120 RESOURCE_LOCK display
        ENVIRONMENT "SDL_VIDEODRIVER=x11;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/window-data")
    # The desktop's message bus, which the window system opens, keeps a few blocks to the end of the process.
    set_property(TEST window/game APPEND PROPERTY ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
