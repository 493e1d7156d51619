# Run by CPack on the staged files before the package is made: strips the
# programs as Debian's own packaging does (symbols, and the .comment and .note
# sections that name the compiler).
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*)
foreach(program ${programs})
  execute_process(
    COMMAND ${CPACK_QV_STRIP} --remove-section=.comment --remove-section=.note
            --strip-unneeded ${program}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot strip ${program}")
  endif()
endforeach()
