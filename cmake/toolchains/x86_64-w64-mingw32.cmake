# Cross-builds for 64-bit Windows with Debian's mingw-w64 g++ (the posix
# threading flavour, which std::thread and std::mutex need). The executables
# carry their C and C++ runtime inside, so they need only the DLLs that come
# with Windows. Test programs run under wine through tests/lib/wine-run.
#
#   cmake -S . -B build-windows \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake
#
# Libraries built for this target (libjpeg-turbo) are found through
# CMAKE_FIND_ROOT_PATH, which scripts/build-windows sets to their prefix.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KOTORINA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KOTORINA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KOTORINA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KOTORINA_MINGW_TRIPLET}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

# Headers and libraries come from the target's sysroot and from the prefixes
# added to CMAKE_FIND_ROOT_PATH, never from the build machine; its programs
# (cmake, nasm) are the build machine's.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KOTORINA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything linked statically: the C and C++ runtimes and winpthread (which
# the posix g++ would otherwise take from libwinpthread-1.dll). Windows' own
# DLLs stay dynamic, through their import libraries.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# CTest and gtest_discover_tests run the .exe files under wine, in a prefix
# of this build folder's own.
get_filename_component(KOTORINA_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
set(KOTORINA_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
set(CMAKE_CROSSCOMPILING_EMULATOR "${KOTORINA_SOURCE_ROOT}/tests/lib/wine-run;${KOTORINA_WINE_PREFIX}")
