# The sources of a folder, its subfolders included, less those of the
# subfolders named after EXCLUDE (each a library or test program of its own).
function(tovrin_folder_sources out folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  foreach(sub IN LISTS arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${sub}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
  set(${out}_ARGS ${arg_UNPARSED_ARGUMENTS} PARENT_SCOPE)
endfunction()

# tovrin_library(<target> <folder> <dependencies...> [EXCLUDE <subfolders...>])
function(tovrin_library target folder)
  tovrin_folder_sources(sources ${folder} ${ARGN})
  list(FILTER sources EXCLUDE REGEX "/src/main\\.cpp$")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${sources_ARGS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${sources_ARGS})
  endif()
endfunction()

# tovrin_tests(<target> <folder> <libraries...> [SHARDS <n>] [EXCLUDE <subfolders...>]):
# one test program per tests/ folder. CTest runs it as <n> shards (GoogleTest's
# sharding), each a process running its share of the tests: a process per
# test would start Qt and the fixtures' files 1,500 times.
function(tovrin_tests target folder)
  cmake_parse_arguments(PARSE_ARGV 2 opt "" "SHARDS" "")
  tovrin_folder_sources(sources ${folder} ${opt_UNPARSED_ARGUMENTS})
  if(NOT sources)
    return()
  endif()
  if(NOT opt_SHARDS)
    set(opt_SHARDS 1)
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE tovrin_testsupport ${sources_ARGS} GTest::gtest GTest::gmock Qt6::Test)
  # Texts in failure messages print as text. The tests' own code is not
  # optimised: the code under test is, in its libraries, and optimising the
  # test macros' expansions would take most of the build's time.
  target_compile_options(${target} PRIVATE "SHELL:-include ${CMAKE_SOURCE_DIR}/tests/common/QtPrinters.h" -O0)
  math(EXPR last "${opt_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${target}.${shard} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${target}.${shard} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${opt_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
