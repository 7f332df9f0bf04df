# A release build is the package's build: it takes Debian's hardening flags
# from dpkg-buildflags (fortified functions, the stack protector, full RELRO
# with immediate binding) and maps the source folder's path to "." so that
# the binaries do not depend on where the source was checked out. The
# optimisation and debug-information flags stay the build type's. Builds
# with the sanitizers and the fuzz targets keep their own flags, and so does
# the WebAssembly module, which is no Debian binary.
find_program(VELKOR_DPKG_BUILDFLAGS_TOOL dpkg-buildflags)
set(velkor_hardening_default OFF)
if(VELKOR_DPKG_BUILDFLAGS_TOOL AND NOT VELKOR_SANITIZE AND NOT VELKOR_FUZZ AND NOT EMSCRIPTEN)
  set(velkor_hardening_default ON)
endif()
option(VELKOR_DPKG_BUILDFLAGS "Build with dpkg-buildflags' hardening flags, as the Debian package is built"
       ${velkor_hardening_default})

# velkor_dpkg_buildflags(VARIABLE FLAGS): the flags dpkg-buildflags gives
# for FLAGS (CPPFLAGS, CXXFLAGS, LDFLAGS), as a list.
function(velkor_dpkg_buildflags variable flags)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            "DEB_${flags}_MAINT_STRIP=-g -O2" ${VELKOR_DPKG_BUILDFLAGS_TOOL} --get ${flags}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${flags} failed")
  endif()
  separate_arguments(value UNIX_COMMAND "${value}")
  set(${variable} ${value} PARENT_SCOPE)
endfunction()

if(VELKOR_DPKG_BUILDFLAGS)
  velkor_dpkg_buildflags(velkor_cppflags CPPFLAGS)
  velkor_dpkg_buildflags(velkor_cxxflags CXXFLAGS)
  velkor_dpkg_buildflags(velkor_ldflags LDFLAGS)
  add_compile_options(${velkor_cppflags} ${velkor_cxxflags})
  add_link_options(${velkor_ldflags})
endif()
