# Checks that every layer includes only what it may: the dependencies point
# one way, app -> ui -> platform and ui/app -> core, with base under core and
# platform; the platform's public headers, ui/ and app/ know no Qt; and
# nothing in platform/ reaches core/ or resources/. Run with
#   cmake -DROOT=<source folder> -P CheckLayers.cmake
# by every build; a file that breaks a rule fails the build, naming the line.

# layer: folders of the project it may include from
set(allowed_base base)
set(allowed_core base core)
set(allowed_platform base platform)
set(allowed_resources resources)
set(allowed_ui base core platform resources ui)
set(allowed_app app base core platform resources ui)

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
      # Only a port's own folder speaks to its toolkit or system.
      if(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*|xcb/[a-z_]+\\.h)>" AND NOT name MATCHES "^platform/qt/")
        string(APPEND violations "  ${name}: ${line} (only platform/qt/ may use Qt)\n")
      endif()
      if(line MATCHES "#[ \t]*include[ \t]*<(windows|windowsx|commctrl|shellapi)\\.h>" AND NOT name MATCHES "^platform/win32/")
        string(APPEND violations "  ${name}: ${line} (only platform/win32/ may use Win32)\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes across the layers' rules:\n${violations}")
endif()
