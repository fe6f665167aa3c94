# cmake --install: the programs in bin/, the default definition files in share/tavo/
# (where an installed program finds them), and the controller as a systemd service
# with its system user.
include(GNUInstallDirs)

foreach(program tavo tavo-cli tavotest)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(FILES ${TAVO_DEFAULT_FILES_FULL} DESTINATION ${CMAKE_INSTALL_DATADIR}/tavo)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/systemd/tavo.sysusers DESTINATION lib/sysusers.d RENAME tavo.conf)

# The unit names the programs and files where this install puts them, so it is written
# at install time (cmake --install --prefix changes them).
install(CODE "
  set(TAVO_BIN \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  set(TAVO_DATA \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/tavo\")
  set(TAVO_DOC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}/README.md\")
  set(_unit \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/system/tavo-controller@.service\")
  message(STATUS \"Installing: \${_unit}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/systemd/tavo-controller@.service.in\" \"\${_unit}\" @ONLY)
")

# The system user exists once TAVO is installed where systemd looks (not into a staging
# folder or another prefix, where the packager's own step creates it).
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\" AND CMAKE_INSTALL_PREFIX MATCHES \"^/usr(/local)?/?$\")
    find_program(_sysusers systemd-sysusers)
    if(_sysusers)
      execute_process(COMMAND \${_sysusers} \"\${CMAKE_INSTALL_PREFIX}/lib/sysusers.d/tavo.conf\" RESULT_VARIABLE _rc)
      if(NOT _rc EQUAL 0)
        message(WARNING \"systemd-sysusers could not create the user tavo; run it as root\")
      endif()
    endif()
  endif()
")
