# Cross toolchain for the Windows build: Debian's MinGW-w64, tests run under
# wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZOR_MINGW x86_64-w64-mingw32)

# The -posix thread model: GoogleTest needs std::mutex and
# std::condition_variable, which gcc 12's -win32 variant (Debian's default
# alternative) lacks.
set(CMAKE_C_COMPILER ${ZOR_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZOR_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZOR_MINGW}-windres)

# APPEND, so that a prefix of a cross-built library given on the command
# line still counts.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ZOR_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: no libstdc++, libgcc, winpthread or zlib DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests (add_test with a target as command) run the .exe through wine.
find_program(WINE_EXECUTABLE NAMES wine)
if(WINE_EXECUTABLE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_EXECUTABLE})
endif()
