<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AuditRecordDetails</name>
    <message>
        <source>command line</source>
        <translation>命令行</translation>
    </message>
    <message>
        <source>window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>%1 over %2</source>
        <translation>%1，经 %2</translation>
    </message>
    <message>
        <source>ended unknown (the record was never ended)</source>
        <translation>结束情况未知（该记录从未结束）</translation>
    </message>
    <message>
        <source>%1, at %2</source>
        <translation>%1，于 %2</translation>
    </message>
    <message>
        <source>%1: %2, at %3</source>
        <translation>%1：%2，于 %3</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>记录</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>操作员</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>计算机</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>工作站</translation>
    </message>
    <message>
        <source>%1, record %2 of its chain</source>
        <translation>%1，其链中的第 %2 条记录</translation>
    </message>
    <message>
        <source>Front end</source>
        <translation>前端</translation>
    </message>
    <message>
        <source>%1, version %2</source>
        <translation>%1，版本 %2</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Logger</source>
        <translation>记录仪</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>原因</translation>
    </message>
    <message>
        <source>(none given)</source>
        <translation>（未填写）</translation>
    </message>
    <message>
        <source>Run log</source>
        <translation>运行日志</translation>
    </message>
    <message>
        <source>Ending</source>
        <translation>结束情况</translation>
    </message>
    <message>
        <source>changed (the value is never recorded)</source>
        <translation>已更改（其值从不记录）</translation>
    </message>
    <message>
        <source>⚠ read back as %1</source>
        <translation>⚠ 回读为 %1</translation>
    </message>
    <message>
        <source>Settings changed (as read before → as sent)</source>
        <translation>更改的设置（之前读取的值 → 发送的值）</translation>
    </message>
    <message>
        <source>No setting was changed.</source>
        <translation>没有更改任何设置。</translation>
    </message>
    <message>
        <source>Commands, in the order sent</source>
        <translation>命令（按发送顺序）</translation>
    </message>
    <message>
        <source>(none recorded)</source>
        <translation>（无记录）</translation>
    </message>
</context>
<context>
    <name>AuditRecordWords</name>
    <message>
        <source>node %1</source>
        <translation>节点 %1</translation>
    </message>
    <message>
        <source>write</source>
        <translation>写入</translation>
    </message>
    <message>
        <source>provision</source>
        <translation>工作站配置</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Mode=2</source>
        <translation>Mode=2</translation>
    </message>
    <message>
        <source>generate PDF</source>
        <translation>生成 PDF</translation>
    </message>
    <message>
        <source>done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>被拒绝</translation>
    </message>
    <message>
        <source>no reply</source>
        <translation>无应答</translation>
    </message>
    <message>
        <source>link lost</source>
        <translation>连接中断</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>已中断</translation>
    </message>
    <message>
        <source>declined</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>input refused</source>
        <translation>输入被拒绝</translation>
    </message>
    <message>
        <source>ended unknown</source>
        <translation>结束情况未知</translation>
    </message>
</context>
<context>
    <name>AuditRecordsModel</name>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>操作员</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>设备 ID</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Ending</source>
        <translation>结束情况</translation>
    </message>
</context>
<context>
    <name>AuditTrail</name>
    <message>
        <source>the chain of %1 is missing</source>
        <translation>%1 的链缺失</translation>
    </message>
    <message>
        <source>no place was given</source>
        <translation>未分配记录位置</translation>
    </message>
    <message>
        <source>record %1 is missing or already ended</source>
        <translation>记录 %1 不存在或已结束</translation>
    </message>
    <message>
        <source>PostgreSQL is not available in this build</source>
        <translation>此版本不支持 PostgreSQL</translation>
    </message>
    <message>
        <source>the %1 driver of Qt SQL is not installed</source>
        <translation>未安装 Qt SQL 的 %1 驱动</translation>
    </message>
    <message>
        <source>cannot make the folder %1</source>
        <translation>无法创建文件夹 %1</translation>
    </message>
    <message>
        <source>cannot be opened</source>
        <translation>无法打开</translation>
    </message>
    <message>
        <source>cannot be written</source>
        <translation>无法写入</translation>
    </message>
    <message>
        <source>is full</source>
        <translation>已满</translation>
    </message>
    <message>
        <source>is locked by another program past the wait</source>
        <translation>被其他程序锁定，超过了等待时间</translation>
    </message>
    <message>
        <source>lost its connection</source>
        <translation>连接已断开</translation>
    </message>
    <message>
        <source>was made by a newer version of the tool</source>
        <translation>由更新版本的工具创建</translation>
    </message>
    <message>
        <source>cannot be signed: the station key is unavailable</source>
        <translation>无法签名：工作站密钥不可用</translation>
    </message>
    <message>
        <source>refused the change</source>
        <translation>拒绝了此更改</translation>
    </message>
    <message>
        <source>The audit trail %1 %2</source>
        <translation>审计记录 %1 %2</translation>
    </message>
    <message>
        <source>named by KELVANE_AUDIT_DB or the settings file&apos;s audit/database</source>
        <translation>由 KELVANE_AUDIT_DB 或设置文件的 audit/database 指定</translation>
    </message>
    <message>
        <source>it is neither the path of an SQLite file nor postgresql://USER@HOST[:PORT]/DATABASE</source>
        <translation>它既不是 SQLite 文件的路径，也不是 postgresql://USER@HOST[:PORT]/DATABASE</translation>
    </message>
    <message>
        <source>its schema is version %1; this tool knows up to %2</source>
        <translation>其架构版本为 %1；此工具最高支持 %2</translation>
    </message>
    <message>
        <source>named by the settings file</source>
        <translation>由设置文件指定</translation>
    </message>
    <message>
        <source>the settings file</source>
        <translation>设置文件</translation>
    </message>
    <message>
        <source>it is %1, not a regular file</source>
        <translation>它是%1，而不是普通文件</translation>
    </message>
</context>
<context>
    <name>AuditTrailDialog</name>
    <message>
        <source>Audit trail</source>
        <translation>审计记录</translation>
    </message>
    <message>
        <source>Audit trail: %1</source>
        <translation>审计记录：%1</translation>
    </message>
    <message>
        <source>Device ID:</source>
        <translation>设备 ID：</translation>
    </message>
    <message>
        <source>any logger</source>
        <translation>任意记录仪</translation>
    </message>
    <message>
        <source>From</source>
        <translation>从</translation>
    </message>
    <message>
        <source>Until</source>
        <translation>至</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>校验</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>导出…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>The audit trail cannot be read: %1</source>
        <translation>无法读取审计记录：%1</translation>
    </message>
    <message>
        <source>Reading the records…</source>
        <translation>正在读取记录…</translation>
    </message>
    <message>
        <source>There are no records yet: %1 does not exist. A record is kept there once a command changes a logger.</source>
        <translation>尚无记录：%1 不存在。一旦有命令更改记录仪，就会在那里保存记录。</translation>
    </message>
    <message>
        <source>Records shown: %1.</source>
        <translation>显示的记录：%1 条。</translation>
    </message>
    <message>
        <source>Verifying every chain of the audit trail…</source>
        <translation>正在校验审计记录的每条链…</translation>
    </message>
    <message>
        <source>There are no records yet, so there is nothing to verify: %1 does not exist.</source>
        <translation>尚无记录，无需校验：%1 不存在。</translation>
    </message>
    <message>
        <source>The audit trail cannot be verified: %1</source>
        <translation>无法校验审计记录：%1</translation>
    </message>
    <message>
        <source>CSV files</source>
        <translation>CSV 文件</translation>
    </message>
    <message>
        <source>Writing %1…</source>
        <translation>正在写入 %1…</translation>
    </message>
    <message>
        <source>The records were not exported to %1.
%2</source>
        <translation>记录未导出到 %1。
%2</translation>
    </message>
    <message>
        <source>The records were not exported.</source>
        <translation>记录未导出。</translation>
    </message>
    <message>
        <source>Records exported: %1, to %2.</source>
        <translation>已导出记录：%1 条，导出到 %2。</translation>
    </message>
</context>
<context>
    <name>AuditVerifyOutcome</name>
    <message>
        <source>it was changed after it was signed</source>
        <translation>它在签名后被更改</translation>
    </message>
    <message>
        <source>records before it were deleted</source>
        <translation>它之前的记录被删除</translation>
    </message>
    <message>
        <source>it was not made in this place by its station</source>
        <translation>它不是由其工作站在此位置生成的</translation>
    </message>
    <message>
        <source>it was moved out of its place</source>
        <translation>它被移出了原来的位置</translation>
    </message>
    <message>
        <source>records after it were deleted</source>
        <translation>它之后的记录被删除</translation>
    </message>
    <message>
        <source>the chain&apos;s signing key was replaced</source>
        <translation>该链的签名密钥被替换</translation>
    </message>
    <message>
        <source>Chain %1 (%2): %3.</source>
        <translation>链 %1（%2）：%3。</translation>
    </message>
    <message>
        <source>Record %1, of no chain: %2.</source>
        <translation>记录 %1（不属于任何链）：%2。</translation>
    </message>
    <message>
        <source>Record %1 of chain %2 (%3): %4.</source>
        <translation>链 %2（%3）的记录 %1：%4。</translation>
    </message>
    <message>
        <source>Records checked: %1, in chains: %2.</source>
        <translation>已校验记录：%1 条，分属 %2 条链。</translation>
    </message>
    <message>
        <source>Every record holds: each is signed by its station&apos;s key and follows on from the one before it; none was changed, deleted, inserted or put out of order.</source>
        <translation>所有记录均完好：每条记录都由其工作站的密钥签名，并紧接前一条记录；没有记录被更改、删除、插入或打乱顺序。</translation>
    </message>
    <message>
        <source>The audit trail does not hold. The first record that does not, in each chain where one does not:</source>
        <translation>审计记录不完好。各条出问题的链中第一条出问题的记录：</translation>
    </message>
</context>
<context>
    <name>ChainVerifier</name>
    <message>
        <source>it belongs to no chain</source>
        <translation>它不属于任何链</translation>
    </message>
</context>
<context>
    <name>CommandEndings</name>
    <message>
        <source>Get Time Error!</source>
        <translation>获取时间错误！</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Get UTC-0 Time Error! Retry?</source>
        <translation>获取UTC-0时间错误！是否重试？</translation>
    </message>
    <message>
        <source>A logger was found at %1 but cannot be opened: this user has no access to it.
Install the udev rule of docs/device-access.md (or the tool&apos;s package), then unplug the logger and plug it in again.</source>
        <translation>在 %1 找到记录仪，但无法打开：当前用户没有访问权限。
请安装 docs/device-access.md 中的 udev 规则（或本工具的软件包），然后拔下记录仪并重新插入。</translation>
    </message>
    <message>
        <source>The audit trail could not be written, so nothing was sent to the logger.
%1</source>
        <translation>无法写入审计记录，因此未向记录仪发送任何内容。
%1</translation>
    </message>
    <message>
        <source>The audit record of this change could not be ended.
%1
The logger has taken the change%2; the record is shown as &quot;ended unknown&quot; from the next start of the tool on.</source>
        <translation>无法结束此次更改的审计记录。
%1
记录仪已接受更改%2；从本工具下次启动起，该记录显示为“结束状态未知”。</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation>（%1）</translation>
    </message>
</context>
<context>
    <name>DataFolderMoveText</name>
    <message>
        <source>%1 holds a file of that name</source>
        <translation>%1 中已有同名文件</translation>
    </message>
    <message>
        <source>its database %1 is not there</source>
        <translation>其数据库 %1 不在该处</translation>
    </message>
    <message>
        <source>%1 cannot be made</source>
        <translation>无法创建 %1</translation>
    </message>
    <message>
        <source>The tool keeps your files in %1 now: %2 moved there from %3.</source>
        <translation>本工具现在将您的文件保存在 %1：%2 已从 %3 移到该处。</translation>
    </message>
    <message>
        <source>%1 could not be moved and stays in %2: %3.</source>
        <translation>无法移动 %1，它仍留在 %2：%3。</translation>
    </message>
    <message>
        <source>%1 stayed in %2, since %3 has its own.</source>
        <translation>%1 仍留在 %2，因为 %3 中已有同名文件。</translation>
    </message>
</context>
<context>
    <name>DataFolderNotice</name>
    <message>
        <source>Your files</source>
        <translation>您的文件</translation>
    </message>
</context>
<context>
    <name>FileKind</name>
    <message>
        <source>%1 %2 is %3, not a regular file</source>
        <translation>%1 %2 是%3，不是普通文件</translation>
    </message>
    <message>
        <source>; replace it with a regular file or remove it</source>
        <translation>；请将其换成普通文件或删除</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>命名管道</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>套接字</translation>
    </message>
    <message>
        <source>no regular file</source>
        <translation>特殊文件</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>substitutions nested more than %1 deep</source>
        <translation>替换嵌套超过 %1 层</translation>
    </message>
    <message>
        <source>a reference must have the form %(name)s</source>
        <translation>引用必须采用 %(name)s 的形式</translation>
    </message>
    <message>
        <source>a percent sign must be followed by %% or %(name)s</source>
        <translation>百分号只能以 %% 或 %(name)s 的形式出现</translation>
    </message>
    <message>
        <source>it refers to the missing key &quot;%1&quot;</source>
        <translation>它引用了不存在的键 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>it grows too long through substitution</source>
        <translation>替换后变得过长</translation>
    </message>
    <message>
        <source>The value of key &quot;%1&quot; in section [%2] cannot be read: %3</source>
        <translation>无法读取节 [%2] 中键 &quot;%1&quot; 的值：%3</translation>
    </message>
    <message>
        <source>The section [%1] is missing</source>
        <translation>缺少节 [%1]</translation>
    </message>
    <message>
        <source>The key &quot;%1&quot; is missing from section [%2]</source>
        <translation>节 [%2] 中缺少键 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>a line stands before the first section header</source>
        <translation>第一个节标题之前有内容行</translation>
    </message>
    <message>
        <source>the section [%1] is given twice</source>
        <translation>节 [%1] 出现了两次</translation>
    </message>
    <message>
        <source>the line is neither a section header, a key line, a comment nor a continuation</source>
        <translation>该行既不是节标题、键行、注释，也不是续行</translation>
    </message>
    <message>
        <source>the key line has no key</source>
        <translation>键行中没有键名</translation>
    </message>
    <message>
        <source>the key &quot;%1&quot; is given twice in section [%2]</source>
        <translation>键 &quot;%1&quot; 在节 [%2] 中出现了两次</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>第 %1 行：%2</translation>
    </message>
    <message>
        <source>The section name &quot;%1&quot; cannot be written</source>
        <translation>无法写入节名 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The key &quot;%1&quot; cannot be written</source>
        <translation>无法写入键 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; holds a percent sign that is neither %% nor part of %(name)s</source>
        <translation>值 &quot;%1&quot; 中的百分号既不是 %%，也不属于 %(name)s</translation>
    </message>
</context>
<context>
    <name>InputCheck</name>
    <message>
        <source>A password of spaces alone cannot be used; an empty field clears the password.</source>
        <translation>密码不能只含空格；留空则清除密码。</translation>
    </message>
</context>
<context>
    <name>LangData</name>
    <message>
        <source>Temperature</source>
        <translation>温度</translation>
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
        <translation>设备ID</translation>
    </message>
    <message>
        <source>Recording Interval</source>
        <translation>记录间隔</translation>
    </message>
    <message>
        <source>Start Delay</source>
        <translation>启动延时</translation>
    </message>
    <message>
        <source>Min(s)</source>
        <translation>分钟</translation>
    </message>
    <message>
        <source>Device Time</source>
        <translation>设备时间</translation>
    </message>
    <message>
        <source>Local Computer Time</source>
        <translation>本机时间</translation>
    </message>
    <message>
        <source>Time Zone</source>
        <translation>时区</translation>
    </message>
    <message>
        <source>Enable Stop Button</source>
        <translation>允许按键停止</translation>
    </message>
    <message>
        <source>Start Mode</source>
        <translation>启动方式</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Timed</source>
        <translation>定时</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>启动时间</translation>
    </message>
    <message>
        <source>Alarm Parameter</source>
        <translation>报警参数</translation>
    </message>
    <message>
        <source>Temperature (°C)</source>
        <translation>温度 (°C)</translation>
    </message>
    <message>
        <source>Humidity (%)</source>
        <translation>湿度 (%)</translation>
    </message>
    <message>
        <source>Violation Type</source>
        <translation>超限类型</translation>
    </message>
    <message>
        <source>Cumulative</source>
        <translation>累计</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>连续</translation>
    </message>
    <message>
        <source>Violation Time</source>
        <translation>超限时间</translation>
    </message>
    <message>
        <source>Higher</source>
        <translation>上限</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>下限</translation>
    </message>
    <message>
        <source>Generate PDF</source>
        <translation>生成PDF</translation>
    </message>
    <message>
        <source>Load Template</source>
        <translation>加载模板</translation>
    </message>
    <message>
        <source>Save Template</source>
        <translation>保存模板</translation>
    </message>
    <message>
        <source>Read Device</source>
        <translation>读取设备</translation>
    </message>
    <message>
        <source>Save to Device</source>
        <translation>写入设备</translation>
    </message>
    <message>
        <source>PDF Company Name</source>
        <translation>PDF公司名称</translation>
    </message>
    <message>
        <source>PDF URL</source>
        <translation>PDF网址</translation>
    </message>
    <message>
        <source>PDF Title Color</source>
        <translation>PDF标题颜色</translation>
    </message>
    <message>
        <source>PDF Title</source>
        <translation>PDF标题</translation>
    </message>
    <message>
        <source>PDF Shipment ID</source>
        <translation>PDF运单号</translation>
    </message>
    <message>
        <source>PDF Language</source>
        <translation>PDF语言</translation>
    </message>
    <message>
        <source>PDF Time Format</source>
        <translation>PDF日期格式</translation>
    </message>
    <message>
        <source>YY-MM-DD</source>
        <translation>年-月-日</translation>
    </message>
    <message>
        <source>MM-DD-YY</source>
        <translation>月-日-年</translation>
    </message>
    <message>
        <source>DD-MM-YY</source>
        <translation>日-月-年</translation>
    </message>
    <message>
        <source>Template saved OK.</source>
        <translation>模板保存成功。</translation>
    </message>
    <message>
        <source>Setup device OK.</source>
        <translation>设备设置成功。</translation>
    </message>
    <message>
        <source>Read device OK.</source>
        <translation>读取设备成功。</translation>
    </message>
    <message>
        <source>Loaded template OK.</source>
        <translation>模板加载成功。</translation>
    </message>
    <message>
        <source>PDF Password</source>
        <translation>PDF密码</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Recording interval range: 1~720 minutes.</source>
        <translation>记录间隔范围：1~720分钟。</translation>
    </message>
    <message>
        <source>Start delay range: 0~1440 minutes.</source>
        <translation>启动延时范围：0~1440分钟。</translation>
    </message>
    <message>
        <source>Parameters cannot contain ##.</source>
        <translation>参数不能包含##。</translation>
    </message>
    <message>
        <source>Parameter is too long, maximum length:</source>
        <translation>参数过长，最大长度：</translation>
    </message>
    <message>
        <source>The temperature threshold is not valid. 
Must be an integer or a decimal between -30 ~ 70.
  High Temp &gt; Low Temp</source>
        <translation>温度阈值无效。
必须是-30 ~ 70之间的整数或小数。
温度上限 &gt; 温度下限</translation>
    </message>
    <message>
        <source>Color data format error! 
 Exp: FF9A23</source>
        <translation>颜色格式错误！
例如：FF9A23</translation>
    </message>
    <message>
        <source>Template file data error!</source>
        <translation>模板文件数据错误！</translation>
    </message>
    <message>
        <source>No device detected. Please confirm USB connection</source>
        <translation>未检测到设备，请确认USB连接</translation>
    </message>
    <message>
        <source>Read device failed.</source>
        <translation>读取设备失败。</translation>
    </message>
    <message>
        <source>Setup device failed.</source>
        <translation>设置设备失败。</translation>
    </message>
    <message>
        <source>Incorrect device status.</source>
        <translation>设备状态不正确。</translation>
    </message>
    <message>
        <source>Internal data error!</source>
        <translation>内部数据错误！</translation>
    </message>
    <message>
        <source>Humidity data error!</source>
        <translation>湿度数据错误！</translation>
    </message>
    <message>
        <source>Pay attention! If you forget your password, you won&apos;t be able to open the PDF report!</source>
        <translation>注意！如果忘记密码，将无法打开PDF报告！</translation>
    </message>
    <message>
        <source>Input password character error</source>
        <translation>密码字符输入错误</translation>
    </message>
</context>
<context>
    <name>LoggerChoiceText</name>
    <message>
        <source>Choose a logger</source>
        <translation>选择记录仪</translation>
    </message>
    <message>
        <source>Several loggers are attached.
Which one is “%1” for?</source>
        <translation>已连接多个记录仪。
“%1”用于哪一个？</translation>
    </message>
</context>
<context>
    <name>LoggerName</name>
    <message>
        <source>serial, %1</source>
        <translation>串口，%1</translation>
    </message>
    <message>
        <source>HID (USB)</source>
        <translation>HID (USB)</translation>
    </message>
    <message>
        <source>HID, %1</source>
        <translation>HID，%1</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>(no device ID)</source>
        <translation>（未知设备 ID）</translation>
    </message>
</context>
<context>
    <name>MainDlg</name>
    <message>
        <source>%1 in minutes: a whole number from %2 to %3.</source>
        <translation>%1，以分钟计：%2 到 %3 之间的整数。</translation>
    </message>
    <message>
        <source>Degrees from %1 to %2, with at most one decimal.</source>
        <translation>%1 到 %2 度，最多一位小数。</translation>
    </message>
    <message>
        <source>Percent relative humidity, a whole number.</source>
        <translation>相对湿度百分比，整数。</translation>
    </message>
    <message>
        <source>At most %1 ASCII characters, without &quot;##&quot;. </source>
        <translation>最多 %1 个ASCII字符，不含&quot;##&quot;。</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>标志</translation>
    </message>
    <message>
        <source>Temperature unit.</source>
        <translation>温度单位。</translation>
    </message>
    <message>
        <source>Read from the logger.</source>
        <translation>从记录仪读取。</translation>
    </message>
    <message>
        <source>Time between two records</source>
        <translation>两次记录之间的时间</translation>
    </message>
    <message>
        <source>Time from the start to the first record</source>
        <translation>从启动到第一次记录的时间</translation>
    </message>
    <message>
        <source>The logger&apos;s clock, read from the logger.</source>
        <translation>记录仪的时钟，从记录仪读取。</translation>
    </message>
    <message>
        <source>This computer&apos;s clock.</source>
        <translation>本机的时钟。</translation>
    </message>
    <message>
        <source>Whether the logger&apos;s button may stop a recording.</source>
        <translation>记录仪的按键能否停止记录。</translation>
    </message>
    <message>
        <source>Reads the settings of the attached logger into the form.</source>
        <translation>将已连接记录仪的设置读入表单。</translation>
    </message>
    <message>
        <source>Checks the form and writes it and the clock to the attached logger.</source>
        <translation>检查表单，并将表单和时钟写入已连接的记录仪。</translation>
    </message>
    <message>
        <source>Kelvane config tool V1.0</source>
        <translation>Kelvane 配置工具 V1.0</translation>
    </message>
    <message>
        <source>Command progress</source>
        <translation>命令进度</translation>
    </message>
    <message>
        <source>Load Template…</source>
        <translation>加载模板…</translation>
    </message>
    <message>
        <source>Save Template…</source>
        <translation>保存模板…</translation>
    </message>
    <message>
        <source>Restore…</source>
        <translation>恢复…</translation>
    </message>
    <message>
        <source>Restore the factory settings of the attached logger? Over USB HID the logger is then reset.</source>
        <translation>恢复已连接记录仪的出厂设置？通过 USB HID 连接时，记录仪随后会重启。</translation>
    </message>
    <message>
        <source>Switch the attached logger to mode 2?</source>
        <translation>将已连接的记录仪切换到模式 2？</translation>
    </message>
    <message>
        <source>About Kelvane config tool…</source>
        <translation>关于 Kelvane 配置工具…</translation>
    </message>
    <message>
        <source>About Kelvane config tool</source>
        <translation>关于 Kelvane 配置工具</translation>
    </message>
    <message>
        <source>Kelvane config tool %1

Reads and writes the settings of a USB temperature and humidity data logger.

Licence: MIT
Home page: %2
Report a fault: %3</source>
        <translation>Kelvane 配置工具 %1

读取和写入USB温湿度记录仪的设置。

许可证：MIT
主页：%2
报告问题：%3</translation>
    </message>
    <message>
        <source>config file</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <source>%1 cannot show the value &apos;%2&apos;</source>
        <translation>%1 无法显示值 &apos;%2&apos;</translation>
    </message>
    <message>
        <source>The reason for this change to the logger, kept in the audit trail:</source>
        <translation>更改此记录仪的原因（保存在审计记录中）：</translation>
    </message>
    <message>
        <source>Audit trail…</source>
        <translation>审计记录…</translation>
    </message>
    <message>
        <source>%1.
Until then the window records no change to a logger, and so sends none.</source>
        <translation>%1。
在此之前，窗口不记录对记录仪的任何更改，因此也不发送任何更改。</translation>
    </message>
    <message>
        <source>Switch to mode 2…</source>
        <translation>切换到模式 2…</translation>
    </message>
</context>
<context>
    <name>ProgressLine</name>
    <message>
        <source>Restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Mode=2</source>
        <translation>Mode=2</translation>
    </message>
    <message>
        <source>Looking for a logger…</source>
        <translation>正在查找记录仪…</translation>
    </message>
    <message>
        <source>%1: talking to the logger</source>
        <translation>%1：正在与记录仪通信</translation>
    </message>
    <message>
        <source>Reading the logger</source>
        <translation>正在读取记录仪</translation>
    </message>
    <message>
        <source>Writing to the logger</source>
        <translation>正在写入记录仪</translation>
    </message>
    <message>
        <source>%1: step %2 of %3</source>
        <translation>%1：第 %2 步，共 %3 步</translation>
    </message>
    <message>
        <source>done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>no logger found</source>
        <translation>未找到记录仪</translation>
    </message>
    <message>
        <source>the logger cannot be opened (%1)</source>
        <translation>无法打开记录仪（%1）</translation>
    </message>
    <message>
        <source>the logger refused the command</source>
        <translation>记录仪拒绝了该命令</translation>
    </message>
    <message>
        <source>the logger did not answer</source>
        <translation>记录仪没有应答</translation>
    </message>
    <message>
        <source>the logger&apos;s reply could not be used</source>
        <translation>记录仪的应答无法使用</translation>
    </message>
    <message>
        <source>the link to the logger was lost</source>
        <translation>与记录仪的连接已断开</translation>
    </message>
    <message>
        <source>a setting cannot be sent; nothing was sent</source>
        <translation>有设置无法发送；未发送任何内容</translation>
    </message>
    <message>
        <source>the clock question was declined; nothing was sent</source>
        <translation>时钟询问被拒绝；未发送任何内容</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>%1: %2: %3</source>
        <translation>%1：%2：%3</translation>
    </message>
    <message>
        <source>%1: %2 read</source>
        <translation>%1：已读取 %2</translation>
    </message>
    <message>
        <source>%1: %2 written</source>
        <translation>%1：已写入 %2</translation>
    </message>
    <message>
        <source>%1: %2 done</source>
        <translation>%1：%2 已完成</translation>
    </message>
    <message>
        <source>%1: no logger chosen; nothing was sent</source>
        <translation>%1：未选择记录仪；未发送任何内容</translation>
    </message>
    <message>
        <source>the audit trail could not be written; nothing was sent</source>
        <translation>无法写入审计记录；未发送任何内容</translation>
    </message>
    <message>
        <source>Asking the attached loggers for their device IDs…</source>
        <translation>正在读取已连接记录仪的设备 ID…</translation>
    </message>
</context>
<context>
    <name>SecretBox</name>
    <message>
        <source>The protected password is damaged</source>
        <translation>受保护的密码已损坏</translation>
    </message>
    <message>
        <source>The protected password does not open with this user&apos;s key</source>
        <translation>无法用此用户的密钥打开受保护的密码</translation>
    </message>
    <message>
        <source>The protected password is not valid text</source>
        <translation>受保护的密码不是有效文本</translation>
    </message>
    <message>
        <source>The encryption library cannot start</source>
        <translation>加密库无法启动</translation>
    </message>
    <message>
        <source>Cannot look at the key file</source>
        <translation>无法查看密钥文件</translation>
    </message>
    <message>
        <source>There is no key to open the protected password (%1)</source>
        <translation>没有能打开受保护密码的密钥 (%1)</translation>
    </message>
    <message>
        <source>Cannot read the key file</source>
        <translation>无法读取密钥文件</translation>
    </message>
    <message>
        <source>The key file %1 is not a regular file</source>
        <translation>密钥文件 %1 不是普通文件</translation>
    </message>
    <message>
        <source>The key file %1 belongs to another user</source>
        <translation>密钥文件 %1 属于其他用户</translation>
    </message>
    <message>
        <source>Cannot make the key file private</source>
        <translation>无法将密钥文件设为仅本人可用</translation>
    </message>
    <message>
        <source>The key file %1 is damaged</source>
        <translation>密钥文件 %1 已损坏</translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>无法创建文件夹 %1</translation>
    </message>
    <message>
        <source>Cannot create a key file in</source>
        <translation>无法在文件夹中创建密钥文件</translation>
    </message>
    <message>
        <source>Cannot write the key file</source>
        <translation>无法写入密钥文件</translation>
    </message>
    <message>
        <source>Cannot create the key file</source>
        <translation>无法创建密钥文件</translation>
    </message>
    <message>
        <source>Cannot make the key file lasting in</source>
        <translation>无法在文件夹中持久保存密钥文件</translation>
    </message>
    <message>
        <source>The password was protected for a user on %1; only that user there can open it</source>
        <translation>密码是为 %1 上的某个用户保护的；只有该系统上的该用户才能打开它</translation>
    </message>
    <message>
        <source>The system cannot protect the password: %1</source>
        <translation>系统无法保护密码：%1</translation>
    </message>
    <message>
        <source>The protected password does not open for this user: %1</source>
        <translation>此用户无法打开受保护的密码：%1</translation>
    </message>
    <message>
        <source>The key file</source>
        <translation>密钥文件</translation>
    </message>
</context>
<context>
    <name>TemplateFile</name>
    <message>
        <source>The file %1 holds bytes that are not valid text</source>
        <translation>文件 %1 包含不是有效文本的字节</translation>
    </message>
    <message>
        <source>The text for %1 holds a character the encoding cannot hold</source>
        <translation>要写入 %1 的文本包含编码无法表示的字符</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 不是普通文件</translation>
    </message>
    <message>
        <source>%1 is larger than %2 bytes</source>
        <translation>%1 大于 %2 字节</translation>
    </message>
    <message>
        <source>Cannot open</source>
        <translation>无法打开</translation>
    </message>
    <message>
        <source>Cannot read</source>
        <translation>无法读取</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>无法创建 %1：%2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>a FIFO</source>
        <translation>命名管道 (FIFO)</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>字符设备</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>块设备</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>套接字</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>符号链接</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>特殊文件</translation>
    </message>
    <message>
        <source>it is a symbolic link to %1, not a regular file</source>
        <translation>它是指向%1的符号链接，而不是普通文件</translation>
    </message>
    <message>
        <source>it is a read-only file</source>
        <translation>它是只读文件</translation>
    </message>
    <message>
        <source>it is %1, not a regular file</source>
        <translation>它是%1，而不是普通文件</translation>
    </message>
    <message>
        <source>it is a symbolic link that leads to no file (%1)</source>
        <translation>它是不指向任何文件的符号链接 (%1)</translation>
    </message>
    <message>
        <source>its symbolic link cannot be followed</source>
        <translation>无法跟随它的符号链接</translation>
    </message>
    <message>
        <source>it is a symbolic link that leads to no file</source>
        <translation>它是不指向任何文件的符号链接</translation>
    </message>
</context>
<context>
    <name>TemplateValues</name>
    <message>
        <source>The form cannot show the value &quot;%1&quot; of %2</source>
        <translation>表单无法显示 %2 的值 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The violation time of %1 is not a whole number</source>
        <translation>%1 的超限时间不是整数</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; of key %2 is not a whole number</source>
        <translation>键 %2 的值 &quot;%1&quot; 不是整数</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; of key %2 is not 0 or 1</source>
        <translation>键 %2 的值 &quot;%1&quot; 不是 0 或 1</translation>
    </message>
    <message>
        <source>The template says its PDF password was left out, yet holds one</source>
        <translation>模板声明未保存 PDF 密码，却含有密码</translation>
    </message>
</context>
<context>
    <name>TimeZone</name>
    <message>
        <source>Unknown time zone: %1</source>
        <translation>未知时区：%1</translation>
    </message>
</context>
<context>
    <name>VerifyProblem</name>
    <message>
        <source>record %1 of chain %2 (%3)</source>
        <translation>链 %2（%3）的记录 %1</translation>
    </message>
    <message>
        <source>chain %1 (%2)</source>
        <translation>链 %1（%2）</translation>
    </message>
    <message>
        <source>%1: %2: %3</source>
        <translation>%1：%2：%3</translation>
    </message>
</context>
</TS>
