# Installing and packaging. `cmake --install build --prefix P` puts the three programs in
# P/bin, the resource, help and word-list files in P/share/quill3 (where quill3 looks for them
# when they are not beside it) and the manual pages in P/share/man/man1. `cpack -G DEB` in the
# build folder makes a Debian package installing under /usr, whose Depends are worked out
# from the shared libraries the programs link.
include(GNUInstallDirs)

install(TARGETS quill3 quill3-db quill3-report RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QUILL_RESOURCE_COPIES} DESTINATION ${CMAKE_INSTALL_DATADIR}/quill3)

# Manual pages go in compressed, as Debian keeps them.
find_program(QUILL_GZIP gzip REQUIRED)
set(QUILL_MAN_PAGES quill3 quill3-report quill3-db)
set(QUILL_MAN_OUTPUTS "")
foreach(page ${QUILL_MAN_PAGES})
  set(source ${CMAKE_SOURCE_DIR}/docs/man/${page}.1)
  set(output ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${QUILL_GZIP} -9 -n -c ${source} > ${output}
    DEPENDS ${source})
  list(APPEND QUILL_MAN_OUTPUTS ${output})
endforeach()
add_custom_target(quill_man_pages ALL DEPENDS ${QUILL_MAN_OUTPUTS})
install(FILES ${QUILL_MAN_OUTPUTS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME quill3)
set(CPACK_PACKAGE_VERSION 3.0.0)
set(CPACK_PACKAGE_VENDOR "Quillmate III")
set(CPACK_PACKAGE_CONTACT "Quillmate III maintainers <maintainers@quill3.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "story development assistant for screenwriters and novelists")
set(CPACK_PACKAGE_DESCRIPTION
    "A full-screen terminal program that walks a writer through 72 questions about a story,\n"
    "keeps characters with their profiles, a three-act outline, a notepad and QuickCheck\n"
    "ratings, and writes reports, Fountain and Markdown exports.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The dictionaries the speller and thesaurus read when they are there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-en-us, wordnet-base, mythes-en-us")
include(CPack)

# The package test installs into a temporary prefix and runs the programs from there; the
# Debian package test builds the .deb and reads its control fields. Neither makes sense for
# the instrumented builds.
if(NOT QUILL_SANITIZE AND NOT QUILL_FUZZ)
  add_test(NAME package_install
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/install_test.sh ${CMAKE_BINARY_DIR})
  add_test(NAME package_deb
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/deb_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package_install package_deb PROPERTIES LABELS package TIMEOUT 300)
endif()
