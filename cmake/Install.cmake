# The desktop game as a program of its system: its data copied beside it in the build tree,
# icons rendered from the web icon, the desktop entry, the AppStream metadata, the man page,
# the install rules and the Debian package (make package).

# The art and the window icon, copied beside the program so a build tree runs as installed.
set(WC_STAGED_DATA ${CMAKE_BINARY_DIR}/${WC_DATA_IN_BUILD})
set(WC_DATA_FILES ${WC_ART} ${CMAKE_SOURCE_DIR}/web/icons/icon.svg)
set(staged "")
foreach(f ${WC_DATA_FILES})
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${WC_STAGED_DATA}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${WC_STAGED_DATA}/${name}
    DEPENDS ${f} VERBATIM)
  list(APPEND staged ${WC_STAGED_DATA}/${name})
endforeach()

# The hicolor icons: the scalable drawing and PNGs rendered from it here.
find_program(WC_RSVG_CONVERT rsvg-convert REQUIRED)
set(WC_ICON_SIZES 16 24 32 48 64 128 256 512)
set(icons "")
foreach(px ${WC_ICON_SIZES})
  set(png ${CMAKE_BINARY_DIR}/icons/${px}x${px}/${WC_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${px}x${px}
    COMMAND ${WC_RSVG_CONVERT} -w ${px} -h ${px} ${CMAKE_SOURCE_DIR}/web/icons/icon.svg -o ${png}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/icons/icon.svg VERBATIM)
  list(APPEND icons ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${px}x${px}/apps)
endforeach()

# The desktop entry starts the program by its full path (/usr/games is not on every
# session's PATH): here under the configured prefix, for the validator; the installed one is
# written again at install time for the prefix installed to.
set(WC_PROGRAM ${CMAKE_INSTALL_PREFIX}/${WC_INSTALL_BINDIR}/whosecup)
configure_file(${CMAKE_SOURCE_DIR}/data/whosecup.desktop.in ${CMAKE_BINARY_DIR}/${WC_APP_ID}.desktop.in-configured @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/data/whosecup.metainfo.xml.in ${CMAKE_BINARY_DIR}/${WC_APP_ID}.metainfo.xml.in-configured
               @ONLY)
# Both carry the translations of po/ (the rules for the metadata's parts are po/its/).
find_program(WC_MSGFMT msgfmt REQUIRED)
set(WC_DESKTOP_ENTRY ${CMAKE_BINARY_DIR}/${WC_APP_ID}.desktop)
set(WC_METAINFO ${CMAKE_BINARY_DIR}/${WC_APP_ID}.metainfo.xml)
add_custom_command(OUTPUT ${WC_DESKTOP_ENTRY}
  COMMAND ${WC_MSGFMT} --desktop --template=${WC_DESKTOP_ENTRY}.in-configured -d ${CMAKE_SOURCE_DIR}/po
          -o ${WC_DESKTOP_ENTRY}
  DEPENDS ${WC_DESKTOP_ENTRY}.in-configured ${WC_PO_FILES} ${CMAKE_SOURCE_DIR}/po/LINGUAS VERBATIM)
add_custom_command(OUTPUT ${WC_METAINFO}
  COMMAND ${CMAKE_COMMAND} -E env GETTEXTDATADIRS=${CMAKE_SOURCE_DIR}/po
          ${WC_MSGFMT} --xml --template=${WC_METAINFO}.in-configured -d ${CMAKE_SOURCE_DIR}/po -o ${WC_METAINFO}
  DEPENDS ${WC_METAINFO}.in-configured ${WC_PO_FILES} ${CMAKE_SOURCE_DIR}/po/LINGUAS
          ${CMAKE_SOURCE_DIR}/po/its/metainfo.its VERBATIM)
configure_file(${CMAKE_SOURCE_DIR}/data/whosecup.6.in ${CMAKE_BINARY_DIR}/whosecup.6 @ONLY)
# Man pages are installed compressed; -n keeps the build date out, so builds match.
find_program(WC_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/whosecup.6.gz
  COMMAND ${WC_GZIP} -9 -n -c ${CMAKE_BINARY_DIR}/whosecup.6 > ${CMAKE_BINARY_DIR}/whosecup.6.gz
  DEPENDS ${CMAKE_BINARY_DIR}/whosecup.6)

set(CPACK_PACKAGE_CONTACT "Whose Cup makers <makers@whosecup.example>")
# A Debian package's documents: its licence as a machine-readable copyright file (and not
# once more as LICENSE), a changelog in Debian's form.
set(docs ${CMAKE_BINARY_DIR}/whosecup.6.gz)
if(WC_GAMES_LAYOUT)
  # The release's date in the form a Debian changelog wants, from the one in CHANGELOG.md.
  execute_process(COMMAND env LC_ALL=C date -u -R -d "${WC_RELEASE_DATE} 12:00:00"
                  OUTPUT_VARIABLE WC_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  configure_file(${CMAKE_SOURCE_DIR}/data/changelog.Debian.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
    COMMAND ${WC_GZIP} -9 -n -c ${CMAKE_BINARY_DIR}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
    DEPENDS ${CMAKE_BINARY_DIR}/changelog)
  list(APPEND docs ${CMAKE_BINARY_DIR}/changelog.gz)
  install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/whosecup)
  # LICENSE's copyright line, what it covers and its permission text, in Debian's form
  # (the MIT licence is "Expat" there; a blank line of the text is " .").
  file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE licence ENCODING UTF-8)
  set(WC_LICENCE_TEXT "")
  set(in_text OFF)
  foreach(line IN LISTS licence)
    if(line MATCHES "^Copyright \\(c\\) (.*)$")
      set(WC_COPYRIGHT ${CMAKE_MATCH_1})
    elseif(line MATCHES "^This licence covers (.*)$")
      set(WC_LICENCE_SCOPE "This licence covers ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^Permission is hereby granted")
      set(in_text ON)
    endif()
    if(in_text)
      if(line STREQUAL "")
        string(APPEND WC_LICENCE_TEXT " .\n")
      else()
        string(APPEND WC_LICENCE_TEXT " ${line}\n")
      endif()
    endif()
  endforeach()
  if(NOT WC_COPYRIGHT OR NOT in_text)
    message(FATAL_ERROR "LICENSE: no copyright line or no permission text for the Debian copyright file")
  endif()
  string(STRIP "${WC_LICENCE_TEXT}" WC_LICENCE_TEXT)
  string(PREPEND WC_LICENCE_TEXT " ")
  configure_file(${CMAKE_SOURCE_DIR}/data/copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/whosecup)
  install(FILES ${CMAKE_SOURCE_DIR}/data/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
          RENAME whosecup)
else()
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/whosecup)
endif()
add_custom_target(wc_data ALL DEPENDS ${staged} ${icons} ${docs} ${WC_DESKTOP_ENTRY} ${WC_METAINFO})
add_dependencies(whosecup wc_data)

install(TARGETS whosecup RUNTIME DESTINATION ${WC_INSTALL_BINDIR})
# Stripped (--strip, the package) as Debian strips programs: also the compiler's notes, which
# nothing reads.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${WC_INSTALL_BINDIR}/whosecup\" COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(FILES ${WC_DATA_FILES} DESTINATION ${WC_INSTALL_DATADIR})
install(FILES ${CMAKE_SOURCE_DIR}/web/icons/icon.svg DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
        RENAME ${WC_APP_ID}.svg)
install(CODE "
  set(WC_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${WC_INSTALL_BINDIR}/whosecup\")
  set(WC_APP_ID ${WC_APP_ID})
  set(WC_TITLE \"${WC_TITLE}\")
  configure_file(${CMAKE_SOURCE_DIR}/data/whosecup.desktop.in ${CMAKE_BINARY_DIR}/installed/${WC_APP_ID}.desktop.in @ONLY)
  execute_process(COMMAND ${WC_MSGFMT} --desktop --template=${CMAKE_BINARY_DIR}/installed/${WC_APP_ID}.desktop.in
                          -d ${CMAKE_SOURCE_DIR}/po -o ${CMAKE_BINARY_DIR}/installed/${WC_APP_ID}.desktop
                  COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${CMAKE_BINARY_DIR}/installed/${WC_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${WC_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/whosecup.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/whosecup)

# The Debian package: make package (a Release tree configured for /usr in the games layout).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME whosecup)
set(CPACK_PACKAGE_VENDOR "The Whose Cup makers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "board game of hidden ownership for two to four players")
set(CPACK_PACKAGE_DESCRIPTION "Cups race across an 8x8 board towards the opposite edge. All cups look
alike: you know which are yours, nobody else does, and anyone may move anyone's
cup. After every move the others may challenge it. Empty seats are filled by
computer players of three strengths.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time through fontconfig, so shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
