# Finishes PLAY, the page's folder: sw.js from TEMPLATE with a version made of
# the hashes of the files the worker keeps, then a gzip copy of each file a
# server may send compressed.
file(GLOB kept "${PLAY}/*.html" "${PLAY}/*.js" "${PLAY}/*.wasm" "${PLAY}/*.data" "${PLAY}/*.webmanifest"
     "${PLAY}/*.png")
list(FILTER kept EXCLUDE REGEX "/sw\\.js$")
list(SORT kept)
set(all "")
foreach(f ${kept})
  file(SHA256 "${f}" h)
  string(APPEND all "${h}")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING "${version}" 0 16 TINTABEL_WEB_VERSION)
configure_file("${TEMPLATE}" "${PLAY}/sw.js" @ONLY)

file(GLOB compressible "${PLAY}/*.html" "${PLAY}/*.js" "${PLAY}/*.wasm" "${PLAY}/*.data" "${PLAY}/*.webmanifest")
foreach(f ${compressible})
  get_filename_component(dir "${f}" DIRECTORY)
  get_filename_component(name "${f}" NAME)
  file(REMOVE "${f}.gz")
  # Relative to the folder, so the raw stream carries the name only.
  execute_process(COMMAND gzip -9 -n -k -f "${name}" WORKING_DIRECTORY "${dir}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip of ${f} failed")
  endif()
endforeach()
