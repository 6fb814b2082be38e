# The web platform: Debian's emscripten, and the libraries scripts/web-deps
# built for it. Use: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/web/Toolchain.cmake
#                          -DTINTABEL_WEB_DEPS=<the web-deps prefix>
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(TINTABEL_WEB_DEPS "$ENV{TINTABEL_WEB_DEPS}" CACHE PATH "Prefix of the libraries built for the web")
if(TINTABEL_WEB_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH "${TINTABEL_WEB_DEPS}")
  list(APPEND CMAKE_PREFIX_PATH "${TINTABEL_WEB_DEPS}")
  # pkg-config must see these libraries only, never the desktop's.
  set(ENV{PKG_CONFIG_LIBDIR} "${TINTABEL_WEB_DEPS}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
endif()

# The layout reader stops at a fault with an exception it catches itself.
# WebAssembly's own exception handling: with the JavaScript-based kind every
# call that may throw goes out through JavaScript and back.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions")
# A build folder configured with the former kind moves over: the two kinds
# cannot be mixed in one program.
foreach(flags CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS)
  if("${${flags}}" STREQUAL "-fexceptions")
    set(${flags} "-fwasm-exceptions" CACHE STRING "" FORCE)
  endif()
endforeach()
