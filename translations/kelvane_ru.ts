<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AuditRecordDetails</name>
    <message>
        <source>command line</source>
        <translation>командная строка</translation>
    </message>
    <message>
        <source>window</source>
        <translation>окно</translation>
    </message>
    <message>
        <source>%1 over %2</source>
        <translation>%1 через %2</translation>
    </message>
    <message>
        <source>ended unknown (the record was never ended)</source>
        <translation>завершена неизвестно (запись так и не была завершена)</translation>
    </message>
    <message>
        <source>%1, at %2</source>
        <translation>%1, в %2</translation>
    </message>
    <message>
        <source>%1: %2, at %3</source>
        <translation>%1: %2, в %3</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Оператор</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Компьютер</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Станция</translation>
    </message>
    <message>
        <source>%1, record %2 of its chain</source>
        <translation>%1, запись %2 её цепочки</translation>
    </message>
    <message>
        <source>Front end</source>
        <translation>Интерфейс</translation>
    </message>
    <message>
        <source>%1, version %2</source>
        <translation>%1, версия %2</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Действие</translation>
    </message>
    <message>
        <source>Logger</source>
        <translation>Логгер</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Причина</translation>
    </message>
    <message>
        <source>(none given)</source>
        <translation>(не указана)</translation>
    </message>
    <message>
        <source>Run log</source>
        <translation>Журнал прогона</translation>
    </message>
    <message>
        <source>Ending</source>
        <translation>Завершение</translation>
    </message>
    <message>
        <source>changed (the value is never recorded)</source>
        <translation>изменён (значение никогда не записывается)</translation>
    </message>
    <message>
        <source>⚠ read back as %1</source>
        <translation>⚠ считано обратно как %1</translation>
    </message>
    <message>
        <source>Settings changed (as read before → as sent)</source>
        <translation>Изменённые настройки (как считано до → как отправлено)</translation>
    </message>
    <message>
        <source>No setting was changed.</source>
        <translation>Ни одна настройка не изменена.</translation>
    </message>
    <message>
        <source>Commands, in the order sent</source>
        <translation>Команды в порядке отправки</translation>
    </message>
    <message>
        <source>(none recorded)</source>
        <translation>(не записаны)</translation>
    </message>
</context>
<context>
    <name>AuditRecordWords</name>
    <message>
        <source>node %1</source>
        <translation>узел %1</translation>
    </message>
    <message>
        <source>write</source>
        <translation>запись</translation>
    </message>
    <message>
        <source>provision</source>
        <translation>подготовка на станции</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>восстановление</translation>
    </message>
    <message>
        <source>Mode=2</source>
        <translation>Mode=2</translation>
    </message>
    <message>
        <source>generate PDF</source>
        <translation>создание PDF</translation>
    </message>
    <message>
        <source>done</source>
        <translation>выполнено</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>отклонено</translation>
    </message>
    <message>
        <source>no reply</source>
        <translation>нет ответа</translation>
    </message>
    <message>
        <source>link lost</source>
        <translation>связь потеряна</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>прервано</translation>
    </message>
    <message>
        <source>declined</source>
        <translation>отменено</translation>
    </message>
    <message>
        <source>input refused</source>
        <translation>ввод отклонён</translation>
    </message>
    <message>
        <source>ended unknown</source>
        <translation>завершена неизвестно</translation>
    </message>
</context>
<context>
    <name>AuditRecordsModel</name>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Оператор</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>ID логгера</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Действие</translation>
    </message>
    <message>
        <source>Ending</source>
        <translation>Завершение</translation>
    </message>
</context>
<context>
    <name>AuditTrail</name>
    <message>
        <source>the chain of %1 is missing</source>
        <translation>цепочка %1 отсутствует</translation>
    </message>
    <message>
        <source>no place was given</source>
        <translation>место записи не выдано</translation>
    </message>
    <message>
        <source>record %1 is missing or already ended</source>
        <translation>запись %1 отсутствует или уже завершена</translation>
    </message>
    <message>
        <source>PostgreSQL is not available in this build</source>
        <translation>PostgreSQL недоступен в этой сборке</translation>
    </message>
    <message>
        <source>the %1 driver of Qt SQL is not installed</source>
        <translation>драйвер %1 модуля Qt SQL не установлен</translation>
    </message>
    <message>
        <source>cannot make the folder %1</source>
        <translation>не удаётся создать папку %1</translation>
    </message>
    <message>
        <source>cannot be opened</source>
        <translation>не удаётся открыть</translation>
    </message>
    <message>
        <source>cannot be written</source>
        <translation>недоступен для записи</translation>
    </message>
    <message>
        <source>is full</source>
        <translation>переполнен</translation>
    </message>
    <message>
        <source>is locked by another program past the wait</source>
        <translation>заблокирован другой программой дольше времени ожидания</translation>
    </message>
    <message>
        <source>lost its connection</source>
        <translation>потерял соединение</translation>
    </message>
    <message>
        <source>was made by a newer version of the tool</source>
        <translation>создан более новой версией программы</translation>
    </message>
    <message>
        <source>cannot be signed: the station key is unavailable</source>
        <translation>не удаётся подписать: ключ рабочего места недоступен</translation>
    </message>
    <message>
        <source>refused the change</source>
        <translation>отклонил изменение</translation>
    </message>
    <message>
        <source>The audit trail %1 %2</source>
        <translation>Журнал аудита %1: %2</translation>
    </message>
    <message>
        <source>named by KELVANE_AUDIT_DB or the settings file&apos;s audit/database</source>
        <translation>заданный в KELVANE_AUDIT_DB или в параметре audit/database файла настроек</translation>
    </message>
    <message>
        <source>it is neither the path of an SQLite file nor postgresql://USER@HOST[:PORT]/DATABASE</source>
        <translation>это не путь к файлу SQLite и не postgresql://USER@HOST[:PORT]/DATABASE</translation>
    </message>
    <message>
        <source>its schema is version %1; this tool knows up to %2</source>
        <translation>версия его схемы %1; эта программа знает версии до %2</translation>
    </message>
    <message>
        <source>named by the settings file</source>
        <translation>названный в файле настроек</translation>
    </message>
    <message>
        <source>the settings file</source>
        <translation>файл настроек</translation>
    </message>
    <message>
        <source>it is %1, not a regular file</source>
        <translation>это %1, а не обычный файл</translation>
    </message>
</context>
<context>
    <name>AuditTrailDialog</name>
    <message>
        <source>Audit trail</source>
        <translation>Журнал аудита</translation>
    </message>
    <message>
        <source>Audit trail: %1</source>
        <translation>Журнал аудита: %1</translation>
    </message>
    <message>
        <source>Device ID:</source>
        <translation>ID логгера:</translation>
    </message>
    <message>
        <source>any logger</source>
        <translation>любой логгер</translation>
    </message>
    <message>
        <source>From</source>
        <translation>С</translation>
    </message>
    <message>
        <source>Until</source>
        <translation>По</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Проверить</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Экспорт…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>The audit trail cannot be read: %1</source>
        <translation>Журнал аудита не удаётся прочитать: %1</translation>
    </message>
    <message>
        <source>Reading the records…</source>
        <translation>Чтение записей…</translation>
    </message>
    <message>
        <source>There are no records yet: %1 does not exist. A record is kept there once a command changes a logger.</source>
        <translation>Записей пока нет: %1 не существует. Запись появится там, как только какая-либо команда изменит логгер.</translation>
    </message>
    <message>
        <source>Records shown: %1.</source>
        <translation>Показано записей: %1.</translation>
    </message>
    <message>
        <source>Verifying every chain of the audit trail…</source>
        <translation>Проверка всех цепочек журнала аудита…</translation>
    </message>
    <message>
        <source>There are no records yet, so there is nothing to verify: %1 does not exist.</source>
        <translation>Записей пока нет, проверять нечего: %1 не существует.</translation>
    </message>
    <message>
        <source>The audit trail cannot be verified: %1</source>
        <translation>Журнал аудита не удаётся проверить: %1</translation>
    </message>
    <message>
        <source>CSV files</source>
        <translation>Файлы CSV</translation>
    </message>
    <message>
        <source>Writing %1…</source>
        <translation>Запись %1…</translation>
    </message>
    <message>
        <source>The records were not exported to %1.
%2</source>
        <translation>Записи не экспортированы в %1.
%2</translation>
    </message>
    <message>
        <source>The records were not exported.</source>
        <translation>Записи не экспортированы.</translation>
    </message>
    <message>
        <source>Records exported: %1, to %2.</source>
        <translation>Экспортировано записей: %1, в %2.</translation>
    </message>
</context>
<context>
    <name>AuditVerifyOutcome</name>
    <message>
        <source>it was changed after it was signed</source>
        <translation>она изменена после подписания</translation>
    </message>
    <message>
        <source>records before it were deleted</source>
        <translation>записи перед ней удалены</translation>
    </message>
    <message>
        <source>it was not made in this place by its station</source>
        <translation>она сделана не её станцией или не на этом месте</translation>
    </message>
    <message>
        <source>it was moved out of its place</source>
        <translation>она перемещена со своего места</translation>
    </message>
    <message>
        <source>records after it were deleted</source>
        <translation>записи после неё удалены</translation>
    </message>
    <message>
        <source>the chain&apos;s signing key was replaced</source>
        <translation>ключ подписи цепочки заменён</translation>
    </message>
    <message>
        <source>Chain %1 (%2): %3.</source>
        <translation>Цепочка %1 (%2): %3.</translation>
    </message>
    <message>
        <source>Record %1, of no chain: %2.</source>
        <translation>Запись %1 вне цепочек: %2.</translation>
    </message>
    <message>
        <source>Record %1 of chain %2 (%3): %4.</source>
        <translation>Запись %1 цепочки %2 (%3): %4.</translation>
    </message>
    <message>
        <source>Records checked: %1, in chains: %2.</source>
        <translation>Проверено записей: %1, в цепочках: %2.</translation>
    </message>
    <message>
        <source>Every record holds: each is signed by its station&apos;s key and follows on from the one before it; none was changed, deleted, inserted or put out of order.</source>
        <translation>Все записи в порядке: каждая подписана ключом своей станции и следует за предыдущей; ни одна не изменена, не удалена, не вставлена и не переставлена.</translation>
    </message>
    <message>
        <source>The audit trail does not hold. The first record that does not, in each chain where one does not:</source>
        <translation>Журнал аудита нарушен. Первая нарушенная запись в каждой цепочке, где такая есть:</translation>
    </message>
</context>
<context>
    <name>ChainVerifier</name>
    <message>
        <source>it belongs to no chain</source>
        <translation>она не относится ни к одной цепочке</translation>
    </message>
</context>
<context>
    <name>CommandEndings</name>
    <message>
        <source>Get Time Error!</source>
        <translation>Ошибка получения времени!</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Get UTC-0 Time Error! Retry?</source>
        <translation>Ошибка получения времени UTC-0! Повторить?</translation>
    </message>
    <message>
        <source>A logger was found at %1 but cannot be opened: this user has no access to it.
Install the udev rule of docs/device-access.md (or the tool&apos;s package), then unplug the logger and plug it in again.</source>
        <translation>Логгер найден на %1, но его не удаётся открыть: у этого пользователя нет к нему доступа.
Установите правило udev из docs/device-access.md (или пакет программы), затем отключите логгер и подключите его снова.</translation>
    </message>
    <message>
        <source>The audit trail could not be written, so nothing was sent to the logger.
%1</source>
        <translation>Не удалось сделать запись в журнале аудита, поэтому логгеру ничего не отправлено.
%1</translation>
    </message>
    <message>
        <source>The audit record of this change could not be ended.
%1
The logger has taken the change%2; the record is shown as &quot;ended unknown&quot; from the next start of the tool on.</source>
        <translation>Не удалось завершить запись журнала аудита об этом изменении.
%1
Логгер уже принял изменение%2; со следующего запуска программы запись показывается как «завершена неизвестно».</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
</context>
<context>
    <name>DataFolderMoveText</name>
    <message>
        <source>%1 holds a file of that name</source>
        <translation>в %1 уже есть файл с таким именем</translation>
    </message>
    <message>
        <source>its database %1 is not there</source>
        <translation>его базы данных %1 там нет</translation>
    </message>
    <message>
        <source>%1 cannot be made</source>
        <translation>не удаётся создать %1</translation>
    </message>
    <message>
        <source>The tool keeps your files in %1 now: %2 moved there from %3.</source>
        <translation>Теперь программа хранит ваши файлы в %1; из %3 туда перенесено: %2.</translation>
    </message>
    <message>
        <source>%1 could not be moved and stays in %2: %3.</source>
        <translation>Не удалось перенести %1, файл остаётся в %2: %3.</translation>
    </message>
    <message>
        <source>%1 stayed in %2, since %3 has its own.</source>
        <translation>%1 остаётся в %2, так как в %3 есть свой.</translation>
    </message>
</context>
<context>
    <name>DataFolderNotice</name>
    <message>
        <source>Your files</source>
        <translation>Ваши файлы</translation>
    </message>
</context>
<context>
    <name>FileKind</name>
    <message>
        <source>%1 %2 is %3, not a regular file</source>
        <translation>%1 %2 — %3, а не обычный файл</translation>
    </message>
    <message>
        <source>; replace it with a regular file or remove it</source>
        <translation>; замените его обычным файлом или удалите</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>папка</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>именованный канал</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>устройство</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>сокет</translation>
    </message>
    <message>
        <source>no regular file</source>
        <translation>особый файл</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>substitutions nested more than %1 deep</source>
        <translation>подстановки вложены глубже %1 уровней</translation>
    </message>
    <message>
        <source>a reference must have the form %(name)s</source>
        <translation>ссылка должна иметь вид %(name)s</translation>
    </message>
    <message>
        <source>a percent sign must be followed by %% or %(name)s</source>
        <translation>знак процента допустим только в виде %% или %(name)s</translation>
    </message>
    <message>
        <source>it refers to the missing key &quot;%1&quot;</source>
        <translation>оно ссылается на отсутствующий ключ &quot;%1&quot;</translation>
    </message>
    <message>
        <source>it grows too long through substitution</source>
        <translation>после подстановок оно становится слишком длинным</translation>
    </message>
    <message>
        <source>The value of key &quot;%1&quot; in section [%2] cannot be read: %3</source>
        <translation>Не удаётся прочитать значение ключа &quot;%1&quot; в разделе [%2]: %3</translation>
    </message>
    <message>
        <source>The section [%1] is missing</source>
        <translation>Раздел [%1] отсутствует</translation>
    </message>
    <message>
        <source>The key &quot;%1&quot; is missing from section [%2]</source>
        <translation>В разделе [%2] нет ключа &quot;%1&quot;</translation>
    </message>
    <message>
        <source>a line stands before the first section header</source>
        <translation>строка стоит перед заголовком первого раздела</translation>
    </message>
    <message>
        <source>the section [%1] is given twice</source>
        <translation>раздел [%1] указан дважды</translation>
    </message>
    <message>
        <source>the line is neither a section header, a key line, a comment nor a continuation</source>
        <translation>строка не является ни заголовком раздела, ни строкой ключа, ни комментарием, ни продолжением</translation>
    </message>
    <message>
        <source>the key line has no key</source>
        <translation>в строке ключа нет имени ключа</translation>
    </message>
    <message>
        <source>the key &quot;%1&quot; is given twice in section [%2]</source>
        <translation>ключ &quot;%1&quot; указан в разделе [%2] дважды</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Строка %1: %2</translation>
    </message>
    <message>
        <source>The section name &quot;%1&quot; cannot be written</source>
        <translation>Имя раздела &quot;%1&quot; нельзя записать</translation>
    </message>
    <message>
        <source>The key &quot;%1&quot; cannot be written</source>
        <translation>Ключ &quot;%1&quot; нельзя записать</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; holds a percent sign that is neither %% nor part of %(name)s</source>
        <translation>Значение &quot;%1&quot; содержит знак процента, который не является ни %%, ни частью %(name)s</translation>
    </message>
</context>
<context>
    <name>InputCheck</name>
    <message>
        <source>A password of spaces alone cannot be used; an empty field clears the password.</source>
        <translation>Пароль из одних пробелов недопустим; пустое поле снимает пароль.</translation>
    </message>
</context>
<context>
    <name>LangData</name>
    <message>
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>°F</source>
        <translation>°F</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>ID логгера</translation>
    </message>
    <message>
        <source>Recording Interval</source>
        <translation>Интервал записи</translation>
    </message>
    <message>
        <source>Start Delay</source>
        <translation>Задержка старта</translation>
    </message>
    <message>
        <source>Min(s)</source>
        <translation>мин</translation>
    </message>
    <message>
        <source>Device Time</source>
        <translation>Время логгера</translation>
    </message>
    <message>
        <source>Local Computer Time</source>
        <translation>Время компьютера</translation>
    </message>
    <message>
        <source>Time Zone</source>
        <translation>Часовой пояс</translation>
    </message>
    <message>
        <source>Enable Stop Button</source>
        <translation>Остановка кнопкой</translation>
    </message>
    <message>
        <source>Start Mode</source>
        <translation>Режим старта</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Вручную</translation>
    </message>
    <message>
        <source>Timed</source>
        <translation>По времени</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Время старта</translation>
    </message>
    <message>
        <source>Alarm Parameter</source>
        <translation>Пороги тревоги</translation>
    </message>
    <message>
        <source>Temperature (°C)</source>
        <translation>Температура (°C)</translation>
    </message>
    <message>
        <source>Humidity (%)</source>
        <translation>Влажность (%)</translation>
    </message>
    <message>
        <source>Violation Type</source>
        <translation>Тип нарушения</translation>
    </message>
    <message>
        <source>Cumulative</source>
        <translation>Суммарно</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Непрерывно</translation>
    </message>
    <message>
        <source>Violation Time</source>
        <translation>Время нарушения</translation>
    </message>
    <message>
        <source>Higher</source>
        <translation>Выше</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>Ниже</translation>
    </message>
    <message>
        <source>Generate PDF</source>
        <translation>Создать PDF</translation>
    </message>
    <message>
        <source>Load Template</source>
        <translation>Загрузить шаблон</translation>
    </message>
    <message>
        <source>Save Template</source>
        <translation>Сохранить шаблон</translation>
    </message>
    <message>
        <source>Read Device</source>
        <translation>Считать логгер</translation>
    </message>
    <message>
        <source>Save to Device</source>
        <translation>Записать в логгер</translation>
    </message>
    <message>
        <source>PDF Company Name</source>
        <translation>Компания в PDF</translation>
    </message>
    <message>
        <source>PDF URL</source>
        <translation>URL в PDF</translation>
    </message>
    <message>
        <source>PDF Title Color</source>
        <translation>Цвет заголовка PDF</translation>
    </message>
    <message>
        <source>PDF Title</source>
        <translation>Заголовок PDF</translation>
    </message>
    <message>
        <source>PDF Shipment ID</source>
        <translation>Номер груза в PDF</translation>
    </message>
    <message>
        <source>PDF Language</source>
        <translation>Язык PDF</translation>
    </message>
    <message>
        <source>PDF Time Format</source>
        <translation>Формат даты PDF</translation>
    </message>
    <message>
        <source>YY-MM-DD</source>
        <translation>ГГ-ММ-ДД</translation>
    </message>
    <message>
        <source>MM-DD-YY</source>
        <translation>ММ-ДД-ГГ</translation>
    </message>
    <message>
        <source>DD-MM-YY</source>
        <translation>ДД-ММ-ГГ</translation>
    </message>
    <message>
        <source>Template saved OK.</source>
        <translation>Шаблон сохранён.</translation>
    </message>
    <message>
        <source>Setup device OK.</source>
        <translation>Логгер настроен.</translation>
    </message>
    <message>
        <source>Read device OK.</source>
        <translation>Логгер считан.</translation>
    </message>
    <message>
        <source>Loaded template OK.</source>
        <translation>Шаблон загружен.</translation>
    </message>
    <message>
        <source>PDF Password</source>
        <translation>Пароль PDF</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Подсказка</translation>
    </message>
    <message>
        <source>Recording interval range: 1~720 minutes.</source>
        <translation>Интервал записи: 1~720 минут.</translation>
    </message>
    <message>
        <source>Start delay range: 0~1440 minutes.</source>
        <translation>Задержка старта: 0~1440 минут.</translation>
    </message>
    <message>
        <source>Parameters cannot contain ##.</source>
        <translation>Параметры не могут содержать ##.</translation>
    </message>
    <message>
        <source>Parameter is too long, maximum length:</source>
        <translation>Значение слишком длинное, наибольшая длина:</translation>
    </message>
    <message>
        <source>The temperature threshold is not valid. 
Must be an integer or a decimal between -30 ~ 70.
  High Temp &gt; Low Temp</source>
        <translation>Порог температуры задан неверно.
Допустимо целое или десятичное число от -30 ~ 70.
Верхний порог &gt; нижнего порога</translation>
    </message>
    <message>
        <source>Color data format error! 
 Exp: FF9A23</source>
        <translation>Неверный формат цвета!
Пример: FF9A23</translation>
    </message>
    <message>
        <source>Template file data error!</source>
        <translation>Ошибка данных в файле шаблона!</translation>
    </message>
    <message>
        <source>No device detected. Please confirm USB connection</source>
        <translation>Логгер не обнаружен. Проверьте подключение USB</translation>
    </message>
    <message>
        <source>Read device failed.</source>
        <translation>Не удалось считать логгер.</translation>
    </message>
    <message>
        <source>Setup device failed.</source>
        <translation>Не удалось настроить логгер.</translation>
    </message>
    <message>
        <source>Incorrect device status.</source>
        <translation>Неверное состояние логгера.</translation>
    </message>
    <message>
        <source>Internal data error!</source>
        <translation>Внутренняя ошибка данных!</translation>
    </message>
    <message>
        <source>Humidity data error!</source>
        <translation>Ошибка порогов влажности!</translation>
    </message>
    <message>
        <source>Pay attention! If you forget your password, you won&apos;t be able to open the PDF report!</source>
        <translation>Внимание! Если вы забудете пароль, открыть PDF-отчёт будет невозможно!</translation>
    </message>
    <message>
        <source>Input password character error</source>
        <translation>Недопустимый символ в пароле</translation>
    </message>
</context>
<context>
    <name>LoggerChoiceText</name>
    <message>
        <source>Choose a logger</source>
        <translation>Выбор логгера</translation>
    </message>
    <message>
        <source>Several loggers are attached.
Which one is “%1” for?</source>
        <translation>Подключено несколько логгеров.
Для какого из них «%1»?</translation>
    </message>
</context>
<context>
    <name>LoggerName</name>
    <message>
        <source>serial, %1</source>
        <translation>последовательный порт, %1</translation>
    </message>
    <message>
        <source>HID (USB)</source>
        <translation>HID (USB)</translation>
    </message>
    <message>
        <source>HID, %1</source>
        <translation>HID, %1</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>(no device ID)</source>
        <translation>(ID логгера неизвестен)</translation>
    </message>
</context>
<context>
    <name>MainDlg</name>
    <message>
        <source>%1 in minutes: a whole number from %2 to %3.</source>
        <translation>%1 в минутах: целое число от %2 до %3.</translation>
    </message>
    <message>
        <source>Degrees from %1 to %2, with at most one decimal.</source>
        <translation>Градусы от %1 до %2, не более одного знака после точки.</translation>
    </message>
    <message>
        <source>Percent relative humidity, a whole number.</source>
        <translation>Относительная влажность в процентах, целое число.</translation>
    </message>
    <message>
        <source>At most %1 ASCII characters, without &quot;##&quot;. </source>
        <translation>Не более %1 символов ASCII, без &quot;##&quot;. </translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Логотип</translation>
    </message>
    <message>
        <source>Temperature unit.</source>
        <translation>Единица температуры.</translation>
    </message>
    <message>
        <source>Read from the logger.</source>
        <translation>Считывается с логгера.</translation>
    </message>
    <message>
        <source>Time between two records</source>
        <translation>Время между двумя записями</translation>
    </message>
    <message>
        <source>Time from the start to the first record</source>
        <translation>Время от старта до первой записи</translation>
    </message>
    <message>
        <source>The logger&apos;s clock, read from the logger.</source>
        <translation>Часы логгера, считанные с логгера.</translation>
    </message>
    <message>
        <source>This computer&apos;s clock.</source>
        <translation>Часы этого компьютера.</translation>
    </message>
    <message>
        <source>Whether the logger&apos;s button may stop a recording.</source>
        <translation>Может ли кнопка логгера остановить запись.</translation>
    </message>
    <message>
        <source>Reads the settings of the attached logger into the form.</source>
        <translation>Считывает настройки подключённого логгера в форму.</translation>
    </message>
    <message>
        <source>Checks the form and writes it and the clock to the attached logger.</source>
        <translation>Проверяет форму и записывает её и часы в подключённый логгер.</translation>
    </message>
    <message>
        <source>Kelvane config tool V1.0</source>
        <translation>Kelvane: настройка логгера V1.0</translation>
    </message>
    <message>
        <source>Command progress</source>
        <translation>Ход команды</translation>
    </message>
    <message>
        <source>Load Template…</source>
        <translation>Загрузить шаблон…</translation>
    </message>
    <message>
        <source>Save Template…</source>
        <translation>Сохранить шаблон…</translation>
    </message>
    <message>
        <source>Restore…</source>
        <translation>Восстановить…</translation>
    </message>
    <message>
        <source>Restore the factory settings of the attached logger? Over USB HID the logger is then reset.</source>
        <translation>Восстановить заводские настройки подключённого логгера? При подключении по USB HID логгер затем перезапустится.</translation>
    </message>
    <message>
        <source>Switch the attached logger to mode 2?</source>
        <translation>Переключить подключённый логгер в режим 2?</translation>
    </message>
    <message>
        <source>About Kelvane config tool…</source>
        <translation>О программе…</translation>
    </message>
    <message>
        <source>About Kelvane config tool</source>
        <translation>О программе Kelvane</translation>
    </message>
    <message>
        <source>Kelvane config tool %1

Reads and writes the settings of a USB temperature and humidity data logger.

Licence: MIT
Home page: %2
Report a fault: %3</source>
        <translation>Kelvane: настройка логгера %1

Считывает и записывает настройки USB-логгера температуры и влажности.

Лицензия: MIT
Домашняя страница: %2
Сообщить об ошибке: %3</translation>
    </message>
    <message>
        <source>config file</source>
        <translation>файл настроек</translation>
    </message>
    <message>
        <source>%1 cannot show the value &apos;%2&apos;</source>
        <translation>%1 не может показать значение &apos;%2&apos;</translation>
    </message>
    <message>
        <source>The reason for this change to the logger, kept in the audit trail:</source>
        <translation>Причина этого изменения логгера (сохраняется в журнале аудита):</translation>
    </message>
    <message>
        <source>Audit trail…</source>
        <translation>Журнал аудита…</translation>
    </message>
    <message>
        <source>%1.
Until then the window records no change to a logger, and so sends none.</source>
        <translation>%1.
До тех пор окно не записывает изменений логгера и потому не отправляет их.</translation>
    </message>
    <message>
        <source>Switch to mode 2…</source>
        <translation>Переключить в режим 2…</translation>
    </message>
</context>
<context>
    <name>ProgressLine</name>
    <message>
        <source>Restore</source>
        <translation>Восстановить</translation>
    </message>
    <message>
        <source>Mode=2</source>
        <translation>Mode=2</translation>
    </message>
    <message>
        <source>Looking for a logger…</source>
        <translation>Поиск логгера…</translation>
    </message>
    <message>
        <source>%1: talking to the logger</source>
        <translation>%1: обмен с логгером</translation>
    </message>
    <message>
        <source>Reading the logger</source>
        <translation>Чтение логгера</translation>
    </message>
    <message>
        <source>Writing to the logger</source>
        <translation>Запись в логгер</translation>
    </message>
    <message>
        <source>%1: step %2 of %3</source>
        <translation>%1: шаг %2 из %3</translation>
    </message>
    <message>
        <source>done</source>
        <translation>готово</translation>
    </message>
    <message>
        <source>no logger found</source>
        <translation>логгер не найден</translation>
    </message>
    <message>
        <source>the logger cannot be opened (%1)</source>
        <translation>логгер не удаётся открыть (%1)</translation>
    </message>
    <message>
        <source>the logger refused the command</source>
        <translation>логгер отклонил команду</translation>
    </message>
    <message>
        <source>the logger did not answer</source>
        <translation>логгер не ответил</translation>
    </message>
    <message>
        <source>the logger&apos;s reply could not be used</source>
        <translation>ответ логгера непригоден</translation>
    </message>
    <message>
        <source>the link to the logger was lost</source>
        <translation>связь с логгером потеряна</translation>
    </message>
    <message>
        <source>a setting cannot be sent; nothing was sent</source>
        <translation>настройку нельзя отправить; ничего не отправлено</translation>
    </message>
    <message>
        <source>the clock question was declined; nothing was sent</source>
        <translation>вопрос о часах отклонён; ничего не отправлено</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>остановлено</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: %2: %3</source>
        <translation>%1: %2: %3</translation>
    </message>
    <message>
        <source>%1: %2 read</source>
        <translation>%1: %2 прочитан</translation>
    </message>
    <message>
        <source>%1: %2 written</source>
        <translation>%1: %2 записан</translation>
    </message>
    <message>
        <source>%1: %2 done</source>
        <translation>%1: %2 — готово</translation>
    </message>
    <message>
        <source>%1: no logger chosen; nothing was sent</source>
        <translation>%1: логгер не выбран; ничего не отправлено</translation>
    </message>
    <message>
        <source>the audit trail could not be written; nothing was sent</source>
        <translation>не удалось сделать запись в журнале аудита; ничего не отправлено</translation>
    </message>
    <message>
        <source>Asking the attached loggers for their device IDs…</source>
        <translation>Запрос ID у подключённых логгеров…</translation>
    </message>
</context>
<context>
    <name>SecretBox</name>
    <message>
        <source>The protected password is damaged</source>
        <translation>Защищённый пароль повреждён</translation>
    </message>
    <message>
        <source>The protected password does not open with this user&apos;s key</source>
        <translation>Защищённый пароль не открывается ключом этого пользователя</translation>
    </message>
    <message>
        <source>The protected password is not valid text</source>
        <translation>Защищённый пароль не является допустимым текстом</translation>
    </message>
    <message>
        <source>The encryption library cannot start</source>
        <translation>Не удаётся запустить библиотеку шифрования</translation>
    </message>
    <message>
        <source>Cannot look at the key file</source>
        <translation>Не удаётся проверить файл ключа</translation>
    </message>
    <message>
        <source>There is no key to open the protected password (%1)</source>
        <translation>Нет ключа, которым открывается защищённый пароль (%1)</translation>
    </message>
    <message>
        <source>Cannot read the key file</source>
        <translation>Не удаётся прочитать файл ключа</translation>
    </message>
    <message>
        <source>The key file %1 is not a regular file</source>
        <translation>Файл ключа %1 не является обычным файлом</translation>
    </message>
    <message>
        <source>The key file %1 belongs to another user</source>
        <translation>Файл ключа %1 принадлежит другому пользователю</translation>
    </message>
    <message>
        <source>Cannot make the key file private</source>
        <translation>Не удаётся закрыть файл ключа от других пользователей</translation>
    </message>
    <message>
        <source>The key file %1 is damaged</source>
        <translation>Файл ключа %1 повреждён</translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Не удаётся создать папку %1</translation>
    </message>
    <message>
        <source>Cannot create a key file in</source>
        <translation>Не удаётся создать файл ключа в папке</translation>
    </message>
    <message>
        <source>Cannot write the key file</source>
        <translation>Не удаётся записать файл ключа</translation>
    </message>
    <message>
        <source>Cannot create the key file</source>
        <translation>Не удаётся создать файл ключа</translation>
    </message>
    <message>
        <source>Cannot make the key file lasting in</source>
        <translation>Не удаётся надёжно сохранить файл ключа в папке</translation>
    </message>
    <message>
        <source>The password was protected for a user on %1; only that user there can open it</source>
        <translation>Пароль защищён для пользователя в системе %1; открыть его может только этот пользователь в той системе</translation>
    </message>
    <message>
        <source>The system cannot protect the password: %1</source>
        <translation>Система не может защитить пароль: %1</translation>
    </message>
    <message>
        <source>The protected password does not open for this user: %1</source>
        <translation>Защищённый пароль не открывается для этого пользователя: %1</translation>
    </message>
    <message>
        <source>The key file</source>
        <translation>Файл ключа</translation>
    </message>
</context>
<context>
    <name>TemplateFile</name>
    <message>
        <source>The file %1 holds bytes that are not valid text</source>
        <translation>Файл %1 содержит байты, которые не являются допустимым текстом</translation>
    </message>
    <message>
        <source>The text for %1 holds a character the encoding cannot hold</source>
        <translation>Текст для %1 содержит символ, который нельзя представить в кодировке системы</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 не является обычным файлом</translation>
    </message>
    <message>
        <source>%1 is larger than %2 bytes</source>
        <translation>%1 больше %2 байт</translation>
    </message>
    <message>
        <source>Cannot open</source>
        <translation>Не удаётся открыть</translation>
    </message>
    <message>
        <source>Cannot read</source>
        <translation>Не удаётся прочитать</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>Не удаётся создать %1: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Не удаётся записать %1: %2</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>папка</translation>
    </message>
    <message>
        <source>a FIFO</source>
        <translation>именованный канал (FIFO)</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>символьное устройство</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>блочное устройство</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>сокет</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>символическая ссылка</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>специальный файл</translation>
    </message>
    <message>
        <source>it is a symbolic link to %1, not a regular file</source>
        <translation>это символическая ссылка, и её цель — %1, а не обычный файл</translation>
    </message>
    <message>
        <source>it is a read-only file</source>
        <translation>это файл только для чтения</translation>
    </message>
    <message>
        <source>it is %1, not a regular file</source>
        <translation>это %1, а не обычный файл</translation>
    </message>
    <message>
        <source>it is a symbolic link that leads to no file (%1)</source>
        <translation>это символическая ссылка, которая не ведёт ни к какому файлу (%1)</translation>
    </message>
    <message>
        <source>its symbolic link cannot be followed</source>
        <translation>не удаётся перейти по его символической ссылке</translation>
    </message>
    <message>
        <source>it is a symbolic link that leads to no file</source>
        <translation>это символическая ссылка, которая не ведёт ни к какому файлу</translation>
    </message>
</context>
<context>
    <name>TemplateValues</name>
    <message>
        <source>The form cannot show the value &quot;%1&quot; of %2</source>
        <translation>Форма не может показать значение &quot;%1&quot; поля %2</translation>
    </message>
    <message>
        <source>The violation time of %1 is not a whole number</source>
        <translation>Время нарушения для %1 не является целым числом</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; of key %2 is not a whole number</source>
        <translation>Значение &quot;%1&quot; ключа %2 не является целым числом</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; of key %2 is not 0 or 1</source>
        <translation>Значение &quot;%1&quot; ключа %2 не равно 0 или 1</translation>
    </message>
    <message>
        <source>The template says its PDF password was left out, yet holds one</source>
        <translation>Шаблон сообщает, что пароль PDF в него не записан, но содержит пароль</translation>
    </message>
</context>
<context>
    <name>TimeZone</name>
    <message>
        <source>Unknown time zone: %1</source>
        <translation>Неизвестный часовой пояс: %1</translation>
    </message>
</context>
<context>
    <name>VerifyProblem</name>
    <message>
        <source>record %1 of chain %2 (%3)</source>
        <translation>запись %1 цепочки %2 (%3)</translation>
    </message>
    <message>
        <source>chain %1 (%2)</source>
        <translation>цепочка %1 (%2)</translation>
    </message>
    <message>
        <source>%1: %2: %3</source>
        <translation>%1: %2: %3</translation>
    </message>
</context>
</TS>
