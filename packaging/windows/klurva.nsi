; The game's installer for 64-bit Windows, in Swedish. Built by the klurva_installer target,
; which passes VERSION, PUBLISHER, FILES (an include that lists the files to install) and
; OUTFILE.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Klurva"

Name "Klurva"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Klurva"
; A second install into the same place finds the folder the player chose the first time.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Klurva ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1053 "ProductName" "Klurva"
VIAddVersionKey /LANG=1053 "FileDescription" "Installationsprogram för Klurva"
VIAddVersionKey /LANG=1053 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1053 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1053 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1053 "LegalCopyright" "${PUBLISHER}"

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\klurva.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Starta Klurva"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Swedish"

!include "${FILES}"

Function .onInit
    ; The registry's 64-bit view, where Windows' list of programs looks for a 64-bit game.
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "Klurva"
    SetOutPath "$INSTDIR"
    !insertmacro KLURVA_INSTALL_FILES
    WriteUninstaller "$INSTDIR\avinstallera.exe"

    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\Klurva.lnk" "$INSTDIR\klurva.exe" "" "$INSTDIR\klurva.exe" 0
    CreateShortcut "$SMPROGRAMS\Klurva med märken.lnk" "$INSTDIR\klurva.exe" "--marks" \
        "$INSTDIR\klurva.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Klurva"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\klurva.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\avinstallera.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\avinstallera.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ; Windows shows the size in its list of programs; it counts in KiB.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\Klurva.lnk"
    Delete "$SMPROGRAMS\Klurva med märken.lnk"
    ; Only the files this installer put there: the player may have chosen a folder that
    ; holds other things, which stay, and the folder with them.
    !insertmacro KLURVA_UNINSTALL_FILES
    Delete "$INSTDIR\avinstallera.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ; The uninstaller runs from a copy in the temporary folder, which it marks to go at the next
    ; start of Windows: the copy first, then its folder, which this adds after the copy.
    StrCmp "$EXEDIR" "$INSTDIR" +2
    RMDir /REBOOTOK "$EXEDIR"
SectionEnd
