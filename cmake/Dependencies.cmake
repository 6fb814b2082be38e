# Every outside library, found once and exposed as an imported target "dep::NAME".
if(EMSCRIPTEN)
  include("${CMAKE_CURRENT_LIST_DIR}/web/Dependencies.cmake")
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash)
pkg_check_modules(IMAGEQUANT REQUIRED IMPORTED_TARGET imagequant)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(RAPIDJSON REQUIRED IMPORTED_TARGET RapidJSON)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(EXIF REQUIRED IMPORTED_TARGET libexif)
pkg_check_modules(V4L2 REQUIRED IMPORTED_TARGET libv4l2)
pkg_check_modules(GIF REQUIRED IMPORTED_TARGET libgif)
pkg_check_modules(ARCHIVE REQUIRED IMPORTED_TARGET libarchive)
pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET expat)

add_library(dep::sdl2 ALIAS PkgConfig::SDL2)
add_library(dep::sdl2_ttf ALIAS PkgConfig::SDL2_TTF)
add_library(dep::fontconfig ALIAS PkgConfig::FONTCONFIG)
add_library(dep::freetype ALIAS PkgConfig::FREETYPE)
add_library(dep::png ALIAS PkgConfig::PNG)
add_library(dep::zlib ALIAS PkgConfig::ZLIB)
add_library(dep::xxhash ALIAS PkgConfig::XXHASH)
add_library(dep::imagequant ALIAS PkgConfig::IMAGEQUANT)
add_library(dep::curl ALIAS PkgConfig::CURL)
add_library(dep::rapidjson ALIAS PkgConfig::RAPIDJSON)
add_library(dep::jpeg ALIAS PkgConfig::JPEG)
add_library(dep::exif ALIAS PkgConfig::EXIF)
add_library(dep::v4l2 ALIAS PkgConfig::V4L2)
add_library(dep::gif ALIAS PkgConfig::GIF)
add_library(dep::archive ALIAS PkgConfig::ARCHIVE)
add_library(dep::expat ALIAS PkgConfig::EXPAT)

# lodepng ships a header and a shared library without a pkg-config file.
find_path(LODEPNG_INCLUDE_DIR lodepng.h REQUIRED)
find_library(LODEPNG_LIBRARY lodepng REQUIRED)
add_library(dep_lodepng INTERFACE)
target_include_directories(dep_lodepng SYSTEM INTERFACE "${LODEPNG_INCLUDE_DIR}")
target_link_libraries(dep_lodepng INTERFACE "${LODEPNG_LIBRARY}")
add_library(dep::lodepng ALIAS dep_lodepng)

# libimagequant runs its loops on GCC's OpenMP runtime; the photo generator
# sets that runtime's thread count itself, whichever compiler builds the game.
find_library(GOMP_LIBRARY NAMES gomp libgomp.so.1 REQUIRED)
add_library(dep_gomp INTERFACE)
target_link_libraries(dep_gomp INTERFACE "${GOMP_LIBRARY}")
add_library(dep::gomp ALIAS dep_gomp)

# Debian builds cpp-httplib as a library whose header expects the matching
# compile definitions (TLS, zlib, brotli), so take both from its pkg-config file.
pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(dep_httplib INTERFACE)
target_link_libraries(dep_httplib INTERFACE PkgConfig::CPP_HTTPLIB Threads::Threads)
add_library(dep::httplib ALIAS dep_httplib)

# The benchmarks' rigs are the tests' own, GoogleTest's assertions included.
if(TINTABEL_TESTS OR TINTABEL_BENCH)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(TINTABEL_BENCH)
  find_package(benchmark REQUIRED)
endif()

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
