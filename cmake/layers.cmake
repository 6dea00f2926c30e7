# The system's layers, one static library per folder of src/, bottom to top. A layer names the
# layers below it that it uses, and sees the headers of those alone: each layer's include root
# is a folder of the build tree holding one link, named after the layer, to its folder of src/.
# An include of a higher layer's header ("shell/screen.h" from mathtext/) is then not found and
# the build fails, where one include root of src/ would have let it through.
#
# An upward include in a header that only higher layers include would still compile, so the
# native build also compiles each header alone with its own layer's include roots (the target
# qx_NAME_headers). A header NAME_impl.h is the second half of NAME.h and is compiled with it.
#
# Before including this file, QX_PLATFORM_EXCLUDED lists the platform files this build leaves
# out (the other build's backend).

set(QX_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# qx_add_layer(NAME [USES lower layers...] [EXCLUDE files of the folder...]) declares the
# library qx_NAME of the sources of src/NAME/. Layers are declared bottom to top, and one may
# use only layers already declared, so that the layers cannot depend on each other in a ring.
function(qx_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;EXCLUDE")
  set(folder ${CMAKE_SOURCE_DIR}/src/${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  foreach(excluded ${arg_EXCLUDE})
    list(REMOVE_ITEM sources ${folder}/${excluded})
  endforeach()
  set(root ${QX_LAYER_ROOTS}/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
  add_library(qx_${name} STATIC ${sources})
  target_include_directories(qx_${name} PUBLIC ${root})
  foreach(lower ${arg_USES})
    if(NOT TARGET qx_${lower})
      message(FATAL_ERROR "Layer ${name} uses ${lower}, which is not a layer below it.")
    endif()
    target_link_libraries(qx_${name} PUBLIC qx_${lower})
  endforeach()
  if(NOT EMSCRIPTEN AND NOT QX_FUZZ)
    qx_check_headers(${name} ${arg_EXCLUDE})
  endif()
endfunction()

# The headers of src/NAME/, each compiled alone, save those of the files the layer leaves out,
# which belong to whoever compiles those files.
function(qx_check_headers name)
  set(folder ${CMAKE_SOURCE_DIR}/src/${name})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${folder}/*.h)
  list(FILTER headers EXCLUDE REGEX "_impl\\.h$")
  foreach(excluded ${ARGN})
    string(REGEX REPLACE "\\.cpp$" ".h" excluded_header ${excluded})
    list(REMOVE_ITEM headers ${folder}/${excluded_header})
  endforeach()
  set(checks "")
  foreach(header ${headers})
    file(RELATIVE_PATH included ${CMAKE_SOURCE_DIR}/src ${header})
    set(check ${CMAKE_BINARY_DIR}/header_checks/${included}.cpp)
    file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${included}\"\n")
    list(APPEND checks ${check})
  endforeach()
  add_library(qx_${name}_headers OBJECT ${checks})
  target_link_libraries(qx_${name}_headers PRIVATE qx_${name})
endfunction()

qx_add_layer(platform EXCLUDE ${QX_PLATFORM_EXCLUDED})
qx_add_layer(mathtext USES platform)
qx_add_layer(graphics USES mathtext platform)
qx_add_layer(expr USES mathtext platform)
qx_add_layer(lang USES expr mathtext platform)
qx_add_layer(store USES lang mathtext platform)
qx_add_layer(editor USES lang mathtext)
qx_add_layer(calc USES editor expr graphics mathtext platform store)
qx_add_layer(shell USES calc editor expr graphics lang mathtext platform store)
qx_add_layer(check USES graphics lang mathtext platform shell store)

# A folder of src/ that is no layer would be built into nothing.
file(GLOB QX_SOURCE_FOLDERS LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/src
     CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*)
foreach(folder ${QX_SOURCE_FOLDERS})
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${folder} AND NOT TARGET qx_${folder})
    message(FATAL_ERROR "src/${folder} is not a layer: declare it in cmake/layers.cmake.")
  endif()
endforeach()

# The whole system, for the tests, the fuzz targets and the benchmarks.
add_library(qx INTERFACE)
target_link_libraries(qx INTERFACE qx_check)
