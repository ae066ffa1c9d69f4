; The installer's own texts in its three languages (MUI's language files give the rest).

LangString StartTheTool ${LANG_ENGLISH} "Start the tool"
LangString StartTheTool ${LANG_RUSSIAN} "Запустить программу"
LangString StartTheTool ${LANG_SIMPCHINESE} "启动本工具"

LangString PutOnPath ${LANG_ENGLISH} "Put kelvane-cli on the PATH"
LangString PutOnPath ${LANG_RUSSIAN} "Добавить kelvane-cli в PATH"
LangString PutOnPath ${LANG_SIMPCHINESE} "将 kelvane-cli 加入 PATH"

LangString TemplateType ${LANG_ENGLISH} "Kelvane logger template"
LangString TemplateType ${LANG_RUSSIAN} "Шаблон регистратора Kelvane"
LangString TemplateType ${LANG_SIMPCHINESE} "Kelvane 记录仪模板"

LangString FolderNotEmpty ${LANG_ENGLISH} "The folder $INSTDIR holds other files. Choose an empty or a new folder."
LangString FolderNotEmpty ${LANG_RUSSIAN} "В папке $INSTDIR есть другие файлы. Выберите пустую или новую папку."
LangString FolderNotEmpty ${LANG_SIMPCHINESE} "文件夹 $INSTDIR 中有其他文件。请选择一个空文件夹或新文件夹。"

LangString ToolRunning ${LANG_ENGLISH} "The Kelvane config tool is running from $INSTDIR. Close it, then choose Retry:"
LangString ToolRunning ${LANG_RUSSIAN} "Программа Kelvane config tool запущена из $INSTDIR. Закройте её и нажмите «Повтор»:"
LangString ToolRunning ${LANG_SIMPCHINESE} "Kelvane config tool 正在从 $INSTDIR 运行。请关闭它，然后选择“重试”："

LangString PathNotChanged ${LANG_ENGLISH} "The PATH could not be changed."
LangString PathNotChanged ${LANG_RUSSIAN} "Не удалось изменить PATH."
LangString PathNotChanged ${LANG_SIMPCHINESE} "无法更改 PATH。"

LangString LogNotWritten ${LANG_ENGLISH} "The log file $LogPath cannot be written. Choose another one with /LOG=FILE."
LangString LogNotWritten ${LANG_RUSSIAN} "Не удаётся записать файл журнала $LogPath. Укажите другой файл с помощью /LOG=ФАЙЛ."
LangString LogNotWritten ${LANG_SIMPCHINESE} "无法写入日志文件 $LogPath。请用 /LOG=文件 指定另一个文件。"
