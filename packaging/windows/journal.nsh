; The journal's drop box on Windows: %ProgramData%\SewingClassroom\journal, into which kontrol on
; this machine delivers its records of marks once the journal is on (kontrol-password --journal).
; Its access list replaces the one ProgramData hands down, under which every user could read what
; others write there:
;   SYSTEM, Administrators   full control of the folder and of everything in it;
;   CREATOR OWNER            modify, on each file: a pupil's kontrol writes its own record under a
;                            temporary name and renames it into place;
;   Users                    on the folder alone: create files, and pass through it; no listing,
;                            no reading, and no rights at all on other users' files.
; Accounts are named by their well-known SIDs, which hold in every language of Windows. A teacher
; is given read rights by the administrator (the teacher's guide, «Как включить журнал»).
!macro JournalFolderInstall
  SetShellVarContext all
  CreateDirectory "$APPDATA\SewingClassroom\journal"
  nsExec::ExecToLog '"$SYSDIR\icacls.exe" "$APPDATA\SewingClassroom\journal" /inheritance:r /grant:r *S-1-5-18:(OI)(CI)F *S-1-5-32-544:(OI)(CI)F *S-1-3-0:(OI)(CI)(IO)M *S-1-5-32-545:(WD,X,S)'
  Pop $0
  StrCmp $0 "0" +2
    MessageBox MB_OK|MB_ICONEXCLAMATION "Не удалось задать права папки журнала $APPDATA\SewingClassroom\journal (icacls: $0). Задайте их вручную, как описано в «Руководстве учителя» (раздел «Как включить журнал»)." /SD IDOK
  ; The teachers' class lists inside it: every user reads and lists them (the test offers them to
  ; the pupil), SYSTEM and Administrators have full control; the administrator gives the teachers
  ; the right to change them (the guide, «Списки классов»).
  CreateDirectory "$APPDATA\SewingClassroom\journal\classes"
  nsExec::ExecToLog '"$SYSDIR\icacls.exe" "$APPDATA\SewingClassroom\journal\classes" /inheritance:r /grant:r *S-1-5-18:(OI)(CI)F *S-1-5-32-544:(OI)(CI)F *S-1-5-32-545:(OI)(CI)RX'
  Pop $0
  StrCmp $0 "0" +2
    MessageBox MB_OK|MB_ICONEXCLAMATION "Не удалось задать права папки списков классов $APPDATA\SewingClassroom\journal\classes (icacls: $0). Задайте их вручную, как описано в «Руководстве учителя» (раздел «Списки классов»)." /SD IDOK
!macroend

; The records are the school's: the uninstaller leaves them where they are. An empty journal
; folder goes, and its parent with it when that is empty too.
!macro JournalFolderUninstall
  SetShellVarContext all
  RMDir "$APPDATA\SewingClassroom\journal\classes"
  RMDir "$APPDATA\SewingClassroom\journal"
  RMDir "$APPDATA\SewingClassroom"
!macroend
