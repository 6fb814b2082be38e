# Shared build settings and the small functions every room uses.

# -Wshadow: a name that hides a member or an outer name is easily read as the other.
set(TINTABEL_WARNINGS -Wall -Wextra -Wshadow -Wno-unused-parameter)
if(TINTABEL_WERROR)
  list(APPEND TINTABEL_WARNINGS -Werror)
endif()

if(TINTABEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/cmake/sanitizer-ignorelist.txt)
  endif()
endif()

# The fuzzers see the edges of the code they call only if that code carries
# the coverage instrumentation too: everything is compiled with it, and only
# the harnesses link libFuzzer itself (tintabel_fuzz).
if(TINTABEL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()

add_custom_target(tintabel_fuzz_all)

# Adds a room of the repository if it has a build file yet.
macro(tintabel_add_room dir)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
  endif()
endmacro()

# Adds every sub-folder of the current folder that has a build file, in name
# order, but those named after EXCEPT.
function(tintabel_add_all_subdirs)
  cmake_parse_arguments(S "" "" "EXCEPT" ${ARGN})
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child ${children})
    if(child IN_LIST S_EXCEPT)
      continue()
    endif()
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Project-wide settings for one of our own targets. Nothing is public to every
# target: a library makes its own room visible with tintabel_export_room.
function(tintabel_target target)
  target_compile_options(${target} PRIVATE ${TINTABEL_WARNINGS})
endfunction()

# tintabel_export_room(TARGET LINK DIR)
# Makes "#include "LINK/File.h"" resolve to DIR/File.h for TARGET and whatever links
# it, and for nothing else: the include root is a generated folder of the target's
# own that holds one link named after the room. A file that includes a room its
# target does not link therefore fails to compile.
function(tintabel_export_room target link dir)
  set(root "${CMAKE_BINARY_DIR}/rooms/${target}")
  # The root is made afresh at every configure: a link left from an older
  # build file would let a room it no longer names be included.
  get_property(made GLOBAL PROPERTY TINTABEL_ROOM_ROOTS)
  if(NOT root IN_LIST made)
    file(REMOVE_RECURSE "${root}")
    set_property(GLOBAL APPEND PROPERTY TINTABEL_ROOM_ROOTS "${root}")
  endif()
  get_filename_component(parent "${root}/${link}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${dir}" "${root}/${link}" SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  elseif(type MATCHES "LIBRARY")
    target_include_directories(${target} PUBLIC "${root}")
  else()
    target_include_directories(${target} PRIVATE "${root}")
  endif()
endfunction()

# Tests, fuzz targets and benchmarks share the small fixtures under tests/ and
# the test-support library (#include "support/TempDir.h").
function(tintabel_see_test_fixtures target)
  tintabel_export_room(${target} tests "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${target} PRIVATE tintabel::test_support)
endfunction()

# tintabel_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS slow])
# A GoogleTest executable whose cases CTest runs one by one.
function(tintabel_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  tintabel_target(${name})
  tintabel_see_test_fixtures(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    TINTABEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TINTABEL_OUT_DIR="${TINTABEL_OUT}"
    TINTABEL_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  set(props TIMEOUT 300)
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/tests"
    PROPERTIES ${props})
endfunction()

# tintabel_fuzz(NAME SOURCES x.cpp LIBS lib)
# The target defines LLVMFuzzerTestOneInput. With TINTABEL_FUZZ it is a libFuzzer
# binary; otherwise it replays fuzz/corpus/NAME as a test.
function(tintabel_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  set(exe fuzz_${name})
  if(TINTABEL_FUZZ)
    add_executable(${exe} ${F_SOURCES})
    target_compile_options(${exe} PRIVATE -fsanitize=fuzzer)
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${exe} ${F_SOURCES} "${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp")
  endif()
  tintabel_target(${exe})
  tintabel_see_test_fixtures(${exe})
  target_link_libraries(${exe} PRIVATE ${F_LIBS})
  add_dependencies(tintabel_fuzz_all ${exe})
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
  if(TINTABEL_TESTS)
    if(TINTABEL_FUZZ)
      # libFuzzer runs the seeds once and stops.
      add_test(NAME fuzz_replay.${name} COMMAND ${exe} -runs=0 "${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}")
    else()
      add_test(NAME fuzz_replay.${name} COMMAND ${exe} "${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}")
    endif()
    set_tests_properties(fuzz_replay.${name} PROPERTIES TIMEOUT 300 LABELS fuzz)
  endif()
endfunction()

# tintabel_bench(NAME SOURCES x.cpp LIBS lib)
function(tintabel_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  tintabel_target(${name})
  tintabel_see_test_fixtures(${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  target_compile_definitions(${name} PRIVATE
    TINTABEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TINTABEL_OUT_DIR="${TINTABEL_OUT}")
endfunction()

# tintabel_library(NAME GLOBS "a/*.cpp" ... [LIBS public libs] [ALIAS ns::name]
#                   [ROOM link dir [link dir ...]])
# A static library of every source matching the globs. Files are picked up as they
# are added, so several people can grow one library without editing its build file.
# ROOM pairs name the include roots the library exports (see tintabel_export_room).
function(tintabel_library name)
  cmake_parse_arguments(L "" "ALIAS" "GLOBS;LIBS;EXCLUDE;ROOM" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${L_GLOBS})
  foreach(pattern ${L_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    if(NOT EXISTS "${stub}")
      file(WRITE "${stub}" "// no sources yet\n")
    endif()
    set(sources "${stub}")
  endif()
  add_library(${name} STATIC ${sources})
  tintabel_target(${name})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
  if(L_ALIAS)
    add_library(${L_ALIAS} ALIAS ${name})
  endif()
  while(L_ROOM)
    list(POP_FRONT L_ROOM link dir)
    tintabel_export_room(${name} ${link} "${dir}")
  endwhile()
endfunction()
