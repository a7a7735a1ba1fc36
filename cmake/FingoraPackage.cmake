# The Debian package: `cpack -G DEB` in a build folder (scripts/package does it). It holds only
# what `cmake --install` puts under the prefix: the program, its resources and the desktop files.

set(FINGORA_HOMEPAGE_URL "https://fingora.com" CACHE STRING
    "Project home page; the software-centre screenshots are served under <url>/screenshots")
set(FINGORA_PROJECT_LICENSE "LicenseRef-proprietary" CACHE STRING
    "SPDX licence expression of the program, as software centres show it")
if(FINGORA_BUILD_DATE STREQUAL "")
    string(TIMESTAMP FINGORA_RELEASE_DATE "%Y-%m-%d" UTC)
else()
    string(SUBSTRING "${FINGORA_BUILD_DATE}" 0 10 FINGORA_RELEASE_DATE)
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/com.fingora.app.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/packaging/com.fingora.app.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/com.fingora.app.metainfo.xml DESTINATION share/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fingora)
set(CPACK_PACKAGE_VENDOR "The Fingora developers")
set(CPACK_PACKAGE_CONTACT "The Fingora developers <developers@fingora.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "typing companion: lights the keys you type on an on-screen keyboard")
set(CPACK_PACKAGE_DESCRIPTION "Fingora floats an on-screen keyboard above every window and, while you type in
any application, lights the key you pressed and the finger that should press
it. A practice hub, drawn hands, a home-row coach and a speed counter help you
learn to type without looking down.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${FINGORA_HOMEPAGE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries the program links come from dpkg-shlibdeps; what it loads or draws with at run time
# (the X11 platform plugin, image readers, the video decoders of the tour's clips, fonts, symbol
# themes, the accessibility bus) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-image-formats-plugins, qt6-xdgdesktopportal-platformtheme, gstreamer1.0-plugins-good, gstreamer1.0-libav, at-spi2-core, dbus-user-session | dbus-x11, fonts-dejavu-core, fonts-dejavu-extra, fonts-inter, fonts-quicksand, fonts-droid-fallback, fonts-noto-color-emoji, fonts-roboto-unhinted, fonts-lohit-deva, fonts-wqy-microhei, breeze-icon-theme, adwaita-icon-theme")
include(CPack)
