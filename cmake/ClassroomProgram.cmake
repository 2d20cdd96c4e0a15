# One exercise program, in the shape all four share: <name>_rules (plain C++), <name>_screen (the
# forms, with the pictures of assets/<name>/ embedded under :/assets/<name>/), and the executable
# built from main.cpp.
#   classroom_program(<name> RULES <sources> SCREEN <sources> [ASSETS <files in assets/<name>/>])
function(classroom_program name)
  cmake_parse_arguments(ARG "" "" "RULES;SCREEN;ASSETS" ${ARGN})
  add_library(${name}_rules STATIC ${ARG_RULES})
  target_include_directories(${name}_rules PUBLIC ${PROJECT_SOURCE_DIR})

  add_library(${name}_screen STATIC ${ARG_SCREEN})
  target_link_libraries(${name}_screen PUBLIC ${name}_rules forms)
  if(ARG_ASSETS)
    list(TRANSFORM ARG_ASSETS PREPEND ${PROJECT_SOURCE_DIR}/assets/${name}/)
    # Stored as they are: a picture is read in place from the program's own image at start-up,
    # with nothing to inflate.
    qt_add_resources(${name}_screen ${name}_assets
      PREFIX /assets/${name}
      BASE ${PROJECT_SOURCE_DIR}/assets/${name}
      OPTIONS --no-compress
      FILES ${ARG_ASSETS})
  endif()

  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_screen)
  install(TARGETS ${name} RUNTIME DESTINATION bin)
endfunction()
