# The fuzz targets of tests/fuzz, one program per tests/fuzz/fuzz_NAME.cpp. With QX_FUZZ (a
# clang build) each is linked with the fuzzing engine as build/fuzz/fuzz_NAME; in every other
# build each is linked with the replay driver as build/fuzz/replay_NAME, and replaying its
# corpus, tests/fuzz/corpus/NAME, is the test fuzz/NAME.
file(GLOB QX_FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
foreach(source ${QX_FUZZ_TARGETS})
  get_filename_component(stem ${source} NAME_WE)
  string(REGEX REPLACE "^fuzz_" "" name ${stem})
  if(QX_FUZZ)
    set(program fuzz_${name})
    add_executable(${program} ${source})
    target_link_options(${program} PRIVATE -fsanitize=fuzzer)
  else()
    set(program replay_${name})
    add_executable(${program} ${source} ${CMAKE_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
    add_test(NAME fuzz/${name} COMMAND ${program} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
  endif()
  target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz)
  target_link_libraries(${program} PRIVATE qx)
  target_compile_definitions(${program} PRIVATE QX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endforeach()
