; The Windows installer of the Kelvane config tool. scripts/windows runs makensis on it with
;   -DVERSION=<version> -DSTAGE=<folder cmake --install filled> -DOUTFILE=<setup .exe>
;   -DHELPER=<kelvane-setup-helper.exe> -DFILE_LIST=<.nsh that deletes the staged files>
;   -DUNINSTALL_LAUNCHER=<uninstall.exe> -DVERSION_INFO=<installer-version.nsh>
;   -DESTIMATED_SIZE=<the staged files' size in KiB> [-DSIGN_UNINSTALLER=<command>]
; It installs the folder as it is, for every user (Program Files, the machine's PATH) or for
; the current user only (the user's programs folder and PATH, no administrator rights), adds
; a Start-menu entry with the tool's icon and an uninstaller, and, when its box is ticked,
; puts the folder (and so kelvane-cli.exe) on the PATH. An earlier install is upgraded in its
; own folder. The PATH is changed by the helper program, outside the installer's strings
; (1,024 characters), so that a PATH of any length keeps every other character.
; "/S" installs and uninstalls silently, "/AllUsers" or "/CurrentUser" chooses whose install,
; "/NoPath" leaves the PATH as it is (the box starts cleared), "/LOG=FILE" writes the log
; there instead of %TEMP%, "/D=folder" (last) chooses where. Each run writes a log of what it
; did and the status it ended with (the EXIT_ statuses below).
; The uninstall command the install registers, uninstall.exe, is a small program
; (setup/windows/uninstall_launcher.cpp) that runs the uninstaller proper, uninstall-steps.exe,
; from a temporary copy and waits for it, so that its status is the uninstall's own and the
; folder can go too.

Target amd64-unicode
Unicode true
SetCompressor /SOLID lzma

!define APP_NAME "Kelvane config tool"
!define APP_KEY "KelvaneConfigTool"
!define APP_EXE "kelvane-config-tool.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_KEY}"
!define SETTINGS_KEY "Software\${APP_KEY}"

; Exit statuses, of the installer and of the uninstall (README, "Windows"). 0 is success; 1
; and 2 are the installer's own (cancelled; stopped on an error).
!define EXIT_CANCELLED 1
!define EXIT_FAILED 2
!define EXIT_FOLDER_NOT_EMPTY 3
!define EXIT_RUNNING 4
!define EXIT_FOLDER_STAYS 5
; The uninstaller proper, which uninstall.exe runs.
!define UNINSTALLER "uninstall-steps.exe"
; The logs' names in %TEMP%, where /LOG= names no other file.
!define INSTALL_LOG "kelvane-config-tool-setup.log"
!define UNINSTALL_LOG "kelvane-config-tool-uninstall.log"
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
!include "TextFunc.nsh"
!include "WordFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"
!include "x64.nsh"

Name "${APP_NAME} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${APP_NAME} ${VERSION}"

!include "${VERSION_INFO}"
; Sharp text at the screen's scale: aware of each monitor's DPI where Windows offers it, else
; of the system's.
ManifestDPIAware true
ManifestDPIAwareness "PerMonitorV2,System"
ManifestSupportedOS all

!ifdef SIGN_UNINSTALLER
    !uninstfinalize '${SIGN_UNINSTALLER} "%1"' = 0
!endif

!define MUI_ICON "${STAGE}\kelvane-config-tool.ico"
!define MUI_UNICON "${STAGE}\kelvane-config-tool.ico"
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\${APP_EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "$(StartTheTool)"
; Cancel, noted in the log.
!define MUI_CUSTOMFUNCTION_ABORT UserCancelled
!define MUI_CUSTOMFUNCTION_UNABORT un.UserCancelled

; Whether an earlier install is being upgraded (its folder is then kept), and the helper.
Var Upgrading
Var Helper
; Whether /NoPath was given: the PATH stays as it is.
Var NoPath
; The log: its file's handle and name; and the status the run ends with.
Var Log
Var LogPath
Var Status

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

; ${Log} "text" adds a line to the log; ${Stop} STATUS "text" logs the text and the status and
; ends the run with that status.
!define Log "!insertmacro LogLine"
!macro LogLine text
    Push "${text}"
    !ifdef __UNINSTALL__
        Call un.WriteLog
    !else
        Call WriteLog
    !endif
!macroend
!define Stop "!insertmacro StopWith"
!macro StopWith status text
    ${Log} "${text}"
    StrCpy $Status ${status}
    ${Log} "Status ${status}."
    SetErrorLevel ${status}
    Quit
!macroend

!macro LOG_FUNCTIONS PREFIX DEFAULT_NAME
    ; Opens the log, replacing an earlier one: the file /LOG= names, else DEFAULT_NAME in
    ; %TEMP%. A log that cannot be written stops the run before it changes anything.
    Function ${PREFIX}OpenLog
        StrCpy $Status 0
        ${GetParameters} $0
        ; The file's name quoted as /LOG="FILE" or, as programs that quote each argument
        ; whole write it, "/LOG=FILE".
        ${WordReplace} $0 '"/LOG=' '/LOG="' "+" $0
        ClearErrors
        ${GetOptions} $0 "/LOG=" $LogPath
        ${If} ${Errors}
        ${OrIf} $LogPath == ""
            StrCpy $LogPath "$TEMP\${DEFAULT_NAME}"
        ${EndIf}
        ClearErrors
        FileOpen $Log "$LogPath" w
        ${If} ${Errors}
            StrCpy $Log ""
            ${IfNot} ${Silent}
                MessageBox MB_OK|MB_ICONSTOP "$(LogNotWritten)"
            ${EndIf}
            SetErrorLevel ${EXIT_FAILED}
            Quit
        ${EndIf}
        FileWriteUTF16LE /BOM $Log ""
        ${GetTime} "" "L" $1 $2 $3 $4 $5 $6 $7
        ${Log} "${APP_NAME} ${VERSION}, $3-$2-$1 $5:$6:$7, started as: $CMDLINE"
    FunctionEnd

    Function ${PREFIX}WriteLog
        Exch $0
        ${If} $Log != ""
            FileWriteUTF16LE $Log "$0$\r$\n"
        ${EndIf}
        Pop $0
    FunctionEnd
!macroend
!insertmacro LOG_FUNCTIONS "" "${INSTALL_LOG}"
!insertmacro LOG_FUNCTIONS "un." "${UNINSTALL_LOG}"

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
        ${TrimNewLines} $1 $2
        ${Log} "Running from $INSTDIR: $2"
        IfSilent stop
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ToolRunning)$\r$\n$\r$\n$1" IDRETRY check
    stop:
        ${Stop} ${EXIT_RUNNING} "Stopped: the tool runs from $INSTDIR; nothing was changed."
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
        ${Log} "Took $INSTDIR off the $1 PATH (helper status $0)."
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
    Call OpenLog
    ; MultiUser sets the folder of the install mode; a folder given with /D= wins over it.
    StrCpy $R9 $INSTDIR
    !insertmacro MULTIUSER_INIT
    ${If} $R9 != ""
    ${AndIf} $Upgrading != 1
        StrCpy $INSTDIR $R9
    ${EndIf}
    Call ApplyPathOption
    ${If} $Upgrading == 1
        ${Log} "Upgrading the install for $MultiUser.InstallMode in $INSTDIR."
    ${Else}
        ${Log} "Installing for $MultiUser.InstallMode into $INSTDIR."
    ${EndIf}
FunctionEnd

Function .onInstSuccess
    ${Log} "Installed into $INSTDIR. Status 0."
FunctionEnd

Function .onInstFailed
    ${If} $Status == 0
        StrCpy $Status ${EXIT_FAILED}
    ${EndIf}
    ${Log} "The install did not finish. Status $Status."
FunctionEnd

Function UserCancelled
    ${Log} "Cancelled by the user. Status ${EXIT_CANCELLED}."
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
        ${If} ${Silent}
            ${Stop} ${EXIT_FOLDER_NOT_EMPTY} "Stopped: $INSTDIR holds other files; nothing was changed."
        ${EndIf}
        ${Log} "$INSTDIR holds other files; nothing was changed."
        StrCpy $Status ${EXIT_FOLDER_NOT_EMPTY}
        SetErrorLevel ${EXIT_FOLDER_NOT_EMPTY}
        Abort
    ${EndIf}
    Call UnpackHelper
    Call WaitForRunningCopies

    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*.*"
    ${Log} "Installed the programs and their files in $INSTDIR."
    ; The uninstall command, and the uninstaller it runs.
    File "/oname=$INSTDIR\uninstall.exe" "${UNINSTALL_LAUNCHER}"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    ${Log} "Wrote the uninstaller: $INSTDIR\uninstall.exe."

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
    ${Log} "Registered the Start-menu entries, the .ftpl type and the uninstall command: $0"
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
        ${Log} "Put $INSTDIR on the $1 PATH."
    ${ElseIf} $0 == ${HELPER_CREATED}
        WriteRegDWORD SHCTX "${SETTINGS_KEY}" "OnPath" 1
        WriteRegDWORD SHCTX "${SETTINGS_KEY}" "PathCreated" 1
        ${Log} "Put $INSTDIR on the $1 PATH, a new value."
    ${ElseIf} $0 == ${HELPER_UNCHANGED}
        ${Log} "$INSTDIR is on the $1 PATH already."
    ${Else}
        DetailPrint "$(PathNotChanged)"
        ${Log} "The $1 PATH could not be changed (helper status $0)."
    ${EndIf}
SectionEnd

; An upgrade whose PATH box is cleared takes the folder off the PATH; with /NoPath the PATH
; stays as it is, an earlier install's entry included.
Section "-PathCleared"
    ${If} $NoPath == 1
        ${Log} "/NoPath: the PATH stays as it is."
    ${ElseIfNot} ${SectionIsSelected} ${SectionPath}
        Call RemoveFromPath
    ${EndIf}
SectionEnd

; /NoPath clears the PATH box (.onInit calls this once the sections are known).
Function ApplyPathOption
    StrCpy $NoPath 0
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/NoPath" $1
    ${IfNot} ${Errors}
        StrCpy $NoPath 1
        !insertmacro UnselectSection ${SectionPath}
    ${EndIf}
FunctionEnd

; ---------------------------------------------------------------------------------------------
; The uninstaller: it deletes the files the installer put there (the list is made from the
; same folder when the installer is built), then the folders only when they are empty, so
; that files of the user's or of other programs stay.

Function un.onInit
    SetRegView 64
    Call un.OpenLog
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
    ${Log} "Uninstalling the install for $MultiUser.InstallMode in $INSTDIR."
FunctionEnd

Function un.onUninstSuccess
    ${Log} "Status $Status."
FunctionEnd

Function un.onUninstFailed
    ${Log} "The uninstall did not finish. Status ${EXIT_FAILED}."
FunctionEnd

Function un.UserCancelled
    ${Log} "Cancelled by the user. Status ${EXIT_CANCELLED}."
FunctionEnd

; Notes a file or folder that stays in the install folder (a ${Locate} callback); uninstall.exe,
; which runs this uninstaller, removes itself and the folder once it ends.
Function un.NoteLeftover
    ${If} $R9 != "$INSTDIR\uninstall.exe"
        IntOp $R0 $R0 + 1
        ${Log} "Stays: $R9"
    ${EndIf}
    Push $0
FunctionEnd

; Whether the folder went: the status is EXIT_FOLDER_STAYS when anything but uninstall.exe
; stays in it, or it could not be removed though empty.
Function un.CheckFolderRemoved
    ${IfNot} ${FileExists} "$INSTDIR\*.*"
        ${Log} "Removed $INSTDIR."
        Return
    ${EndIf}
    StrCpy $R0 0
    ${Locate} "$INSTDIR" "/L=FD /G=1" "un.NoteLeftover"
    ${If} $R0 != 0
        StrCpy $Status ${EXIT_FOLDER_STAYS}
        ${Log} "$INSTDIR stays: it holds the files above, which this install did not put there or could not delete."
    ${ElseIfNot} ${FileExists} "$INSTDIR\uninstall.exe"
        StrCpy $Status ${EXIT_FOLDER_STAYS}
        ${Log} "$INSTDIR stays, empty: a program may have it open."
    ${Else}
        ${Log} "Removed everything in $INSTDIR but uninstall.exe, which removes itself and the folder."
    ${EndIf}
    SetErrorLevel $Status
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

    ${Log} "Removed the Start-menu entries, the .ftpl type and the uninstall key."

    !include "${FILE_LIST}"
    Delete "$INSTDIR\${UNINSTALLER}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Call un.CheckFolderRemoved
    ${Log} "Kept on purpose: the audit trail, keys and settings in %LOCALAPPDATA%\Kelvane of each user."
SectionEnd
