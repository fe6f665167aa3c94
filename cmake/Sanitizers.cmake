if(TAVO_SANITIZE)
  set(_tavo_san -fsanitize=${TAVO_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_compile_options(${_tavo_san})
  add_link_options(${_tavo_san})
endif()
if(TAVO_FUZZ)
  # Coverage instrumentation for the code under fuzzing; the fuzz mains add the driver.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
