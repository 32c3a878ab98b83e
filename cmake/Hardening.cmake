# The distribution's hardening, the flags that
#   DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS/CXXFLAGS/LDFLAGS
# gives on Debian 12, for every target defined after this file is included:
# the program links the static libraries of every layer, and the tests and
# benchmarks exercise the same code the package ships.
#
#   fortify          -D_FORTIFY_SOURCE=2: checked string and memory functions
#                    (needs the optimiser, so not in a Debug build)
#   stack protector  -fstack-protector-strong
#   format           -Wformat -Werror=format-security
#   RELRO, BIND_NOW  -z relro -z now: relocations resolved at start, then read-only
#   PIE              through CMake's POSITION_INDEPENDENT_CODE, checked below
#
# The floating-point flags stay those of the core's CMakeLists.txt; nothing
# here touches them, and nothing here may ever add -ffast-math.
#
# Not under the sanitizers: AddressSanitizer checks every access itself, and
# fortify's checked copies would hide some of them from it. Not for Windows
# either: these are the Debian package's, and the PE linker has its own. Nor
# for WebAssembly, whose memory has no pages to protect nor stack to smash
# into code.
include_guard(GLOBAL)

option(KOTORINA_HARDENING "Build with the distribution's hardening flags" ON)

if(KOTORINA_HARDENING AND NOT KOTORINA_SANITIZE AND NOT WIN32 AND NOT EMSCRIPTEN AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  include(CheckPIESupported)
  check_pie_supported(OUTPUT_VARIABLE pie_output LANGUAGES C CXX)
  if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
    message(WARNING "The linker cannot make position-independent executables:\n${pie_output}")
  endif()
  # Executables become PIE (-fPIE, -pie), libraries position-independent.
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)

  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)
  # A build environment may have defined it already (a CPPFLAGS of its own):
  # one definition, ours.
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
