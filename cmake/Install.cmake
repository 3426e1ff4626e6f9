# The installed layout: the programs in bin/, their engine configuration, media,
# artwork, guide and default kit in share/tarvex (the programs tell this layout
# from the staged one by share/tarvex/plugins.cfg), and the desktop's files
# (menu entry, icons, MIME types, AppStream metadata, manual pages) where the
# desktop looks for them. The engine's plug-ins stay Debian's: plugins.cfg names
# their folder.
include(GNUInstallDirs)
set(TARVEX_SHARE ${CMAKE_INSTALL_DATADIR}/tarvex)
set(TARVEX_APP_ID org.tarvex.Tarvex)

install(TARGETS tarvex tarvex-plan tarvex-kit tarvex-layout RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TARVEX_STAGE_BIN}/plugins.cfg ${TARVEX_STAGE_BIN}/resources.cfg
              ${TARVEX_STAGE_BIN}/terrain.cfg DESTINATION ${TARVEX_SHARE})
install(DIRECTORY ${TARVEX_STAGE_BIN}/media ${TARVEX_STAGE_BIN}/artwork ${TARVEX_STAGE_BIN}/help
        DESTINATION ${TARVEX_SHARE})
install(FILES ${TARVEX_STAGE}/fieldkits/default.tvk DESTINATION ${TARVEX_SHARE}/fieldkits)

# The menu entry names the program where it is installed, whatever the prefix
# given to `cmake --install`; DESTDIR (the package's staging) stays out of it.
install(CODE "
  set(TARVEX_BIN \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/tarvex.desktop\")
  configure_file(${PROJECT_SOURCE_DIR}/media/desktop/tarvex.desktop.in \"\${entry}\" @ONLY)
  message(STATUS \"Installing: \${entry}\")
")
install(FILES media/desktop/tarvex-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME tarvex.xml)
install(FILES media/desktop/${TARVEX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Icons: the drawn SVG and the usual PNG sizes rendered from it.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(TARVEX_ICON_SVG ${PROJECT_SOURCE_DIR}/media/desktop/tarvex.svg)
set(TARVEX_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(TARVEX_ICON_PNGS)
foreach(size 16 22 24 32 48 64 128 256)
  set(png ${TARVEX_ICON_DIR}/${size}x${size}/tarvex.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TARVEX_ICON_DIR}/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${TARVEX_ICON_SVG} -o ${png}
    DEPENDS ${TARVEX_ICON_SVG})
  list(APPEND TARVEX_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${TARVEX_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages, gzipped without a time stamp so that builds compare equal.
set(TARVEX_MAN_PAGES tarvex tarvex-plan tarvex-kit tarvex-layout)
set(TARVEX_MAN_GZ)
foreach(page ${TARVEX_MAN_PAGES})
  set(source ${PROJECT_SOURCE_DIR}/media/man/${page}.1)
  set(gz ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  # The page's heading names the version being built.
  configure_file(${source} ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
  add_custom_command(OUTPUT ${gz}
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/man/${page}.1
    DEPENDS ${CMAKE_BINARY_DIR}/man/${page}.1)
  list(APPEND TARVEX_MAN_GZ ${gz})
endforeach()
install(FILES ${TARVEX_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# What Debian wants of every package's documentation folder.
set(TARVEX_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${TARVEX_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/media/debian/changelog ${CMAKE_BINARY_DIR}/doc/changelog
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/media/debian/changelog)
install(FILES media/debian/copyright ${TARVEX_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarvex)

add_custom_target(tarvex_desktop_files ALL
                  DEPENDS ${TARVEX_ICON_PNGS} ${TARVEX_MAN_GZ} ${TARVEX_CHANGELOG_GZ})
