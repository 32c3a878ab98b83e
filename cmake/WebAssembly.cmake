# What the web build (emscripten) needs for every target: the parts of C++20
# its C++ library lacks (platform/web/libcxx_gaps.h, included ahead of every
# source file), and C++ exceptions, which emscripten leaves off by default.
# Exceptions are emscripten's JavaScript-based ones: they work together with
# Asyncify, which the program's modal boxes rely on (platform/web/). The
# floating-point flags stay those of the core's CMakeLists.txt: nothing here
# may ever add -ffast-math.
include_guard(GLOBAL)

add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/platform/web/libcxx_gaps.h" -fexceptions)
add_link_options(-fexceptions)
