# Finishes PLAY, the page's folder. The code, the pack and the CJK faces are
# copied under names carrying their content's hash (tintabel.0123abcd4567ef89.wasm),
# which servers may let browsers keep for a year; index.html (never kept) is
# made from TEMPLATE_DIR/index.html.in and names them (and holds the logo,
# LOGO_PNG of LOGO_WIDTH × LOGO_HEIGHT points), and sw.js from sw.js.in
# keeps them, with a version made of the hashes of everything it keeps, so any
# change is a new worker. Then a gzip copy of each file a server may send
# compressed.
set(hashed "${PLAY}/tintabel.js" "${PLAY}/tintabel.wasm" "${PLAY}/tintabel.data")
file(GLOB cjk "${PLAY}/fonts/cjk-??.otf")
list(APPEND hashed ${cjk})
# Copies of an earlier build, under their own hashes, go first.
file(GLOB stale "${PLAY}/tintabel.*.js" "${PLAY}/tintabel.*.wasm" "${PLAY}/tintabel.*.data"
     "${PLAY}/fonts/cjk-??.*.otf" "${PLAY}/*.gz" "${PLAY}/fonts/*.gz")
if(stale)
  file(REMOVE ${stale})
endif()
set(names "")
set(kept "")
foreach(f ${hashed})
  file(SHA256 "${f}" h)
  string(SUBSTRING "${h}" 0 16 h)
  get_filename_component(dir "${f}" DIRECTORY)
  get_filename_component(stem "${f}" NAME_WLE)
  get_filename_component(ext "${f}" LAST_EXT)
  file(RELATIVE_PATH from "${PLAY}" "${f}")
  file(RELATIVE_PATH to "${PLAY}" "${dir}/${stem}.${h}${ext}")
  file(COPY_FILE "${f}" "${PLAY}/${to}")
  string(APPEND names "\"${from}\": \"${to}\", ")
  if(NOT from MATCHES "^fonts/")
    # A CJK face is kept once the page fetched it, not before.
    string(APPEND kept "\"${to}\", ")
  endif()
  if(from STREQUAL "tintabel.js")
    set(TINTABEL_SCRIPT "${to}")
  endif()
endforeach()
string(REGEX REPLACE ", $" "" names "${names}")
string(REGEX REPLACE ", $" "" TINTABEL_KEPT "${kept}")
set(TINTABEL_FILE_NAMES "{${names}}")
# The loading view's logo is in the page itself, so its first paint has it.
execute_process(COMMAND base64 -w 0 "${LOGO_PNG}" OUTPUT_VARIABLE logo RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "base64 of ${LOGO_PNG} failed")
endif()
set(TINTABEL_LOGO "data:image/png;base64,${logo}")
set(TINTABEL_LOGO_WIDTH "${LOGO_WIDTH}")
set(TINTABEL_LOGO_HEIGHT "${LOGO_HEIGHT}")
configure_file("${TEMPLATE_DIR}/index.html.in" "${PLAY}/index.html" @ONLY)

file(GLOB versioned "${PLAY}/*.html" "${PLAY}/web.js" "${PLAY}/*.webmanifest" "${PLAY}/*.png")
list(SORT versioned)
set(all "${TINTABEL_KEPT}")
foreach(f ${versioned})
  file(SHA256 "${f}" h)
  string(APPEND all "${h}")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING "${version}" 0 16 TINTABEL_WEB_VERSION)
configure_file("${TEMPLATE_DIR}/sw.js.in" "${PLAY}/sw.js" @ONLY)

file(GLOB compressible "${PLAY}/*.html" "${PLAY}/*.js" "${PLAY}/*.wasm" "${PLAY}/*.data" "${PLAY}/*.webmanifest")
foreach(f ${compressible})
  get_filename_component(dir "${f}" DIRECTORY)
  get_filename_component(name "${f}" NAME)
  # Relative to the folder, so the raw stream carries the name only.
  execute_process(COMMAND gzip -9 -n -k -f "${name}" WORKING_DIRECTORY "${dir}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip of ${f} failed")
  endif()
endforeach()
