# Installs the program the way Linux desktop programs are:
#   cmake --install build --prefix ~/.local   (or /usr/local)
# The program, its catalogues, a desktop entry, the icon in the hicolor theme
# and the AppStream metainfo. The language page finds the catalogues in
# <prefix>/share/quarloupdate/translations, beside <prefix>/bin.
include(GNUInstallDirs)

set(QUARLOUPDATE_APP_ID example.quarlomaps.QuarloUpdate)
set(_data ${CMAKE_CURRENT_LIST_DIR}/../data)

install(TARGETS quarloupdate RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QUARLOUPDATE_QM} DESTINATION ${CMAKE_INSTALL_DATADIR}/quarloupdate/translations)
install(FILES ${_data}/${QUARLOUPDATE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_data}/${QUARLOUPDATE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(_icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../resources/art/app-icon.svg
        DESTINATION ${_icons}/scalable/apps RENAME ${QUARLOUPDATE_APP_ID}.svg)
foreach(_size 16 24 32 48 64 128 256)
    install(FILES ${_data}/icons/app-icon-${_size}.png
            DESTINATION ${_icons}/${_size}x${_size}/apps RENAME ${QUARLOUPDATE_APP_ID}.png)
endforeach()
