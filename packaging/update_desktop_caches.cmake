# Run at the end of cmake --install: rebuilds the MIME database and the
# desktop entries' cache under the install prefix so that the desktop finds
# Velkor's file types and menu entry, or prints the commands to run when the
# tools are missing or the prefix is not writable. Nothing is done into a
# staging folder (DESTDIR, or CPack building a package): the caches belong
# to the system that installs the package.
if(DEFINED ENV{DESTDIR} AND NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
if(CPACK_GENERATOR OR CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
  return()
endif()

set(velkor_data_dir "${CMAKE_INSTALL_PREFIX}/share")
set(velkor_cache_commands
  "update-mime-database|${velkor_data_dir}/mime"
  "update-desktop-database|${velkor_data_dir}/applications")
set(velkor_to_run "")
foreach(entry IN LISTS velkor_cache_commands)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 tool)
  list(GET entry 1 folder)
  find_program(velkor_tool_${tool} ${tool})
  set(tool_path "${velkor_tool_${tool}}")
  set(ran FALSE)
  if(tool_path AND IS_DIRECTORY "${folder}")
    execute_process(COMMAND test -w "${folder}" RESULT_VARIABLE not_writable)
    if(not_writable EQUAL 0)
      execute_process(COMMAND "${tool_path}" "${folder}" RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
      if(status EQUAL 0)
        message(STATUS "Updated: ${tool} ${folder}")
        set(ran TRUE)
      else()
        message(STATUS "${tool} ${folder} failed: ${errors}")
      endif()
    endif()
  endif()
  if(NOT ran)
    string(APPEND velkor_to_run "\n    ${tool} ${folder}")
  endif()
endforeach()
if(NOT velkor_to_run STREQUAL "")
  message(STATUS "For the desktop to know Velkor's file types and menu entry, run:${velkor_to_run}")
endif()
