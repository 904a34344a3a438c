# Shared compile settings and helpers for the project's targets.

add_library(orvik_warnings INTERFACE)
target_compile_options(orvik_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
if(ORVIK_WERROR)
  target_compile_options(orvik_warnings INTERFACE -Werror)
endif()

if(ORVIK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# orvik_add_library(NAME DIRS dir... [DEPS lib...] [PRIVATE_DEPS lib...])
# A static library of every .cpp below the folders (recursively). Each folder
# is owned by one library, so adding a file never means editing a list.
function(orvik_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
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

# orvik_add_test_suite(NAME DIR [lib...])
# One GoogleTest executable from every .cpp below DIR, registered with CTest.
function(orvik_add_test_suite name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE orvik_warnings GTest::gtest_main GTest::gmock ${ARGN})
  target_compile_definitions(${name} PRIVATE
    ORVIK_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    ORVIK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
