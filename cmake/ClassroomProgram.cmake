# One program, in the shape all share: <name>_rules (plain C++), <name>_screen (the forms, with the
# pictures of assets/<name>/ embedded under :/assets/<name>/), and the executable built from main.cpp.
#   classroom_program(<name> RULES <sources> SCREEN <sources> [ASSETS <files in assets/<name>/>]
#                     [PICTURES <sources>] [DESKTOP])
# PICTURES: <name>_pictures, the drawings of the program's drawn pictures (Qt Gui only), which the
# screen draws at the screen's pixels and the artwork generator stores under assets/<name>/.
# DESKTOP: the teacher's program, an ordinary window of the desktop in the desktop's own style; its
# screen is built from Qt's widgets rather than the pupils' full-screen forms.
function(classroom_program name)
  cmake_parse_arguments(ARG "DESKTOP" "" "RULES;SCREEN;ASSETS;PICTURES" ${ARGN})
  add_library(${name}_rules STATIC ${ARG_RULES})
  target_include_directories(${name}_rules PUBLIC ${PROJECT_SOURCE_DIR})

  add_library(${name}_screen STATIC ${ARG_SCREEN})
  if(ARG_DESKTOP)
    target_link_libraries(${name}_screen PUBLIC ${name}_rules Qt6::Widgets)
  else()
    target_link_libraries(${name}_screen PUBLIC ${name}_rules forms)
  endif()
  if(ARG_PICTURES)
    add_library(${name}_pictures STATIC ${ARG_PICTURES})
    target_include_directories(${name}_pictures PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name}_pictures PUBLIC Qt6::Gui)
    target_link_libraries(${name}_screen PUBLIC ${name}_pictures)
  endif()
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
  classroom_windows_resources(${name} ICON ${PROJECT_SOURCE_DIR}/assets/icons/${name}.png)
  install(TARGETS ${name} RUNTIME DESTINATION bin)
  # On Windows a pupils' program finds its display watcher beside itself, as it does installed.
  if(WIN32 AND NOT ARG_DESKTOP AND TARGET display-watch)
    add_dependencies(${name} display-watch)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:display-watch> $<TARGET_FILE_DIR:${name}>)
  endif()
endfunction()

# On Windows: a window program (no console), with its menu icon and an application manifest.
#   classroom_windows_resources(<target> [ICON <128 x 128 png>] [CONSOLE] [ADMINISTRATOR])
# Elsewhere it does nothing.
function(classroom_windows_resources target)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(ARG "CONSOLE;ADMINISTRATOR" "ICON" "" ${ARGN})
  if(NOT ARG_CONSOLE)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  endif()
  set(level asInvoker)
  if(ARG_ADMINISTRATOR)
    set(level requireAdministrator)
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(rc "#include <winuser.h>\n")
  if(ARG_ICON)
    # A PNG image stored as it is in an icon file, as Windows has read them since Vista.
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/packaging/windows/png-to-ico.sh ${ARG_ICON} ${dir}/${target}.ico
                    COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_ICON})
    string(APPEND rc "1 ICON \"${target}.ico\"\n")
  endif()
  set(CLASSROOM_EXECUTION_LEVEL ${level})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest.in ${dir}/${target}.manifest @ONLY)
  string(APPEND rc "CREATEPROCESS_MANIFEST_RESOURCE_ID RT_MANIFEST \"${target}.manifest\"\n")
  file(WRITE ${dir}/${target}.rc "${rc}")
  target_sources(${target} PRIVATE ${dir}/${target}.rc)
endfunction()
