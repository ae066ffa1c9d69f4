; The Windows installer of the Kelvane config tool. scripts/windows runs makensis on it with
;   -DVERSION=<version> -DSTAGE=<folder cmake --install filled> -DOUTFILE=<setup .exe>
;   -DHELPER=<kelvane-setup-helper.exe> -DFILE_LIST=<.nsh that deletes the staged files>
;   -DESTIMATED_SIZE=<the staged files' size in KiB> [-DSIGN_UNINSTALLER=<command>]
; It installs the folder as it is, for every user (Program Files, the machine's PATH) or for
; the current user only (the user's programs folder and PATH, no administrator rights), adds
; a Start-menu entry with the tool's icon and an uninstaller, and, when its box is ticked,
; puts the folder (and so kelvane-cli.exe) on the PATH. An earlier install is upgraded in its
; own folder. The PATH is changed by the helper program, outside the installer's strings
; (1,024 characters), so that a PATH of any length keeps every other character.
; "/S" installs and uninstalls silently, "/AllUsers" or "/CurrentUser" chooses whose install,
; "/D=folder" (last) chooses where. A silent install that cannot go ahead (a folder holding
; other files, the tool still running) exits with a status that is not 0.

Target amd64-unicode
Unicode true
SetCompressor /SOLID lzma

!define APP_NAME "Kelvane config tool"
!define APP_KEY "KelvaneConfigTool"
!define APP_EXE "kelvane-config-tool.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_KEY}"
!define SETTINGS_KEY "Software\${APP_KEY}"

; Exit statuses of a silent install or uninstall that stopped.
!define EXIT_FOLDER_NOT_EMPTY 3
!define EXIT_RUNNING 4
; The helper's statuses (setup/windows/kelvane_setup_helper.cpp).
!define HELPER_CHANGED 0
!define HELPER_UNCHANGED 3
!define HELPER_CREATED 4

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${APP_NAME}"
; An earlier install's folder and whose install it was come from its uninstall key.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_FUNCTION InstallModeChosen

!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"

Name "${APP_NAME} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${APP_NAME} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=1033 "FileDescription" "${APP_NAME} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "Kelvane config tool developers"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Kelvane config tool developers"

!ifdef SIGN_UNINSTALLER
    !uninstfinalize '${SIGN_UNINSTALLER} "%1"' = 0
!endif

!define MUI_ICON "${STAGE}\kelvane-config-tool.ico"
!define MUI_UNICON "${STAGE}\kelvane-config-tool.ico"
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\${APP_EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "$(StartTheTool)"

; Whether an earlier install is being upgraded (its folder is then kept), and the helper.
Var Upgrading
Var Helper

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\licenses\LICENSE.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_PRE DirectoryPageShown
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryPageLeft
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The pages come in the system's language when it is one of these, else in English.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "SimpChinese"
!include "installer-texts.nsh"

; ---------------------------------------------------------------------------------------------
; Shared by the installer and the uninstaller.

; The helper and its uses, the same in the installer and the uninstaller.
!macro HELPER_FUNCTIONS PREFIX
    Function ${PREFIX}UnpackHelper
        InitPluginsDir
        File "/oname=$PLUGINSDIR\kelvane-setup-helper.exe" "${HELPER}"
        StrCpy $Helper "$PLUGINSDIR\kelvane-setup-helper.exe"
    FunctionEnd

    ; Waits while a program runs from the install folder: the user closes it and retries, or
    ; cancels; a silent run stops at once with a status that is not 0.
    Function ${PREFIX}WaitForRunningCopies
    check:
        nsExec::ExecToStack '"$Helper" running "$INSTDIR"'
        Pop $0
        Pop $1
        StrCmp $0 ${HELPER_UNCHANGED} 0 done
        DetailPrint "$(ToolRunning) $1"
        IfSilent stop
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ToolRunning)$\r$\n$\r$\n$1" IDRETRY check
    stop:
        SetErrorLevel ${EXIT_RUNNING}
        Quit
    done:
    FunctionEnd

    ; The PATH the install changes: the machine's for every user, the user's own otherwise.
    Function ${PREFIX}PathScope
        ${If} $MultiUser.InstallMode == "AllUsers"
            Push "machine"
        ${Else}
            Push "user"
        ${EndIf}
    FunctionEnd

    ; Takes the install folder off the PATH when this tool put it there.
    Function ${PREFIX}RemoveFromPath
        ReadRegDWORD $0 SHCTX "${SETTINGS_KEY}" "OnPath"
        ${If} $0 != 1
            Return
        ${EndIf}
        Call ${PREFIX}PathScope
        Pop $1
        ReadRegDWORD $0 SHCTX "${SETTINGS_KEY}" "PathCreated"
        ${If} $0 == 1
            ExecWait '"$Helper" path-remove $1 "$INSTDIR" --delete-empty' $0
        ${Else}
            ExecWait '"$Helper" path-remove $1 "$INSTDIR"' $0
        ${EndIf}
        DeleteRegValue SHCTX "${SETTINGS_KEY}" "OnPath"
        DeleteRegValue SHCTX "${SETTINGS_KEY}" "PathCreated"
    FunctionEnd
!macroend
!insertmacro HELPER_FUNCTIONS ""
!insertmacro HELPER_FUNCTIONS "un."

; ---------------------------------------------------------------------------------------------
; The installer.

Function .onInit
    SetRegView 64
    ; MultiUser sets the folder of the install mode; a folder given with /D= wins over it.
    StrCpy $R9 $INSTDIR
    !insertmacro MULTIUSER_INIT
    ${If} $R9 != ""
    ${AndIf} $Upgrading != 1
        StrCpy $INSTDIR $R9
    ${EndIf}
FunctionEnd

; Called by MultiUser each time the install mode is set: an earlier install of that mode is
; upgraded in its folder.
Function InstallModeChosen
    StrCpy $Upgrading 0
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\${APP_EXE}"
        StrCpy $INSTDIR $0
        StrCpy $Upgrading 1
    ${EndIf}
FunctionEnd

; An upgrade keeps the earlier folder: there is nothing to choose.
Function DirectoryPageShown
    ${If} $Upgrading == 1
        Abort
    ${EndIf}
FunctionEnd

Function DirectoryPageLeft
    Call FolderAccepted
    Pop $0
    ${If} $0 != 1
        MessageBox MB_OK|MB_ICONEXCLAMATION "$(FolderNotEmpty)"
        Abort
    ${EndIf}
FunctionEnd

; Pushes 1 when the install folder is missing, empty or an earlier install of this tool.
Function FolderAccepted
    ${DirState} "$INSTDIR" $0
    ${If} $0 == 1
    ${AndIfNot} ${FileExists} "$INSTDIR\${APP_EXE}"
        Push 0
    ${ElseIf} $0 == 1
    ${AndIfNot} ${FileExists} "$INSTDIR\uninstall.exe"
        Push 0
    ${Else}
        Push 1
    ${EndIf}
FunctionEnd

Section "${APP_NAME}" SectionProgram
    SectionIn RO
    Call FolderAccepted
    Pop $0
    ${If} $0 != 1
        DetailPrint "$(FolderNotEmpty)"
        SetErrorLevel ${EXIT_FOLDER_NOT_EMPTY}
        ${If} ${Silent}
            Quit
        ${EndIf}
        Abort
    ${EndIf}
    Call UnpackHelper
    Call WaitForRunningCopies

    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateDirectory "$SMPROGRAMS\${APP_NAME}"
    CreateShortcut "$SMPROGRAMS\${APP_NAME}\${APP_NAME}.lnk" "$INSTDIR\${APP_EXE}" \
        "" "$INSTDIR\${APP_EXE}" 0
    CreateShortcut "$SMPROGRAMS\${APP_NAME}\Uninstall ${APP_NAME}.lnk" "$INSTDIR\uninstall.exe"

    ; Templates open with the window, shown with the tool's icon.
    WriteRegStr SHCTX "Software\Classes\.ftpl" "" "${APP_KEY}.Template"
    WriteRegStr SHCTX "Software\Classes\${APP_KEY}.Template" "" "$(TemplateType)"
    WriteRegStr SHCTX "Software\Classes\${APP_KEY}.Template\DefaultIcon" "" "$INSTDIR\${APP_EXE},0"
    WriteRegStr SHCTX "Software\Classes\${APP_KEY}.Template\shell\open\command" "" \
        '"$INSTDIR\${APP_EXE}" "%1"'
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    ${If} $MultiUser.InstallMode == "AllUsers"
        StrCpy $0 '"$INSTDIR\uninstall.exe" /AllUsers'
    ${Else}
        StrCpy $0 '"$INSTDIR\uninstall.exe" /CurrentUser'
    ${EndIf}
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${APP_EXE},0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Kelvane config tool developers"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" "$0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" "$0 /S"
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${ESTIMATED_SIZE}
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Ticked by default: scripts and the station call kelvane-cli by name. The folder is marked as
; put on the PATH only when this install (or the earlier one it upgrades) put it there, so
; that the uninstaller leaves a PATH entry the user made.
Section "$(PutOnPath)" SectionPath
    Call PathScope
    Pop $1
    ExecWait '"$Helper" path-add $1 "$INSTDIR"' $0
    ${If} $0 == ${HELPER_CHANGED}
        WriteRegDWORD SHCTX "${SETTINGS_KEY}" "OnPath" 1
    ${ElseIf} $0 == ${HELPER_CREATED}
        WriteRegDWORD SHCTX "${SETTINGS_KEY}" "OnPath" 1
        WriteRegDWORD SHCTX "${SETTINGS_KEY}" "PathCreated" 1
    ${ElseIf} $0 != ${HELPER_UNCHANGED}
        DetailPrint "$(PathNotChanged)"
    ${EndIf}
SectionEnd

; An upgrade whose PATH box is cleared takes the folder off the PATH.
Section "-PathCleared"
    ${IfNot} ${SectionIsSelected} ${SectionPath}
        Call RemoveFromPath
    ${EndIf}
SectionEnd

; ---------------------------------------------------------------------------------------------
; The uninstaller: it deletes the files the installer put there (the list is made from the
; same folder when the installer is built), then the folders only when they are empty, so
; that files of the user's or of other programs stay.

Function un.onInit
    SetRegView 64
    ; The uninstaller removes the install it sits in, whose install that is: the one named by
    ; /AllUsers or /CurrentUser (the uninstall key's command says which), else the user's own
    ; when its uninstall key names this folder.
    StrCpy $R9 $INSTDIR
    !insertmacro MULTIUSER_UNINIT
    ${GetParameters} $0
    StrCpy $2 0
    ClearErrors
    ${GetOptions} $0 "/AllUsers" $1
    ${IfNot} ${Errors}
        StrCpy $2 1
    ${EndIf}
    ClearErrors
    ${GetOptions} $0 "/CurrentUser" $1
    ${IfNot} ${Errors}
        StrCpy $2 1
    ${EndIf}
    ${If} $2 == 0
        ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
        ${If} $1 == $R9
            Call un.MultiUser.InstallMode.CurrentUser
        ${Else}
            Call un.MultiUser.InstallMode.AllUsers
        ${EndIf}
    ${EndIf}
    StrCpy $INSTDIR $R9
FunctionEnd

Section "Uninstall"
    Call un.UnpackHelper
    Call un.WaitForRunningCopies
    Call un.RemoveFromPath

    ReadRegStr $0 SHCTX "Software\Classes\.ftpl" ""
    ${If} $0 == "${APP_KEY}.Template"
        DeleteRegKey SHCTX "Software\Classes\.ftpl"
    ${EndIf}
    DeleteRegKey SHCTX "Software\Classes\${APP_KEY}.Template"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    Delete "$SMPROGRAMS\${APP_NAME}\${APP_NAME}.lnk"
    Delete "$SMPROGRAMS\${APP_NAME}\Uninstall ${APP_NAME}.lnk"
    RMDir "$SMPROGRAMS\${APP_NAME}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ; The folder an install before this version kept here.
    DeleteRegValue SHCTX "${SETTINGS_KEY}" "InstallFolder"
    DeleteRegKey /ifempty SHCTX "${SETTINGS_KEY}"

    !include "${FILE_LIST}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
SectionEnd
