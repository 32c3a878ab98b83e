# Assembles the static site from the page's files, the program's module and
# its pictures:
#   cmake -DSITE=<site sources> -DMODULE=<folder of kotorina.js/.wasm>
#         -DRESOURCES=<resources/> -DOUTPUT=<site folder> -P MakeSite.cmake
# The service worker's cache is named by a hash of everything it serves, so
# that a browser that has the old site takes the new one whole.
file(MAKE_DIRECTORY "${OUTPUT}/icons")
set(pages index.html Kotorina.html start.js kotorina.css manifest.webmanifest)
set(hashed "")
foreach(name ${pages})
  configure_file("${SITE}/${name}" "${OUTPUT}/${name}" COPYONLY)
  list(APPEND hashed "${OUTPUT}/${name}")
endforeach()
foreach(name kotorina.js kotorina.wasm)
  configure_file("${MODULE}/${name}" "${OUTPUT}/${name}" COPYONLY)
  list(APPEND hashed "${OUTPUT}/${name}")
endforeach()
# The tab's icon is MAINICON itself; the manifest's are its renderings.
configure_file("${RESOURCES}/mainicon.ico" "${OUTPUT}/favicon.ico" COPYONLY)
foreach(size 16 32 48 64 128 256)
  configure_file("${RESOURCES}/kotorina-${size}.png" "${OUTPUT}/icons/kotorina-${size}.png" COPYONLY)
  list(APPEND hashed "${OUTPUT}/icons/kotorina-${size}.png")
endforeach()
set(contents "")
foreach(file ${hashed})
  file(SHA256 "${file}" digest)
  string(APPEND contents "${digest}")
endforeach()
string(SHA256 KOTORINA_SITE_VERSION "${contents}")
string(SUBSTRING "${KOTORINA_SITE_VERSION}" 0 16 KOTORINA_SITE_VERSION)
configure_file("${SITE}/service-worker.js" "${OUTPUT}/service-worker.js" @ONLY)
