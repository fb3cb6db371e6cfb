; SPDX-License-Identifier: MIT
; SPDX-FileCopyrightText: 2026 The prozenttrainer authors
;
; The installer of the Windows program, made by scripts/windows/paket.sh, which passes the
; version, the lists of files (PT_DATEIEN), the installed size and the output file.
; Without administrator rights, as pupils are, it installs for the user alone into
; %LOCALAPPDATA%\Programs\Prozenttrainer; run as administrator, for all users into Program
; Files. /S installs without a question, /D=<folder> (last, unquoted) chooses the folder,
; /CurrentUser or /AllUsers the kind. The uninstaller (also /S) removes what was installed and
; keeps the pupils' progress in %LOCALAPPDATA%\prozenttrainer.

; A 64-bit installer for a 64-bit program: Windows x86_64 runs it, and so does a Wine without
; its 32-bit half.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define PT_NAME "Prozenttrainer"
!define PT_HERAUSGEBER "The prozenttrainer authors"
!define PT_ENTFERNEN_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Prozenttrainer"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${PT_NAME}"
!define MULTIUSER_USE_PROGRAMFILES64
; An update goes where the program already is.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${PT_ENTFERNEN_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INIT_TEXT_ADMINREQUIRED "Für $(^Name) braucht es Administratorrechte."
!define MULTIUSER_INIT_TEXT_POWERREQUIRED "Für $(^Name) braucht es Administratorrechte."
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE \
  "Ohne Administratorrechte lässt sich $(^Name) nicht für alle Benutzer dieses Computers installieren."
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh

Name "${PT_NAME}"
OutFile "${PT_AUSGABE}"
BrandingText "${PT_NAME} ${PT_VERSION}"
VIProductVersion "${PT_VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${PT_NAME}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${PT_VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${PT_VERSION}"
VIAddVersionKey /LANG=1031 "FileDescription" "Installation von ${PT_NAME}"
VIAddVersionKey /LANG=1031 "CompanyName" "${PT_HERAUSGEBER}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "MIT-Lizenz, ${PT_HERAUSGEBER}"

!define MUI_ABORTWARNING
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\prozenttrainer.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

!include "${PT_DATEIEN}"

Function .onInit
  ; MultiUser sets the folder of the kind of installation; a folder given with /D= wins.
  StrCpy $0 $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

Section "Prozenttrainer"
  SetOverwrite on
  !insertmacro PT_INSTALLIEREN
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${PT_NAME}.lnk" "$INSTDIR\prozenttrainer.exe" "" \
    "$INSTDIR\prozenttrainer.exe" 0 SW_SHOWNORMAL "" "Prozentrechnung üben"

  ; In HKCU or HKLM, as MultiUser chose by the kind of installation.
  WriteRegStr SHCTX "${PT_ENTFERNEN_KEY}" "DisplayName" "${PT_NAME}"
  WriteRegStr SHCTX "${PT_ENTFERNEN_KEY}" "DisplayVersion" "${PT_VERSION}"
  WriteRegStr SHCTX "${PT_ENTFERNEN_KEY}" "Publisher" "${PT_HERAUSGEBER}"
  WriteRegStr SHCTX "${PT_ENTFERNEN_KEY}" "DisplayIcon" "$INSTDIR\prozenttrainer.exe"
  WriteRegStr SHCTX "${PT_ENTFERNEN_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${PT_ENTFERNEN_KEY}" "UninstallString" \
    '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${PT_ENTFERNEN_KEY}" "QuietUninstallString" \
    '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${PT_ENTFERNEN_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${PT_ENTFERNEN_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${PT_ENTFERNEN_KEY}" "EstimatedSize" ${PT_GROESSE_KB}
SectionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
  ; Started without /CurrentUser or /AllUsers, the uninstaller takes the kind its own folder
  ; was installed as, not the one its rights would suggest.
  ${un.GetParameters} $1
  ${UnStrStr} $2 $1 "/CurrentUser"
  ${UnStrStr} $3 $1 "/AllUsers"
  ${If} $2 == ""
  ${AndIf} $3 == ""
    ReadRegStr $0 HKCU "${PT_ENTFERNEN_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
      Call un.MultiUser.InstallMode.CurrentUser
    ${Else}
      ReadRegStr $0 HKLM "${PT_ENTFERNEN_KEY}" "InstallLocation"
      ${If} $0 == $INSTDIR
        ${If} $MultiUser.Privileges != "Admin"
        ${AndIf} $MultiUser.Privileges != "Power"
          MessageBox MB_OK|MB_ICONSTOP "${MULTIUSER_INIT_TEXT_ADMINREQUIRED}" /SD IDOK
          SetErrorLevel 5
          Quit
        ${EndIf}
        Call un.MultiUser.InstallMode.AllUsers
      ${EndIf}
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ; Only what was installed goes; the progress in %LOCALAPPDATA%\prozenttrainer and the
  ; settings stay for a later installation.
  !insertmacro PT_ENTFERNEN
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PT_NAME}.lnk"
  DeleteRegKey SHCTX "${PT_ENTFERNEN_KEY}"
SectionEnd
