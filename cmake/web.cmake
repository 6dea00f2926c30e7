# The browser build, configured by emcmake: the layers' libraries (cmake/layers.cmake) and the
# tutor compiled to WebAssembly, with no pkg-config, libpng or GoogleTest lookups, whose host
# paths would leak into it. The tutor is written to site/ beside its page, with the bundled
# course, its index and the font packed into one data file that the page loads.
set(QX_WEB_BUNDLE "" CACHE PATH "Folder of the files the site carries (course, index, font)")
if(NOT QX_WEB_BUNDLE)
  message(FATAL_ERROR "Set QX_WEB_BUNDLE to the folder of the files the site carries.")
endif()

# The program blocks while it waits for a key or plays a tone: asyncify lets it sleep and give
# the page its turn. Exceptions must be compiled in, or the first fatal error aborts the run.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The layers come after the options above, which reach only the targets declared after them.
set(QX_PLATFORM_EXCLUDED ${QX_DESKTOP_SOURCES})
include(cmake/layers.cmake)

set(QX_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(qxtut src/qxtut_web.cpp)
target_link_libraries(qxtut PRIVATE qx_shell)
set_target_properties(qxtut PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QX_SITE})
target_link_options(qxtut PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144 -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','IDBFS','addRunDependency','removeRunDependency']"
  --preload-file ${QX_WEB_BUNDLE}@/bundle)
file(GLOB QX_BUNDLE_FILES CONFIGURE_DEPENDS ${QX_WEB_BUNDLE}/*)
set_property(TARGET qxtut APPEND PROPERTY LINK_DEPENDS ${QX_BUNDLE_FILES})

# The page itself: its own index.html, style and script, copied beside the program.
file(GLOB QX_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
foreach(page_file ${QX_PAGE_FILES})
  get_filename_component(name ${page_file} NAME)
  configure_file(${page_file} ${QX_SITE}/${name} COPYONLY)
endforeach()

# Reads the same texts as numbers as the native test does; run under node by the browser tests.
add_executable(decimal_check ${CMAKE_SOURCE_DIR}/tests/platform/decimal_check.cpp)
target_include_directories(decimal_check PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform)
target_link_libraries(decimal_check PRIVATE qx_platform)
target_link_options(decimal_check PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1)
