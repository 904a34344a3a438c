# Shared compile settings and helpers for the project's targets.

add_library(orvik_warnings INTERFACE)
target_compile_options(orvik_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
if(ORVIK_WERROR)
  target_compile_options(orvik_warnings INTERFACE -Werror)
endif()

if(ORVIK_SANITIZE)
  # float-cast-overflow is not part of "undefined" in GCC: a NaN or
  # out-of-range float converted to an integer is caught too.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# orvik_drop_sources_under(VAR dir...)
# Removes from the list VAR every file below one of the folders.
function(orvik_drop_sources_under var)
  set(kept)
  foreach(source IN LISTS ${var})
    set(keep TRUE)
    foreach(dir IN LISTS ARGN)
      string(FIND "${source}" "${dir}/" at)
      if(at EQUAL 0)
        set(keep FALSE)
      endif()
    endforeach()
    if(keep)
      list(APPEND kept "${source}")
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

# orvik_add_library(NAME DIRS dir... [EXCLUDE dir...] [DEPS lib...] [PRIVATE_DEPS lib...])
# A static library of every .cpp below the folders (recursively). Each folder
# is owned by one library, so adding a file never means editing a list; a
# folder below DIRS that another library owns is named in EXCLUDE.
function(orvik_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  orvik_drop_sources_under(sources ${ARG_EXCLUDE})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PRIVATE orvik_warnings ${ARG_PRIVATE_DEPS} PUBLIC ${ARG_DEPS})
  else()
    # A folder that holds only headers so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# orvik_add_test_suite(NAME DIR [lib...] [EXCLUDE dir...])
# One GoogleTest executable from every .cpp below DIR, registered with CTest;
# the folders after EXCLUDE hold suites of their own.
function(orvik_add_test_suite name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  orvik_drop_sources_under(sources ${ARG_EXCLUDE})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE orvik_warnings GTest::gtest_main GTest::gmock ${ARG_UNPARSED_ARGUMENTS})
  target_compile_definitions(${name} PRIVATE
    ORVIK_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    ORVIK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
