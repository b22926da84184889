# One static library per runtime module or game subsystem, so each builds and tests on its own.
#
#   lanefire_module(NAME platform_core DIR platform/core DEPS ... [TESTS tests/platform/core])
#
# Sources are every .cpp under DIR; tests are every *_test.cpp under the TESTS folder, built into
# one executable test_<NAME> and registered with CTest.

add_library(lanefire_warnings INTERFACE)
target_compile_options(lanefire_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(LANEFIRE_WERROR)
  target_compile_options(lanefire_warnings INTERFACE -Werror)
endif()
if(LANEFIRE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(LANEFIRE_INVARIANTS)
  add_compile_definitions(LANEFIRE_INVARIANTS=1)
endif()

# Replaces the global operator new with a counting one; linked into every test and benchmark, and
# into the game when it checks its invariants.
if(LANEFIRE_BUILD_TESTS OR LANEFIRE_BUILD_BENCH OR LANEFIRE_INVARIANTS)
  add_library(lanefire_allocation_counter OBJECT ${LANEFIRE_SOURCE_DIR}/tests/support/allocation_counter.cpp)
  target_include_directories(lanefire_allocation_counter PUBLIC ${LANEFIRE_SOURCE_DIR})
  target_link_libraries(lanefire_allocation_counter PRIVATE lanefire_warnings)
endif()

function(lanefire_module)
  cmake_parse_arguments(M "" "NAME;DIR;TESTS" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${LANEFIRE_SOURCE_DIR}/${M_DIR}/*.cpp)
  if(srcs)
    add_library(${M_NAME} STATIC ${srcs})
    set(vis PUBLIC)
    target_link_libraries(${M_NAME} PRIVATE lanefire_warnings)
  else()
    add_library(${M_NAME} INTERFACE)  # headers only, so far
    set(vis INTERFACE)
  endif()
  target_include_directories(${M_NAME} ${vis} ${LANEFIRE_SOURCE_DIR})
  target_link_libraries(${M_NAME} ${vis} ${M_DEPS})
  target_compile_definitions(${M_NAME} ${vis}
    LANEFIRE_ASSET_DIR="${LANEFIRE_SOURCE_DIR}/assets"
    LANEFIRE_VERSION="${PROJECT_VERSION}")
  if(LANEFIRE_BUILD_TESTS AND M_TESTS AND EXISTS ${LANEFIRE_SOURCE_DIR}/${M_TESTS})
    file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS ${LANEFIRE_SOURCE_DIR}/${M_TESTS}/*_test.cpp)
    file(GLOB_RECURSE tsupport CONFIGURE_DEPENDS ${LANEFIRE_SOURCE_DIR}/${M_TESTS}/*_support.cpp)
    if(tsrcs)
      add_executable(test_${M_NAME} ${tsrcs} ${tsupport})
      target_link_libraries(test_${M_NAME} PRIVATE ${M_NAME} ${M_TEST_DEPS} GTest::gtest_main GTest::gmock lanefire_warnings
        lanefire_allocation_counter)
      target_compile_definitions(test_${M_NAME} PRIVATE LANEFIRE_TEST_DATA_DIR="${LANEFIRE_SOURCE_DIR}/tests/data")
      gtest_discover_tests(test_${M_NAME} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
    endif()
  endif()
endfunction()
