# The player's download: a zip that holds tarnwick.exe, practice-board.exe,
# the player's guide (README.html) and the licence (LICENSE.txt), and nothing
# else. Made by `cmake --build --preset mingw --target package` (CPack's ZIP
# generator); its name carries the version: Tarnwick-<version>-win64.zip.
# tests/package/check_package.sh checks what is in it.

# The guide carries the version and the main window's picture inside the one
# HTML file, so the zip needs no second file for it.
set(tw_guide ${CMAKE_BINARY_DIR}/package/README.html)
add_custom_command(OUTPUT ${tw_guide}
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${CMAKE_SOURCE_DIR}/docs/guide/README.html.in
          -DIMAGE=${CMAKE_SOURCE_DIR}/docs/guide/main-window.png -DVERSION=${TW_VERSION}
          -DOUTPUT=${tw_guide} -P ${CMAKE_SOURCE_DIR}/cmake/make_guide.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/guide/README.html.in ${CMAKE_SOURCE_DIR}/docs/guide/main-window.png
          ${CMAKE_SOURCE_DIR}/cmake/make_guide.cmake ${CMAKE_BINARY_DIR}/generated/res/tw_version.h
  COMMENT "Writing the player's guide"
  VERBATIM)
add_custom_target(tw_player_guide ALL DEPENDS ${tw_guide})

# Files at the zip's top: "Extract All" gives them a folder of their own.
install(TARGETS tarnwick practice-board RUNTIME DESTINATION .)
install(FILES ${tw_guide} DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Tarnwick)
set(CPACK_PACKAGE_VENDOR "Tarnwick developers")
set(CPACK_PACKAGE_VERSION ${TW_VERSION})
set(tw_package_file_name Tarnwick-${TW_VERSION}-win64)
set(CPACK_PACKAGE_FILE_NAME ${tw_package_file_name})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
# Only what the install rules above name: no components of other projects.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Tarnwick;ALL;/")
include(CPack)

# Where the scripts find the zip without guessing at versions.
# (CPack's own variable names the source package by now.)
file(WRITE ${CMAKE_BINARY_DIR}/package-file.txt "${tw_package_file_name}.zip\n")
