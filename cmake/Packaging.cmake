# The Debian package (make package): the programs, the desktop entry with its
# icon, the manual pages, the README, the example inputs and the official
# quasi-geoid grids in /usr/share/quavelor/, where the model search finds them.

set(QV_DOC_DIR share/doc/quavelor)
set(QV_MAN_PAGES docs/man/quavelor-batch.1)
if(TARGET Quavelor_5021RM)
  list(APPEND QV_MAN_PAGES docs/man/Quavelor_5021RM.1 docs/man/quavelor-report.1)
endif()

# Manual pages and the Debian changelog are installed compressed, without a
# time stamp in the gzip header, so that the package is reproducible.
find_program(QV_GZIP gzip REQUIRED)
set(compressed_pages)
foreach(page ${QV_MAN_PAGES})
  get_filename_component(name ${page} NAME)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND ${QV_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/${page} > ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/${page}
    COMMENT "Compressing the manual page ${name}")
  list(APPEND compressed_pages ${out})
endforeach()

# quavelor-eval's page is made from its own --help when help2man is there.
find_program(QV_HELP2MAN help2man)
if(TARGET quavelor-eval AND QV_HELP2MAN)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/man/quavelor-eval.1.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND ${QV_HELP2MAN} --locale=C.UTF-8 --no-info --no-discard-stderr --section=1
            --version-string=${PROJECT_VERSION} "--name=N of the quasi-geoid model for points read line by line"
            $<TARGET_FILE:quavelor-eval> | ${QV_GZIP} -9n -c > ${out}
    DEPENDS quavelor-eval
    COMMENT "Writing the manual page of quavelor-eval")
  list(APPEND compressed_pages ${out})
endif()

set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${QV_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/docs/debian/changelog > ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/debian/changelog
  COMMENT "Compressing the Debian changelog")
add_custom_target(package_docs ALL DEPENDS ${compressed_pages} ${changelog})

install(FILES ${compressed_pages} DESTINATION share/man/man1)
install(FILES README.md ${PROJECT_SOURCE_DIR}/docs/debian/copyright DESTINATION ${QV_DOC_DIR})
install(FILES ${changelog} DESTINATION ${QV_DOC_DIR})
install(DIRECTORY examples/ DESTINATION ${QV_DOC_DIR}/examples)
# The national mapping agency's grids (CC BY 4.0; their credit is in the
# copyright file and in models/README.md), and their notes: models/README.md
# and the note of the grids' source it refers to.
file(GLOB QV_OFFICIAL_MODELS ${PROJECT_SOURCE_DIR}/data/models/*.tif)
file(GLOB QV_MODEL_NOTES ${PROJECT_SOURCE_DIR}/data/models/*.txt)
install(FILES ${QV_OFFICIAL_MODELS} DESTINATION share/quavelor)
install(FILES data/models/README.md ${QV_MODEL_NOTES} DESTINATION ${QV_DOC_DIR}/models)
# The README's picture, under the path the README gives.
install(FILES docs/main_window.png DESTINATION ${QV_DOC_DIR}/docs)
if(TARGET quavelor-eval)
  install(TARGETS quavelor-eval DESTINATION bin)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quavelor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/StripPackagedPrograms.cmake)
set(CPACK_QV_STRIP ${CMAKE_STRIP})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quasi-geoid calculator for surveyors in Poland")
# CPack puts the summary first and indents these lines itself; an empty line
# becomes the paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Applies a gridded quasi-geoid model of Poland (height anomalies on a
0.01 degree grid, frame PL-ETRF2000) to survey data: height anomalies and
deflections of the vertical of points, ellipsoidal to normal heights and
back, and satellite levelling along GNSS vectors, for ellipsoidal heights in
PL-ETRF2000 or PL-ETRF89.

The package holds the desktop program Quavelor_5021RM (in Polish), the
commands quavelor-batch and quavelor-eval, and the official quasi-geoid
models of Poland: PL-geoid2021 for PL-EVRF2007-NH heights and PL-geoid2011
for PL-EVRF2007-NH and PL-KRON86-NH heights (c) Glowny Urzad Geodezji
i Kartografii, CC BY 4.0, converted to GeoTIFF by PROJ's data project.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(NOT CPACK_DEBIAN_PACKAGE_MAINTAINER)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER
      "Quavelor maintainers <maintainers@users.noreply.c-seed-51f1c2de.example>")
endif()
# Files under /usr/share/doc and the manual pages keep the modes Debian wants.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
