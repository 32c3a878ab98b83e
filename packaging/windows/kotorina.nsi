; The Windows installer of コトリナくん (NSIS 3, UTF-8 source: build with
; makensis -INPUTCHARSET UTF8). It installs the one executable, Kotorina.exe,
; either for the current user (no administrator rights: under the user's own
; programs folder, the Start-menu shortcut and the entry under Apps / Add or
; Remove Programs in the user's profile and hive) or for all users (Program
; Files, the machine's Start menu and hive), and writes an uninstaller that
; takes all of it away again. /S installs or uninstalls silently; with
; /CurrentUser or /AllUsers it chooses the installation, which otherwise is
; the one an earlier version went to, or all users for an administrator and
; the current user for anyone else.
;
;   makensis -INPUTCHARSET UTF8 -DPROGRAM=<path of Kotorina.exe>
;            -DVERSION=1.0.0 -DOUTFILE=<installer path> kotorina.nsi
;
; PROGRAM is installed as Kotorina.exe whatever its own name. makensis works
; in this file's folder: give PROGRAM and OUTFILE as absolute paths.

!ifndef PROGRAM
  !error "PROGRAM (the executable to install) is not defined"
!endif
!ifndef VERSION
  !error "VERSION is not defined"
!endif
!ifndef OUTFILE
  !define OUTFILE "kotorina-${VERSION}-setup.exe"
!endif

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define PRODUCT "コトリナくん"
!define PUBLISHER "Kotorina Soft"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\kotorina"
; The class of the program's main window, to find a running copy by.
!define MAIN_WINDOW_CLASS "KotorinaForm"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1041 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1041 "FileDescription" "${PRODUCT} セットアップ"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "MIT License"

; Both installations, chosen on the first page or with /CurrentUser and
; /AllUsers. An administrator is asked for the rights at the start, as
; Windows asks when a program wants them (it can still choose the current
; user); anyone else installs for the current user without being asked.
; A second installation goes where the first one went, in the same way.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "WinMessages.nsh"

!define MUI_ICON "../../resources/mainicon.ico"
!define MUI_UNICON "../../resources/mainicon.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

; Asks a running copy of the program to close, as its close box would, and
; waits until it has ended and its file can be replaced. The program asks
; nothing when it closes, so this never loses what the user would keep.
!macro CLOSE_RUNNING_COPY un
Function ${un}CloseRunningCopy
  StrCpy $1 0
  ${Do}
    FindWindow $0 "${MAIN_WINDOW_CLASS}"
    ${If} $0 = 0
      ${ExitDo}
    ${EndIf}
    ${If} $1 = 0
      DetailPrint "${PRODUCT} を閉じています..."
    ${EndIf}
    ; The window handles the close at once: it posts the quit request.
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=2000
    Sleep 100
    IntOp $1 $1 + 1
  ${LoopUntil} $1 >= 100
  ; The process ends a moment after its window: wait until its file is free.
  StrCpy $1 0
  ${DoWhile} ${FileExists} "$INSTDIR\Kotorina.exe"
    ClearErrors
    FileOpen $2 "$INSTDIR\Kotorina.exe" a
    ${IfNot} ${Errors}
      FileClose $2
      ${ExitDo}
    ${EndIf}
    Sleep 100
    IntOp $1 $1 + 1
    ${If} $1 >= 100
      ${ExitDo}
    ${EndIf}
  ${Loop}
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_COPY ""
!insertmacro CLOSE_RUNNING_COPY "un."

Function .onInit
  SetRegView 64
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

; The program as the user who is signed in, never with the installer's
; rights: an installer that has them hands the start to the shell, which
; runs the program with the user's own.
Function StartProgram
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\Kotorina.exe"'
  ${Else}
    Exec '"$INSTDIR\Kotorina.exe"'
  ${EndIf}
FunctionEnd

Section "Install"
  Call CloseRunningCopy
  SetOutPath "$INSTDIR"
  ; Removed first: a file replaced in place keeps its old name's case, and
  ; an earlier version's kotorina.exe would give the title "kotorina".
  Delete "$INSTDIR\Kotorina.exe"
  File "/oname=Kotorina.exe" "${PROGRAM}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; $SMPROGRAMS and SHCTX are the user's or the machine's, as the
  ; installation is.
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Kotorina.exe" "" "$INSTDIR\Kotorina.exe" 0

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\Kotorina.exe",0'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  ; The uninstaller is told which installation it removes.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size shown in the list, in KiB.
  SectionGetSize 0 $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Only what the installer put there is removed, file by file; the folder
; goes only when that leaves it empty, so nothing of the user's that ended
; up in it is lost.
Section "Uninstall"
  Call un.CloseRunningCopy
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\Kotorina.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
