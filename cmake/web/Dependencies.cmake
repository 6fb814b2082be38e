# The web build's outside libraries, the same "dep::NAME" targets as the
# desktop's, each a static archive that scripts/web-deps built from Debian's
# source package. No curl (the browser fetches), no fontconfig (the fonts ship
# with the page), no camera device library, no test frameworks.
if(NOT TINTABEL_WEB_DEPS OR NOT EXISTS "${TINTABEL_WEB_DEPS}/lib/pkgconfig")
  message(FATAL_ERROR "TINTABEL_WEB_DEPS must name the prefix scripts/web-deps built")
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

function(tintabel_web_dep name module)
  pkg_check_modules(WEB_${name} REQUIRED IMPORTED_TARGET ${module})
  add_library(dep::${name} ALIAS PkgConfig::WEB_${name})
endfunction()

tintabel_web_dep(zlib zlib)
tintabel_web_dep(png libpng)
tintabel_web_dep(freetype freetype2)
tintabel_web_dep(harfbuzz harfbuzz)
tintabel_web_dep(sdl2 sdl2)
tintabel_web_dep(sdl2_ttf SDL2_ttf)
tintabel_web_dep(xxhash libxxhash)
tintabel_web_dep(imagequant imagequant)
tintabel_web_dep(rapidjson RapidJSON)
tintabel_web_dep(jpeg libjpeg)
tintabel_web_dep(exif libexif)
tintabel_web_dep(gif libgif)
tintabel_web_dep(archive libarchive)

# Static archives name their own dependencies only in their pkg-config files'
# private fields; the link needs them all.
target_link_libraries(PkgConfig::WEB_png INTERFACE PkgConfig::WEB_zlib)
target_link_libraries(PkgConfig::WEB_freetype INTERFACE PkgConfig::WEB_zlib)
target_link_libraries(PkgConfig::WEB_harfbuzz INTERFACE PkgConfig::WEB_freetype)
target_link_libraries(PkgConfig::WEB_sdl2_ttf INTERFACE PkgConfig::WEB_harfbuzz PkgConfig::WEB_freetype
                      PkgConfig::WEB_sdl2)
target_link_libraries(PkgConfig::WEB_archive INTERFACE PkgConfig::WEB_zlib)

add_library(dep_lodepng INTERFACE)
target_include_directories(dep_lodepng SYSTEM INTERFACE "${TINTABEL_WEB_DEPS}/include")
target_link_libraries(dep_lodepng INTERFACE "${TINTABEL_WEB_DEPS}/lib/liblodepng.a")
add_library(dep::lodepng ALIAS dep_lodepng)

add_library(dep_gomp STATIC "${CMAKE_CURRENT_LIST_DIR}/omp_stub.c")
add_library(dep::gomp ALIAS dep_gomp)

# The benchmark programs' frameworks, which scripts/web-deps builds when asked
# (WEB_DEPS_BENCH=1).
if(TINTABEL_BENCH)
  find_package(benchmark REQUIRED CONFIG)
  find_package(GTest REQUIRED CONFIG)
endif()

# Stand-ins for what the browser does itself, so the rooms keep one link line.
add_library(dep_none INTERFACE)
foreach(absent curl fontconfig v4l2)
  add_library(dep::${absent} ALIAS dep_none)
endforeach()
