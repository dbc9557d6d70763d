# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the "posix"
# thread model, which std::thread and GoogleTest need). Programs are linked
# statically, so Wine runs them without the compiler's DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QEN_MINGW_TRIPLET x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${QEN_MINGW_TRIPLET}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${QEN_MINGW_TRIPLET}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${QEN_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QEN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# GCC's interprocedural register allocation lets a caller keep values in
# registers that its callee, as compiled in the same object, leaves alone. An
# inline function is compiled into many objects, though, and the linker keeps
# one copy of it for the whole program, maybe one that uses those registers:
# Qt's random numbers, kept across a call to the C++ library's Mersenne
# twister, met our own copy of the twister that way and wrote to a wild
# address. Off for everything built with this file, Qt included.
set(CMAKE_C_FLAGS_INIT "-fno-ipa-ra")
set(CMAKE_CXX_FLAGS_INIT "-fno-ipa-ra")
