# The Windows installer (NSIS, through CPack): for all users under Program Files, a Start-menu
# folder with the programs under their Russian names and icons and the teacher's guide, the
# journal's drop box under ProgramData, an uninstaller that removes all it installed (the machine's
# settings key included) but the journal's records, and /S for a silent install of a whole room.
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_FILE_NAME sewing-classroom-${PROJECT_VERSION}-win64)
# The registry keys of the installer, and of kontrol's exit password, lie under Software\SewingClassroom.
set(CPACK_PACKAGE_VENDOR SewingClassroom)
set(CPACK_PACKAGE_INSTALL_DIRECTORY SewingClassroom)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY SewingClassroom)
set(CPACK_NSIS_PACKAGE_NAME "Швейное дело")
set(CPACK_NSIS_DISPLAY_NAME "Швейное дело: классный комплект упражнений")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\kontrol.exe")
set(CPACK_NSIS_MUI_ICON ${CMAKE_BINARY_DIR}/kontrol/kontrol_resources/kontrol.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_BINARY_DIR}/kontrol/kontrol_resources/kontrol.ico)
# The Start-menu folder, and in it one entry per program, named as on the Linux menu.
set(CPACK_NSIS_DEFINES "  !define MUI_STARTMENUPAGE_DEFAULTFOLDER \\\"Швейное дело\\\"")
set(CPACK_PACKAGE_EXECUTABLES
  zadanie "Силуэты одежды"
  kontrol "Тест по конструированию юбок"
  komplekt "Комплект фартука"
  otdelka "Отделка фартука"
  zhurnal "Журнал теста")
# The makensis of Debian, told to build a 64-bit Unicode installer from a UTF-8 script.
set(CPACK_NSIS_EXECUTABLE ${CMAKE_CURRENT_LIST_DIR}/makensis-amd64.sh)
# The journal's drop box (journal.nsh).
string(APPEND CPACK_NSIS_DEFINES "
!include \\\"${CMAKE_CURRENT_LIST_DIR}/journal.nsh\\\"")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  !insertmacro JournalFolderInstall")
# The machine's settings of the test (the exit password, the journal folder) go with the package,
# and so does the vendor's key once the uninstaller has removed its own entries under it (which it
# does after the extra commands). The journal's records stay.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  DeleteRegKey HKLM \\\"Software\\\\SewingClassroom\\\\kontrol\\\"
  !insertmacro JournalFolderUninstall")
string(APPEND CPACK_NSIS_DEFINES "
Function un.onUninstSuccess
  DeleteRegKey /ifempty HKLM \\\"Software\\\\SewingClassroom\\\"
FunctionEnd")

# The teacher's guide, in the program folder with a Start-menu link beside the programs. A cross
# build cannot take the programs' pictures, so it installs the guide a build for this machine made
# (dev.sh passes build/guide).
set(CLASSROOM_GUIDE "" CACHE PATH "The teacher's guide made by a native build (its guide folder)")
if(NOT EXISTS "${CLASSROOM_GUIDE}/index.html")
  message(FATAL_ERROR "CLASSROOM_GUIDE must name the folder of the teacher's guide that a native build makes "
                      "(build/guide: cmake --build build --target teacher_guide)")
endif()
install(DIRECTORY ${CLASSROOM_GUIDE}/ DESTINATION guide)
set(CPACK_NSIS_MENU_LINKS "guide\\\\index.html" "Руководство учителя")

# The administrative template for Group Policy (kontrol's settings for a unit's computers), in the
# program folder, from where the administrator copies it into the domain's central store.
install(DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/policy/ DESTINATION policy)

# The licences: this package's, and those of Qt and the libraries built into the programs with it.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
if(CLASSROOM_QT_LICENSES AND IS_DIRECTORY ${CLASSROOM_QT_LICENSES})
  install(DIRECTORY ${CLASSROOM_QT_LICENSES}/ DESTINATION licenses/qt)
else()
  message(FATAL_ERROR "CLASSROOM_QT_LICENSES must name the folder of Qt's licence texts (build-qt.sh makes it)")
endif()

# Signing: every program is signed where CPack has put the files to pack, and the installer and its
# uninstaller as makensis makes them (sign.sh: with the certificate CLASSROOM_SIGN_PKCS12 names, or
# not at all, which it says).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/sign-staged.cmake)
string(APPEND CPACK_NSIS_DEFINES "
!finalize '\\\"${CMAKE_CURRENT_LIST_DIR}/sign.sh\\\" \\\"%1\\\"' = 0
!uninstfinalize '\\\"${CMAKE_CURRENT_LIST_DIR}/sign.sh\\\" \\\"%1\\\"' = 0")

# The MSI package beside the installer (msi.sh), from the same install tree, with the same Start-menu
# entries: what it needs to know of the package, for msi.sh to read. The upgrade code names the
# package across all its versions and never changes.
set(msi_shortcuts "")
set(executables ${CPACK_PACKAGE_EXECUTABLES})
while(executables)
  list(POP_FRONT executables program name)
  string(APPEND msi_shortcuts "  'bin/${program}.exe|${name}'\n")
endwhile()
string(APPEND msi_shortcuts "  'guide/index.html|Руководство учителя'\n")
file(WRITE ${CMAKE_BINARY_DIR}/packaging/windows/msi-package.sh
  "# Written by packaging/windows/installer.cmake for msi.sh.\n"
  "MSI_VERSION='${PROJECT_VERSION}'\n"
  "MSI_NAME='${CPACK_NSIS_DISPLAY_NAME}'\n"
  "MSI_VENDOR='${CPACK_PACKAGE_VENDOR}'\n"
  "MSI_MENU='${CPACK_NSIS_PACKAGE_NAME}'\n"
  "MSI_ICON='${CPACK_NSIS_MUI_ICON}'\n"
  "MSI_UPGRADE_CODE='478A451A-CDDD-4B0E-A76E-65D79F193F54'\n"
  "MSI_SHORTCUTS=(\n${msi_shortcuts})\n")
