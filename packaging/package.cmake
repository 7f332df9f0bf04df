# The Debian package: cpack -G DEB in the build folder writes it. The
# shared-library dependencies (the Qt 6 runtime libraries, never their -dev
# packages) are read from the executables by dpkg-shlibdeps; Qt's platform
# plugins are a package of their own.
set(CPACK_PACKAGE_NAME velkor)
set(CPACK_PACKAGE_VENDOR "The Velkor developers")
set(CPACK_PACKAGE_CONTACT "The Velkor developers <velkor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learn to program by making a turtle draw")
# The long description as the package shows it: lines of at most 80
# characters, paragraphs apart.
set(CPACK_PACKAGE_DESCRIPTION [=[
Velkor is a desktop environment for learning to program. Learners write
programs in a small subset of Java, compile them to PCode for a small stack
machine, the Turtle machine, and watch a turtle draw.

It shows its own workings: the lexeme and declaration tables of the last
compilation, the PCode in four notations, an instruction-by-instruction
trace, precise reports of compile-time and run-time errors, a debugger that
steps through a program and shows its variables, an autoformatter, built-in
illustrative programs and help.

The package also holds velkor-cli, which compiles, runs and formats programs
without a window, for scripts and for marking coursework.]=])
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGE_INSTALL_DIRECTORY velkor)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
configure_file(${CMAKE_CURRENT_LIST_DIR}/cpack_project_config.cmake.in
  ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)
# Packaging installs what is built; it does not first build every test and
# benchmark.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
