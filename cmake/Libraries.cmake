find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(pugixml REQUIRED)
find_package(GTest REQUIRED)
# The local server's HTTP layer: Beast over Asio, both of them headers only.
find_package(Boost 1.74 REQUIRED CONFIG)
find_program(PYTHON python3 REQUIRED)

foreach(library IN ITEMS
        CURL=libcurl DBUS=dbus-1 FREETYPE=freetype2 GLES=glesv2 HTTPLIB=cpp-httplib ICU=icu-i18n IMGUI=imgui NETTLE=nettle
        OPENAL=openal
        RSVG=librsvg-2.0 SDL=sdl2 SQLITE=sqlite3 STB=stb ZIP=libzip ZLIB=zlib)
    string(REPLACE "=" ";" library ${library})
    list(GET library 0 name)
    list(GET library 1 package)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET ${package})
endforeach()

# SDL asks for a macro that threads define anyway, and that would set its users apart from the precompiled header.
set_property(TARGET PkgConfig::SDL PROPERTY INTERFACE_COMPILE_OPTIONS "")
set_property(TARGET PkgConfig::RSVG PROPERTY INTERFACE_COMPILE_OPTIONS "")
