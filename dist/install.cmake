# What `make install` (cmake --install) puts under the prefix: the programs, the font, the
# bundled courses with their indexes, the manual pages and a desktop entry.
#
#   bin/qxtool                 the author's and operator's tool
#   bin/qxtut                  a small script that starts the tutor (dist/qxtut.sh)
#   libexec/qxtut/qxtut        the tutor itself, with its window module qxtut-window.so
#   share/qxtut/               the bundled courses, their indexes and tutorial.fon
#   share/man/man1/            qxtut.1 and qxtool.1
#   share/applications/        qxtut.desktop
#   share/doc/qxtut/           the author's guide and the font's licence
include(GNUInstallDirs)

# bin/qxtut finds the tutor and the course beside itself by these two paths.
set(QX_DATA_DIR share/qxtut)
set(QX_PROGRAM_DIR libexec/qxtut)

install(TARGETS qxtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS qxtut RUNTIME DESTINATION ${QX_PROGRAM_DIR})
# The window module is loaded from the tutor's own folder when a window is opened.
if(TARGET qxtut-window)
  install(TARGETS qxtut-window LIBRARY DESTINATION ${QX_PROGRAM_DIR})
endif()
install(PROGRAMS ${CMAKE_SOURCE_DIR}/dist/qxtut.sh DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME qxtut)

file(GLOB QX_BUNDLED_COURSES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/courses/*.txt)
install(FILES ${QX_BUNDLED_COURSES} ${CMAKE_SOURCE_DIR}/fonts/tutorial.fon DESTINATION ${QX_DATA_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/fonts/UNIFONT-LICENSE.txt ${CMAKE_SOURCE_DIR}/docs/authoring.md
        DESTINATION share/doc/qxtut)
# Each installed course gets its index from the installed qxtool, so that the two always match.
foreach(course ${QX_BUNDLED_COURSES})
  get_filename_component(course_name ${course} NAME)
  install(CODE "
    set(installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QX_DATA_DIR}/${course_name}\")
    execute_process(COMMAND \"$<TARGET_FILE:qxtool>\" index \"\${installed}\" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR \"qxtool index \${installed} failed\")
    endif()")
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/docs/man/qxtut.1 ${CMAKE_SOURCE_DIR}/docs/man/qxtool.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The desktop entry names the tutor by its full path under the prefix.
install(CODE "
  set(QX_BIN_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/dist/qxtut.desktop.in\" \"${CMAKE_BINARY_DIR}/qxtut.desktop\" @ONLY)")
install(FILES ${CMAKE_BINARY_DIR}/qxtut.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
