# What the programs learn from the build: the version, the desktop id, where the data lies
# relative to the program, the art files, and the libraries each build is made with.

set(WC_APP_ID "example.whosecup.WhoseCup")
# The game's one title, as its window, its desktop entry, its metadata and its menu show it.
set(WC_TITLE "Whose Cup?")

# Debian puts games in /usr/games and their data in /usr/share/games; elsewhere the plain
# GNU layout (bin, share) is the rule.
option(WC_GAMES_LAYOUT "Install to games/ and share/games/ (the Debian games layout)" OFF)
if(WC_GAMES_LAYOUT)
  set(WC_INSTALL_BINDIR games)
  set(WC_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/whosecup)
else()
  set(WC_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(WC_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/whosecup)
endif()
# The program finds its data from where it lies, wherever the tree is installed or moved.
file(RELATIVE_PATH WC_DATA_FROM_BIN "/root/${WC_INSTALL_BINDIR}" "/root/${WC_INSTALL_DATADIR}")
# A build tree keeps a copy of the data beside its programs (see cmake/Install.cmake).
set(WC_DATA_IN_BUILD share/whosecup)

file(GLOB WC_ART CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.svg)
set(WC_ART_NAMES "")
foreach(f ${WC_ART})
  get_filename_component(name ${f} NAME)
  string(APPEND WC_ART_NAMES "\"${name}\", ")
endforeach()

# "name|licence" of each library a build is made with. Test-only libraries are not listed:
# no player's copy contains them. The browser program carries its C and C++ runtime inside
# it; the desktop program uses the system's, as it does any other system library.
if(EMSCRIPTEN)
  set(WC_BUILT_WITH
    "Emscripten runtime|MIT or University of Illinois/NCSA licence"
    "musl libc|MIT licence"
    "LLVM libc++ and libc++abi|Apache 2.0 licence with LLVM exception"
    "LLVM compiler-rt|Apache 2.0 licence with LLVM exception")
else()
  set(WC_BUILT_WITH
    "SDL2|zlib licence"
    "SDL2_ttf|zlib licence"
    "SDL2_image|zlib licence"
    "FreeType|FreeType licence (FTL) or GPLv2"
    "fontconfig|MIT-style licence"
    "DejaVu fonts|free licence (Bitstream Vera derived)")
endif()
set(WC_BUILT_WITH_LINES "")
foreach(line ${WC_BUILT_WITH})
  string(REPLACE "|" "\", \"" pair "${line}")
  string(APPEND WC_BUILT_WITH_LINES "    {\"${pair}\"},\n")
endforeach()

configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildInfo.h.in ${CMAKE_BINARY_DIR}/generated/BuildInfo.h @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/src/scenes/BuiltWith.h.in ${CMAKE_BINARY_DIR}/generated/BuiltWith.h @ONLY)
