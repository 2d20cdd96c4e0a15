# Run by CPack once it has put the files to pack in its staging folder: every program there is
# signed before the installer packs it (sign.sh, which says when there is no certificate).
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.exe")
if(NOT programs)
  message(FATAL_ERROR "sign-staged.cmake: no program in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/sign.sh ${programs} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "sign-staged.cmake: the programs could not be signed")
endif()
