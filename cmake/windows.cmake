# Dependencies of the Windows cross build.  tools/windows.sh cross-builds
# {fmt} and libzip from Debian's source packages into a prefix that it
# passes as CMAKE_FIND_ROOT_PATH; zlib is Debian's libz-mingw-w64-dev.
find_package(fmt 9 REQUIRED)

# libzip's package names zlib without finding it, so zlib comes first: the
# static libz.a, not the zlib1.dll import library.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
find_package(libzip CONFIG REQUIRED)
set(ZOR_LIBZIP libzip::zip)

# ShellExecute and COM (printing), the registry (serial port list).
set(ZOR_LIBRERIE_SISTEMA shell32 ole32 advapi32)
