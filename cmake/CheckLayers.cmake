# Checks that every layer includes only what it may: the dependencies point
# one way, app -> ui -> platform and ui/app -> core, with base under core and
# platform; nothing in platform/ reaches core/ or resources/; and each port's
# toolkit or system is known only in that port's folder, platform/<port>/,
# which nothing outside it includes and which includes no other port. Run with
#   cmake -DROOT=<source folder> -P CheckLayers.cmake
# by every build; a file that breaks a rule fails the build, naming the line.

# layer: folders of the project it may include from
set(allowed_base base)
set(allowed_core base core)
set(allowed_platform base platform)
set(allowed_resources resources)
set(allowed_ui base core platform resources ui)
set(allowed_app app base core platform resources ui)

# port: the headers of its toolkit or system, which only platform/<port>/ may
# include (a regular expression for the name between < and >).
set(ports qt win32 web)
set(port_headers_qt "Q[A-Za-z]*|xcb/[a-z_]+\\.h")
set(port_headers_win32 "(windows|windowsx|commctrl|shellapi|imm|oleacc|objbase|usp10)\\.h")
set(port_headers_web "emscripten(/[a-z_]+)?\\.h")

set(violations "")
foreach(layer base core platform resources ui app)
  file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp" "${ROOT}/${layer}/*.c")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    file(RELATIVE_PATH name "${ROOT}" "${source}")
    foreach(line ${includes})
      if(line MATCHES "#[ \t]*include[ \t]*\"([a-z0-9_]+)/")
        list(FIND allowed_${layer} "${CMAKE_MATCH_1}" found)
        if(found EQUAL -1)
          string(APPEND violations "  ${name}: ${line} (${layer}/ may not include ${CMAKE_MATCH_1}/)\n")
        endif()
      endif()
      foreach(port ${ports})
        # Only a port's own folder speaks to its toolkit or system...
        if(line MATCHES "#[ \t]*include[ \t]*<(${port_headers_${port}})>" AND NOT name MATCHES "^platform/${port}/")
          string(APPEND violations "  ${name}: ${line} (only platform/${port}/ may use it)\n")
        endif()
        # ... and only that folder knows the port's own files: the shared
        # layer reaches a port through the declarations it marks "port".
        if(line MATCHES "#[ \t]*include[ \t]*\"platform/${port}/" AND NOT name MATCHES "^platform/${port}/")
          string(APPEND violations "  ${name}: ${line} (only platform/${port}/ may include it)\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes across the layers' rules:\n${violations}")
endif()
