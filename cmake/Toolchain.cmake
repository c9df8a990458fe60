set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

option(TW_SANITIZE "Build under AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TW_BENCH "Build the benchmarks" OFF)
# The logic and the tests are most of the build time. At -Og they compile in about the time that -O0 takes (3 % more),
# the debugger still stops at every line and call and shows every frame, and the small accessors that the game calls
# millions of times a battle (handles, shared pointers, states) are folded in, so the journeys take little more than
# half as long. -O1 costs a tenth more to compile and moves code past the lines that a debugger steps through.
set(TW_LOGIC_OPTIMISATION -Og CACHE STRING "Optimisation of game logic and tests")
set(TW_ENGINE_OPTIMISATION -O1 CACHE STRING "Optimisation of the layers that run every frame")
set(TW_UNITY_BATCH 16 CACHE STRING "Sources compiled together as one file in the libraries and programs; 1 for each alone")

# Game rules depend on each float operation rounding by itself and on integers wrapping.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off -fwrapv -g1)
add_compile_definitions(_GLIBCXX_ASSERTIONS GLM_FORCE_CTOR_INIT)
# Every program holds the whole game, so its debug sections are compressed on disk.
add_link_options(-Wl,--as-needed -gz)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 raises these falsely inside the standard library once it optimises.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
        -Wno-stringop-overread)
    # The compiler collects its garbage once its heap has passed a floor, at most 128 MiB, and then each time the heap
    # has doubled. Most sources here pass 300 MiB, and the heavier ones spend a tenth to a fifth of their time on it; a
    # floor of 1 GiB spares most of that for a tenth more memory at the peak. What is compiled stays the same.
    set(TW_COMPILER_HEAP --param=ggc-min-expand=100 --param=ggc-min-heapsize=1048576)
endif()

if(TW_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    # The undefined-behaviour checks keep a source location for each check site; as a position-independent program
    # each of those millions of pointers would also carry a load-time relocation, a third of every program's size.
    add_link_options(-fsanitize=address,undefined -no-pie)
    # Each program carries the runtime's defaults that the checks here need; the environment's ASAN_OPTIONS still adds
    # to them. The runtime's watch on the blocks of thread-local data that a loaded library (the software GL) takes from
    # the heap guesses a block's bounds from its place in a page, and reads a heap block's own header as bounds when
    # the block starts 16 bytes into one: the leak check at the program's end then scans from a small address and
    # falls over, in whichever program's heap lies that way. Without the watch those blocks, which the loader takes,
    # count as reachable and are scanned whole all the same.
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/sanitizer-defaults.cpp CONTENT
        [[extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }]])
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Thin archives only list their objects, so one changed file does not copy a whole layer.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# Paths are made relative to the tree, so that separate work trees share one cache. The compiler's heap settings leave
# the output as it is, so they stay out of what names a cached result.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_IGNOREOPTIONS=--param=ggc-min-* ${CCACHE})
endif()
