# Compile options shared by every target of ours: warnings are errors. In the sanitizer build
# the game's code runs under AddressSanitizer and UndefinedBehaviorSanitizer; a test program's
# own files (`checks` = address) only under AddressSanitizer: UBSan's checks nearly double the
# compile time of a test file, and CI must build on two cores too.
function(thief_target_options target)
  set(checks address,undefined)
  if(ARGC GREATER 1)
    set(checks ${ARGV1})
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
  if(THIEF_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=${checks} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  thief_precompiled_headers(${target} ${PROJECT_SOURCE_DIR}/cmake/pch/common.h)
endfunction()

# With THIEF_PCH the common headers are parsed once per target: a target of a few files would
# spend more on its header than it saves.
function(thief_precompiled_headers target header)
  get_target_property(sources ${target} SOURCES)
  list(LENGTH sources count)
  if(THIEF_PCH AND count GREATER_EQUAL 4)
    target_precompile_headers(${target} PRIVATE ${header})
  endif()
endfunction()

# A test program: one per subsystem, registered with CTest under a label.
function(thief_test name label)
  add_executable(${name} ${ARGN})
  thief_target_options(${name} address)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  thief_precompiled_headers(${name} ${PROJECT_SOURCE_DIR}/cmake/pch/test.h)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE THIEF_ASSETS_DIR="${THIEF_ASSETS_DIR}"
                                             THIEF_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # Drawing tests run Mesa's software rasterizer on one thread, and without LeakSanitizer:
  # its tracer crashes now and then against the GL driver's threads at exit.
  set(test_environment "")
  if(label STREQUAL "screenshot")
    set(test_environment ENVIRONMENT LP_NUM_THREADS=0
                         ENVIRONMENT_MODIFICATION ASAN_OPTIONS=set:detect_leaks=0)
  endif()
  if(THIEF_TEST_SHARDS GREATER 0)
    # A few processes per program, each running its share of the test cases (GoogleTest's
    # sharding): under the sanitizers, starting a process costs more than most test cases.
    foreach(index RANGE 1 ${THIEF_TEST_SHARDS})
      math(EXPR shard "${index} - 1")
      set(test ${name}.shard${index}of${THIEF_TEST_SHARDS})
      add_test(NAME ${test} COMMAND ${name})
      set_tests_properties(${test} PROPERTIES LABELS ${label} ${test_environment})
      set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT GTEST_TOTAL_SHARDS=${THIEF_TEST_SHARDS}
                                                           GTEST_SHARD_INDEX=${shard})
    endforeach()
    return()
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${label}
                       ${test_environment} DISCOVERY_TIMEOUT 60)
endfunction()

function(thief_bench name)
  add_executable(${name} ${ARGN})
  thief_target_options(${name})
  target_link_libraries(${name} PRIVATE benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE THIEF_ASSETS_DIR="${THIEF_ASSETS_DIR}")
endfunction()
