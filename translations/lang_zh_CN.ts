<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <location filename="../ui/app/appdockbar.cpp" line="95"/>
        <source>Untitled</source>
        <translation>未命名</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="13"/>
        <source>Editor View</source>
        <translation>编辑视图</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="13"/>
        <source>Ctrl+Alt+E</source>
        <translation>Ctrl+Alt+E</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="14"/>
        <source>Preview View</source>
        <translation>预览视图</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="14"/>
        <source>Ctrl+Alt+P</source>
        <translation>Ctrl+Alt+P</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="15"/>
        <source>Double View</source>
        <translation>双栏视图</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="15"/>
        <source>Ctrl+Alt+D</source>
        <translation>Ctrl+Alt+D</translation>
    </message>
    <message>
        <location filename="../ui/app/filedialogs.cpp" line="14"/>
        <source>Markdown file(*.md *.markdown)</source>
        <translation>Markdown 文件(*.md *.markdown)</translation>
    </message>
    <message>
        <location filename="../ui/preview/livepreview.cpp" line="39"/>
        <source>The preview is paused: the text takes too long to convert.</source>
        <translation>预览已暂停：文本转换耗时过长。</translation>
    </message>
    <message>
        <location filename="../ui/preview/livepreview.cpp" line="44"/>
        <source>Large document: the preview shows the part around the cursor.</source>
        <translation>文档较大：预览只显示光标附近的部分。</translation>
    </message>
    <message>
        <location filename="../ui/app/documentmanager.cpp" line="109"/>
        <source>Not UTF-8: read as Windows-1252 and saved the same way</source>
        <translation>不是 UTF-8：已按 Windows-1252 读取，保存时仍用该编码</translation>
    </message>
    <message>
        <location filename="../ui/app/documentmanager.cpp" line="31"/>
        <location filename="../ui/app/documentmanager.cpp" line="270"/>
        <location filename="../ui/dialogs/filenotice.cpp" line="10"/>
        <location filename="../ui/dialogs/recoveryquestion.cpp" line="42"/>
        <location filename="../ui/export/pageexporter.cpp" line="132"/>
        <location filename="../ui/preview/linkopener.cpp" line="43"/>
        <source>Note</source>
        <translation>提示</translation>
    </message>
    <message>
        <location filename="../ui/app/documentmanager.cpp" line="154"/>
        <source>A save of %1 was cut short.</source>
        <translation>%1 的一次保存被中断。</translation>
    </message>
    <message>
        <location filename="../ui/app/documentmanager.cpp" line="155"/>
        <source>Restore its content from before?</source>
        <translation>恢复保存之前的内容吗？</translation>
    </message>
    <message>
        <location filename="../ui/app/documentmanager.cpp" line="250"/>
        <source>Another program changed %1</source>
        <translation>另一个程序修改了 %1</translation>
    </message>
    <message>
        <location filename="../ui/app/documentmanager.cpp" line="265"/>
        <source>Reloaded %1: another program changed it</source>
        <translation>已重新载入 %1：另一个程序修改了它</translation>
    </message>
    <message>
        <location filename="../ui/app/documentmanager.cpp" line="271"/>
        <source>Save the changes to %1?</source>
        <translation>是否保存对 %1 的修改？</translation>
    </message>
    <message>
        <location filename="../ui/app/documentmanager.cpp" line="373"/>
        <source>An export or a print is still under way</source>
        <translation>导出或打印仍在进行中</translation>
    </message>
    <message>
        <location filename="../ui/app/documentmanager.cpp" line="112"/>
        <source>%1 bytes are not UTF-8: they show as %2 and are saved unchanged</source>
        <translation>%1 个字节不是 UTF-8：显示为 %2，保存时原样保留</translation>
    </message>
    <message>
        <location filename="../ui/app/documentmanager.cpp" line="211"/>
        <source>Not saved: Windows-1252 cannot hold this text</source>
        <translation>未保存：Windows-1252 无法容纳此文本</translation>
    </message>
    <message>
        <location filename="../ui/app/documentmanager.cpp" line="234"/>
        <source>Overwrite another program&apos;s changes?</source>
        <translation>覆盖另一个程序所做的修改？</translation>
    </message>
    <message>
        <location filename="../ui/app/documentmanager.cpp" line="241"/>
        <source>The text needs UTF-8. Save as UTF-8?</source>
        <translation>文本需要 UTF-8。以 UTF-8 保存？</translation>
    </message>
    <message>
        <location filename="../ui/app/filedialogs.cpp" line="35"/>
        <source>Save as markdown file</source>
        <translation>保存为 Markdown 文件</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="16"/>
        <location filename="../ui/app/filedialogs.cpp" line="30"/>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <location filename="../ui/app/filedialogs.cpp" line="42"/>
        <source>Save as</source>
        <translation>另存为</translation>
    </message>
    <message>
        <location filename="../ui/app/filedialogs.cpp" line="42"/>
        <source>All file(*.*)</source>
        <translation>所有文件(*.*)</translation>
    </message>
    <message>
        <location filename="../ui/app/filedialogs.cpp" line="53"/>
        <source>Save as html file</source>
        <translation>保存为 HTML 文件</translation>
    </message>
    <message>
        <location filename="../ui/app/filedialogs.cpp" line="54"/>
        <source>Html file(*.htm *.html)</source>
        <translation>HTML 文件(*.htm *.html)</translation>
    </message>
    <message>
        <location filename="../ui/app/documentmanager.cpp" line="455"/>
        <source>The kept text could not be read: %1</source>
        <translation>无法读取保留的文本：%1</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="16"/>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="17"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="17"/>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="18"/>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="19"/>
        <source>Save To Html</source>
        <translation>保存为 HTML</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="19"/>
        <source>Ctrl+H</source>
        <translation>Ctrl+H</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="20"/>
        <location filename="../ui/dialogs/aboutdialog.cpp" line="70"/>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="21"/>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="21"/>
        <source>Ctrl+Alt+X</source>
        <translation>Ctrl+Alt+X</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/aboutdialog.cpp" line="82"/>
        <location filename="../ui/dialogs/shortcutsdialog.cpp" line="48"/>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/aboutdialog.cpp" line="96"/>
        <source>Nodrel v%1</source>
        <translation>Nodrel v%1</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/aboutdialog.cpp" line="102"/>
        <source>Version %1 (%2), Qt %3&lt;br&gt;Running on %4</source>
        <translation>版本 %1（%2），Qt %3&lt;br&gt;运行于 %4</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/aboutdialog.cpp" line="108"/>
        <source>Nodrel is a Markdown editor with a live preview.&lt;br&gt;It is built with Qt, QtWebKit, V8, marked and other free software.&lt;br&gt;&lt;br&gt;Home page: %1&lt;br&gt;Copyright © 2026 The Nodrel developers.&lt;br&gt;Released under the %2 licence.</source>
        <translation>Nodrel 是一款带实时预览的 Markdown 编辑器。&lt;br&gt;它基于 Qt、QtWebKit、V8、marked 和其他自由软件构建。&lt;br&gt;&lt;br&gt;主页：%1&lt;br&gt;版权所有 © 2026 Nodrel 开发者。&lt;br&gt;以 %2 许可证发布。</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/messagebox.cpp" line="139"/>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/messagebox.cpp" line="140"/>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/messagebox.cpp" line="142"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../document/filewriter.cpp" line="198"/>
        <location filename="../document/textfile.cpp" line="31"/>
        <source>Not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <location filename="../document/filewriter.cpp" line="282"/>
        <source>The old content is kept in %1</source>
        <translation>原内容保存在 %1</translation>
    </message>
    <message>
        <location filename="../document/recoveryfile.cpp" line="147"/>
        <source>Can not create folder %1</source>
        <translation>无法创建文件夹 %1</translation>
    </message>
    <message>
        <location filename="../document/recoveryfile.cpp" line="179"/>
        <location filename="../document/recoveryfile.cpp" line="185"/>
        <source>No recovery header</source>
        <translation>没有恢复文件头</translation>
    </message>
    <message>
        <location filename="../document/recoveryfile.cpp" line="189"/>
        <source>Implausibly large</source>
        <translation>大得不合理</translation>
    </message>
    <message>
        <location filename="../document/recoveryfile.cpp" line="193"/>
        <location filename="../document/recoveryfile.cpp" line="223"/>
        <source>Truncated or damaged</source>
        <translation>已截断或损坏</translation>
    </message>
    <message>
        <location filename="../document/textfile.cpp" line="63"/>
        <source>Not a text file</source>
        <translation>不是文本文件</translation>
    </message>
    <message>
        <location filename="../document/textfile.cpp" line="77"/>
        <source>The file&apos;s encoding cannot hold this text</source>
        <translation>文件的编码无法容纳此文本</translation>
    </message>
    <message>
        <location filename="../ui/app/appcommandline.cpp" line="105"/>
        <source>Unknown option: %1</source>
        <translation>未知选项：%1</translation>
    </message>
    <message>
        <location filename="../ui/app/appcommandline.cpp" line="117"/>
        <source>Usage: %1 [options] [FILE...]</source>
        <translation>用法：%1 [选项] [FILE...]</translation>
    </message>
    <message>
        <location filename="../ui/app/appcommandline.cpp" line="118"/>
        <source>A Markdown editor with a live HTML preview.</source>
        <translation>带实时 HTML 预览的 Markdown 编辑器。</translation>
    </message>
    <message>
        <location filename="../ui/app/appcommandline.cpp" line="120"/>
        <source>Options:</source>
        <translation>选项：</translation>
    </message>
    <message>
        <location filename="../ui/app/appcommandline.cpp" line="121"/>
        <source>Show this help and exit.</source>
        <translation>显示此帮助并退出。</translation>
    </message>
    <message>
        <location filename="../ui/app/appcommandline.cpp" line="122"/>
        <source>Show the version and exit.</source>
        <translation>显示版本并退出。</translation>
    </message>
    <message>
        <location filename="../ui/app/appcommandline.cpp" line="124"/>
        <source>Arguments:</source>
        <translation>参数：</translation>
    </message>
    <message>
        <location filename="../ui/app/appcommandline.cpp" line="125"/>
        <source>The Markdown files to open at start, each in a tab of its own.</source>
        <translation>启动时打开的 Markdown 文件，每个文件各占一个标签页。</translation>
    </message>
    <message>
        <location filename="../ui/preview/linkopener.cpp" line="44"/>
        <source>Open %1 with the desktop&apos;s program for it?</source>
        <translation>用桌面为其指定的程序打开 %1？</translation>
    </message>
    <message>
        <location filename="../ui/preview/linkopener.cpp" line="59"/>
        <source>Link not opened: %1</source>
        <translation>未打开链接：%1</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/recoveryquestion.cpp" line="26"/>
        <source>Document: none, never saved</source>
        <translation>文档：无，从未保存</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/recoveryquestion.cpp" line="27"/>
        <source>Document: %1</source>
        <translation>文档：%1</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/recoveryquestion.cpp" line="28"/>
        <source>Restore the unsaved text?</source>
        <translation>恢复未保存的文本？</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/recoveryquestion.cpp" line="30"/>
        <source>Kept %1, %2 characters</source>
        <translation>保留于 %1，%2 个字符</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/recoveryquestion.cpp" line="35"/>
        <source>%1 changed after</source>
        <translation>%1 在此之后已更改：</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/recoveryquestion.cpp" line="36"/>
        <source>the text kept %1.</source>
        <translation>文本保留于 %1。</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/recoveryquestion.cpp" line="37"/>
        <source>Restore the kept text anyway?</source>
        <translation>仍然恢复保留的文本？</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="29"/>
        <source>Find and Replace</source>
        <translation>查找和替换</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="29"/>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="30"/>
        <source>Outline</source>
        <translation>大纲</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="30"/>
        <source>Ctrl+Shift+O</source>
        <translation>Ctrl+Shift+O</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="31"/>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="31"/>
        <source>Ctrl+=</source>
        <translation>Ctrl+=</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="34"/>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="35"/>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="35"/>
        <source>Ctrl+-</source>
        <translation>Ctrl+-</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="36"/>
        <source>Actual Size</source>
        <translation>实际大小</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="36"/>
        <source>Ctrl+0</source>
        <translation>Ctrl+0</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="37"/>
        <location filename="../ui/dialogs/shortcutsdialog.cpp" line="26"/>
        <source>Keyboard Shortcuts</source>
        <translation>键盘快捷键</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="37"/>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="39"/>
        <source>Recent Files</source>
        <translation>最近的文件</translation>
    </message>
    <message>
        <location filename="../ui/writing/apprecentfiles.cpp" line="60"/>
        <source>%1 no longer exists: removed from the recent files</source>
        <translation>%1 已不存在：已从最近的文件中移除</translation>
    </message>
    <message>
        <location filename="../ui/writing/apprecentfiles.cpp" line="82"/>
        <source>No recent files</source>
        <translation>没有最近的文件</translation>
    </message>
    <message>
        <location filename="../ui/writing/apprecentfiles.cpp" line="84"/>
        <source>Clear Recent Files</source>
        <translation>清除最近的文件</translation>
    </message>
    <message>
        <location filename="../ui/app/appwritingtools.cpp" line="30"/>
        <source>Next match</source>
        <translation>下一个匹配</translation>
    </message>
    <message>
        <location filename="../ui/app/appwritingtools.cpp" line="30"/>
        <source>Enter, F3</source>
        <translation>Enter, F3</translation>
    </message>
    <message>
        <location filename="../ui/app/appwritingtools.cpp" line="31"/>
        <source>Previous match</source>
        <translation>上一个匹配</translation>
    </message>
    <message>
        <location filename="../ui/app/appwritingtools.cpp" line="31"/>
        <source>Shift+Enter, Shift+F3</source>
        <translation>Shift+Enter, Shift+F3</translation>
    </message>
    <message>
        <location filename="../ui/app/appwritingtools.cpp" line="32"/>
        <source>Close the find bar</source>
        <translation>关闭查找栏</translation>
    </message>
    <message>
        <location filename="../ui/app/appwritingtools.cpp" line="32"/>
        <source>Escape</source>
        <translation>Esc</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/shortcutsdialog.cpp" line="35"/>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/shortcutsdialog.cpp" line="35"/>
        <source>Keys</source>
        <translation>按键</translation>
    </message>
    <message>
        <location filename="../ui/writing/findbar.cpp" line="93"/>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <location filename="../ui/writing/findbar.cpp" line="98"/>
        <source>Replace with</source>
        <translation>替换为</translation>
    </message>
    <message>
        <location filename="../ui/writing/findbar.cpp" line="102"/>
        <source>Previous</source>
        <translation>上一个</translation>
    </message>
    <message>
        <location filename="../ui/writing/findbar.cpp" line="103"/>
        <source>Next</source>
        <translation>下一个</translation>
    </message>
    <message>
        <location filename="../ui/writing/findbar.cpp" line="105"/>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <location filename="../ui/writing/findbar.cpp" line="107"/>
        <source>Replace All</source>
        <translation>全部替换</translation>
    </message>
    <message>
        <location filename="../ui/writing/findbar.cpp" line="109"/>
        <source>Match case</source>
        <translation>区分大小写</translation>
    </message>
    <message>
        <location filename="../ui/writing/findbar.cpp" line="110"/>
        <source>Whole words</source>
        <translation>全字匹配</translation>
    </message>
    <message>
        <location filename="../ui/writing/findbar.cpp" line="111"/>
        <source>Regular expression</source>
        <translation>正则表达式</translation>
    </message>
    <message>
        <location filename="../ui/writing/findbar.cpp" line="121"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location filename="../ui/writing/findbar.cpp" line="311"/>
        <location filename="../ui/writing/findbar.cpp" line="404"/>
        <source>Continued from the top</source>
        <translation>已从开头继续</translation>
    </message>
    <message>
        <location filename="../ui/writing/findbar.cpp" line="324"/>
        <source>Continued from the bottom</source>
        <translation>已从末尾继续</translation>
    </message>
    <message>
        <location filename="../ui/writing/findbar.cpp" line="368"/>
        <source>%1 replaced</source>
        <translation>已替换 %1 处</translation>
    </message>
    <message>
        <location filename="../ui/writing/findbar.cpp" line="414"/>
        <source>Invalid regular expression: %1</source>
        <translation>无效的正则表达式：%1</translation>
    </message>
    <message>
        <location filename="../ui/writing/findbar.cpp" line="423"/>
        <source>No matches</source>
        <translation>没有匹配</translation>
    </message>
    <message>
        <location filename="../ui/writing/findbar.cpp" line="425"/>
        <source>%1 of %2</source>
        <translation>第 %1 个，共 %2 个</translation>
    </message>
    <message>
        <location filename="../ui/writing/findbar.cpp" line="427"/>
        <source>%1 matches</source>
        <translation>%1 个匹配</translation>
    </message>
    <message>
        <location filename="../ui/writing/findbar.cpp" line="429"/>
        <source>Counting…</source>
        <translation>正在计数…</translation>
    </message>
    <message>
        <location filename="../ui/writing/outlinepopup.cpp" line="72"/>
        <source>Heading level %1, line %2</source>
        <translation>%1 级标题，第 %2 行</translation>
    </message>
    <message>
        <location filename="../ui/writing/outlinepopup.cpp" line="77"/>
        <source>No headings</source>
        <translation>没有标题</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="22"/>
        <source>Export To Pdf</source>
        <translation>导出为 PDF</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="22"/>
        <source>Ctrl+Shift+E</source>
        <translation>Ctrl+Shift+E</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="23"/>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="23"/>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="24"/>
        <source>Check Spelling</source>
        <translation>检查拼写</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="26"/>
        <source>Spelling Language</source>
        <translation>拼写语言</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="46"/>
        <source>Math</source>
        <translation>数学公式</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="46"/>
        <source>Ctrl+Shift+M</source>
        <translation>Ctrl+Shift+M</translation>
    </message>
    <message>
        <location filename="../ui/editor/spellingmenu.cpp" line="35"/>
        <source>No suggestions</source>
        <translation>无建议</translation>
    </message>
    <message>
        <location filename="../ui/editor/spellingmenu.cpp" line="40"/>
        <source>Add to dictionary</source>
        <translation>添加到词典</translation>
    </message>
    <message>
        <location filename="../ui/editor/spellingmenu.cpp" line="44"/>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <location filename="../ui/export/pageexporter.cpp" line="48"/>
        <source>Exporting to %1...</source>
        <translation>正在导出 %1...</translation>
    </message>
    <message>
        <location filename="../ui/export/pageexporter.cpp" line="70"/>
        <source>Preparing to print...</source>
        <translation>正在准备打印...</translation>
    </message>
    <message>
        <location filename="../ui/export/pageexporter.cpp" line="92"/>
        <source>The text takes too long to convert.</source>
        <translation>文本转换耗时过长。</translation>
    </message>
    <message>
        <location filename="../ui/export/pageexporter.cpp" line="119"/>
        <source>Exported to %1</source>
        <translation>已导出到 %1</translation>
    </message>
    <message>
        <location filename="../ui/export/pageexporter.cpp" line="128"/>
        <source>Sent to the printer</source>
        <translation>已发送到打印机</translation>
    </message>
    <message>
        <location filename="../ui/export/pageexporter.cpp" line="133"/>
        <source>The document could not be printed.</source>
        <translation>无法打印文档。</translation>
    </message>
    <message>
        <location filename="../ui/export/pageexporter.cpp" line="123"/>
        <location filename="../ui/export/pageexporter.cpp" line="150"/>
        <source>The %1 could not be made.</source>
        <translation>无法生成 %1。</translation>
    </message>
    <message>
        <location filename="../ui/app/filedialogs.cpp" line="62"/>
        <source>Export to pdf file</source>
        <translation>导出为 PDF 文件</translation>
    </message>
    <message>
        <location filename="../ui/app/filedialogs.cpp" line="63"/>
        <source>Pdf file(*.pdf)</source>
        <translation>PDF 文件(*.pdf)</translation>
    </message>
    <message>
        <location filename="../ui/writing/apptextcounts.cpp" line="22"/>
        <source>1 word</source>
        <translation>1 字</translation>
    </message>
    <message>
        <location filename="../ui/writing/apptextcounts.cpp" line="22"/>
        <source>%1 words</source>
        <translation>%1 字</translation>
    </message>
    <message>
        <location filename="../ui/writing/apptextcounts.cpp" line="27"/>
        <source>1 character</source>
        <translation>1 个字符</translation>
    </message>
    <message>
        <location filename="../ui/writing/apptextcounts.cpp" line="27"/>
        <source>%1 characters</source>
        <translation>%1 个字符</translation>
    </message>
    <message>
        <location filename="../ui/writing/apptextcounts.cpp" line="32"/>
        <source>%1 of 1 word</source>
        <translation>%1 / 1 字</translation>
    </message>
    <message>
        <location filename="../ui/writing/apptextcounts.cpp" line="33"/>
        <source>%1 of %2 words</source>
        <translation>%1 / %2 字</translation>
    </message>
    <message>
        <location filename="../ui/writing/apptextcounts.cpp" line="38"/>
        <source>%1 of 1 character</source>
        <translation>%1 / 1 个字符</translation>
    </message>
    <message>
        <location filename="../ui/writing/apptextcounts.cpp" line="39"/>
        <source>%1 of %2 characters</source>
        <translation>%1 / %2 个字符</translation>
    </message>
    <message>
        <location filename="../ui/writing/apptextcounts.cpp" line="103"/>
        <source>%1 min read</source>
        <translation>约 %1 分钟读完</translation>
    </message>
    <message>
        <location filename="../ui/app/appcomfort.cpp" line="1"/>
        <source>Full Screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <location filename="../ui/app/appcomfort.cpp" line="1"/>
        <source>F11</source>
        <translation>F11</translation>
    </message>
    <message>
        <location filename="../ui/app/appcomfort.cpp" line="1"/>
        <source>Theme</source>
        <translation>主题</translation>
    </message>
    <message>
        <location filename="../ui/app/appcomfort.cpp" line="1"/>
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message>
        <location filename="../ui/app/appcomfort.cpp" line="1"/>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message>
        <location filename="../ui/app/appcomfort.cpp" line="1"/>
        <source>As the System</source>
        <translation>跟随系统</translation>
    </message>
    <message>
        <location filename="../ui/app/appcomfort.cpp" line="1"/>
        <source>Preview Style</source>
        <translation>预览样式</translation>
    </message>
    <message>
        <location filename="../ui/app/appcomfort.cpp" line="1"/>
        <source>As the Theme</source>
        <translation>跟随主题</translation>
    </message>
    <message>
        <location filename="../ui/app/appcomfort.cpp" line="1"/>
        <source>Classic</source>
        <translation>经典</translation>
    </message>
    <message>
        <location filename="../ui/app/appcomfort.cpp" line="1"/>
        <source>GitHub</source>
        <translation>GitHub</translation>
    </message>
    <message>
        <location filename="../ui/app/appcomfort.cpp" line="1"/>
        <source>Style Sheet File...</source>
        <translation>样式表文件...</translation>
    </message>
    <message>
        <location filename="../ui/app/appcomfort.cpp" line="1"/>
        <source>Focus Mode</source>
        <translation>专注模式</translation>
    </message>
    <message>
        <location filename="../ui/app/appcomfort.cpp" line="1"/>
        <source>F8</source>
        <translation>F8</translation>
    </message>
    <message>
        <location filename="../ui/app/appcomfort.cpp" line="1"/>
        <source>Focus On</source>
        <translation>专注于</translation>
    </message>
    <message>
        <location filename="../ui/app/appcomfort.cpp" line="1"/>
        <source>Paragraph</source>
        <translation>段落</translation>
    </message>
    <message>
        <location filename="../ui/app/appcomfort.cpp" line="1"/>
        <source>Sentence</source>
        <translation>句子</translation>
    </message>
    <message>
        <location filename="../ui/app/appcomfort.cpp" line="1"/>
        <source>Typewriter Scrolling</source>
        <translation>打字机滚动</translation>
    </message>
    <message>
        <location filename="../ui/app/appcomfort.cpp" line="1"/>
        <source>F9</source>
        <translation>F9</translation>
    </message>
    <message>
        <location filename="../ui/app/appcomfort.cpp" line="1"/>
        <source>Reading Width in Every View</source>
        <translation>所有视图中限制行宽</translation>
    </message>
    <message>
        <location filename="../ui/app/apptheme.cpp" line="1"/>
        <source>The style sheet %1 is not used: %2. The preview keeps its own style.</source>
        <translation>未使用样式表 %1：%2。预览保持其自带样式。</translation>
    </message>
    <message>
        <location filename="../ui/app/filedialogs.cpp" line="1"/>
        <source>Preview style sheet</source>
        <translation>预览样式表</translation>
    </message>
    <message>
        <location filename="../ui/app/filedialogs.cpp" line="1"/>
        <source>Style sheet(*.css)</source>
        <translation>样式表(*.css)</translation>
    </message>
    <message>
        <location filename="../ui/preview/previewstyle.cpp" line="1"/>
        <source>it is not a text file</source>
        <translation>它不是文本文件</translation>
    </message>
    <message>
        <location filename="../ui/preview/previewstyle.cpp" line="1"/>
        <source>it imports other style sheets</source>
        <translation>它导入了其他样式表</translation>
    </message>
    <message>
        <location filename="../ui/preview/previewstyle.cpp" line="1"/>
        <source>it loads files or addresses</source>
        <translation>它会加载文件或网址</translation>
    </message>
    <message>
        <location filename="../ui/preview/previewstyle.cpp" line="1"/>
        <source>it cannot be read</source>
        <translation>无法读取它</translation>
    </message>
    <message>
        <location filename="../ui/preview/previewstyle.cpp" line="1"/>
        <source>it is larger than 1 MB</source>
        <translation>它大于 1 MB</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="1"/>
        <source>Export To Odt</source>
        <translation>导出为 ODT</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="1"/>
        <source>Ctrl+Alt+O</source>
        <translation>Ctrl+Alt+O</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="1"/>
        <source>Export via Pandoc</source>
        <translation>通过 Pandoc 导出</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="1"/>
        <source>Needs pandoc: sudo apt install pandoc</source>
        <translation>需要 pandoc：sudo apt install pandoc</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="1"/>
        <source>Copy As</source>
        <translation>复制为</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="1"/>
        <source>Copy as HTML</source>
        <translation>复制为 HTML</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="1"/>
        <source>Ctrl+Alt+H</source>
        <translation>Ctrl+Alt+H</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="1"/>
        <source>Copy as Rich Text</source>
        <translation>复制为富文本</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="1"/>
        <source>Ctrl+Alt+R</source>
        <translation>Ctrl+Alt+R</translation>
    </message>
    <message>
        <location filename="../ui/app/filedialogs.cpp" line="1"/>
        <source>Export to %1 file</source>
        <translation>导出为 %1 文件</translation>
    </message>
    <message>
        <location filename="../ui/app/filedialogs.cpp" line="1"/>
        <source>%1 file(*.%2)</source>
        <translation>%1 文件(*.%2)</translation>
    </message>
    <message>
        <location filename="../ui/export/pageexporter.cpp" line="1"/>
        <source>Copied as HTML</source>
        <translation>已复制为 HTML</translation>
    </message>
    <message>
        <location filename="../ui/export/pageexporter.cpp" line="1"/>
        <source>Copied as rich text</source>
        <translation>已复制为富文本</translation>
    </message>
    <message>
        <location filename="../ui/export/pandocconverter.cpp" line="1"/>
        <source>pandoc is not installed. Install it with: sudo apt install pandoc</source>
        <translation>未安装 pandoc。安装方法：sudo apt install pandoc</translation>
    </message>
    <message>
        <location filename="../ui/export/pandocconverter.cpp" line="1"/>
        <source>pandoc failed.</source>
        <translation>pandoc 运行失败。</translation>
    </message>
    <message>
        <location filename="../ui/export/pandocconverter.cpp" line="1"/>
        <source>pandoc failed: %1</source>
        <translation>pandoc 运行失败：%1</translation>
    </message>
    <message>
        <location filename="../ui/export/pandocconverter.cpp" line="1"/>
        <source>pandoc could not be started: %1</source>
        <translation>无法启动 pandoc：%1</translation>
    </message>
    <message numerus="yes">
        <location filename="../ui/export/pandocconverter.cpp" line="1"/>
        <source>pandoc took longer than %n seconds and was stopped.</source>
        <translation>
            <numerusform>pandoc 运行超过 %n 秒，已被停止。</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../ui/writing/findbar.cpp"/>
        <source>With &quot;Regular expression&quot; on, \1 to \9 or $1 to $9 put in what a group matched, \0 or $&amp; the whole match; \\ and $$ write \ and $.</source>
        <translation>勾选“正则表达式”时，\1 到 \9 或 $1 到 $9 代入分组匹配的内容，\0 或 $&amp; 代入整个匹配；\\ 和 $$ 写出 \ 和 $。</translation>
    </message>
    <message>
        <location filename="../ui/app/filedialogs.cpp"/>
        <source>Markdown files (*.md *.markdown *.mdown *.mkd)</source>
        <translation>Markdown 文件 (*.md *.markdown *.mdown *.mkd)</translation>
    </message>
    <message>
        <location filename="../ui/app/filedialogs.cpp"/>
        <source>Text files (*.txt)</source>
        <translation>文本文件 (*.txt)</translation>
    </message>
    <message>
        <location filename="../ui/app/filedialogs.cpp"/>
        <source>All files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/filenotice.cpp"/>
        <source>Cannot open %1: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/filenotice.cpp"/>
        <source>Cannot save %1: %2</source>
        <translation>无法保存 %1：%2</translation>
    </message>
    <message>
        <location filename="../ui/export/pageexporter.cpp"/>
        <source>Printed to %1</source>
        <translation>已打印到 %1</translation>
    </message>
    <message>
        <location filename="../ui/writing/apptextcounts.cpp"/>
        <source>under a minute</source>
        <translation>不到一分钟</translation>
    </message>
    <message>
        <location filename="../ui/writing/outlinepopup.cpp"/>
        <source>Type to filter the headings</source>
        <translation>输入文字以筛选标题</translation>
    </message>
    <message>
        <location filename="../ui/app/appwritingtools.cpp"/>
        <source>Next misspelling</source>
        <translation>下一个拼写错误</translation>
    </message>
    <message>
        <location filename="../ui/app/appwritingtools.cpp"/>
        <source>F7</source>
        <translation>F7</translation>
    </message>
    <message>
        <location filename="../ui/app/appwritingtools.cpp"/>
        <source>Spelling suggestions at the caret</source>
        <translation>光标处的拼写建议</translation>
    </message>
    <message>
        <location filename="../ui/app/appwritingtools.cpp"/>
        <source>Menu, Shift+F10</source>
        <translation>菜单键, Shift+F10</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>粗体</translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation>Ctrl+B</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation>Ctrl+I</translation>
    </message>
    <message>
        <source>Inline Code</source>
        <translation>行内代码</translation>
    </message>
    <message>
        <source>Ctrl+Shift+C</source>
        <translation>Ctrl+Shift+C</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>删除线</translation>
    </message>
    <message>
        <source>Ctrl+Shift+X</source>
        <translation>Ctrl+Shift+X</translation>
    </message>
    <message>
        <source>Heading Level Up</source>
        <translation>标题级别加一</translation>
    </message>
    <message>
        <source>Ctrl+]</source>
        <translation>Ctrl+]</translation>
    </message>
    <message>
        <source>Heading Level Down</source>
        <translation>标题级别减一</translation>
    </message>
    <message>
        <source>Ctrl+[</source>
        <translation>Ctrl+[</translation>
    </message>
    <message>
        <source>Bullet List</source>
        <translation>无序列表</translation>
    </message>
    <message>
        <source>Ctrl+Shift+L</source>
        <translation>Ctrl+Shift+L</translation>
    </message>
    <message>
        <source>Numbered List</source>
        <translation>有序列表</translation>
    </message>
    <message>
        <source>Ctrl+Shift+N</source>
        <translation>Ctrl+Shift+N</translation>
    </message>
    <message>
        <source>Quote</source>
        <translation>引用</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Q</source>
        <translation>Ctrl+Shift+Q</translation>
    </message>
    <message>
        <source>Code Block</source>
        <translation>代码块</translation>
    </message>
    <message>
        <source>Ctrl+Alt+C</source>
        <translation>Ctrl+Alt+C</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>链接</translation>
    </message>
    <message>
        <source>Ctrl+K</source>
        <translation>Ctrl+K</translation>
    </message>
    <message>
        <source>Picture...</source>
        <translation>图片...</translation>
    </message>
    <message>
        <source>Ctrl+Shift+I</source>
        <translation>Ctrl+Shift+I</translation>
    </message>
    <message>
        <source>Horizontal Rule</source>
        <translation>分隔线</translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation>Ctrl+Shift+R</translation>
    </message>
    <message>
        <source>Table...</source>
        <translation>表格...</translation>
    </message>
    <message>
        <source>Ctrl+Shift+T</source>
        <translation>Ctrl+Shift+T</translation>
    </message>
    <message>
        <source>Type Brackets and Quotes in Pairs</source>
        <translation>成对输入括号和引号</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>第 %1 列</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>表格</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>行数：</translation>
    </message>
    <message>
        <source>Columns:</source>
        <translation>列数：</translation>
    </message>
    <message>
        <source>Insert picture</source>
        <translation>插入图片</translation>
    </message>
    <message>
        <source>Pictures(*.png *.jpg *.jpeg *.gif *.svg *.webp)</source>
        <translation>图片(*.png *.jpg *.jpeg *.gif *.svg *.webp)</translation>
    </message>
    <message>
        <source>Continue a list or a quote</source>
        <translation>续写列表或引用</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Indent list items</source>
        <translation>增加列表项缩进</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Outdent list items</source>
        <translation>减少列表项缩进</translation>
    </message>
    <message>
        <source>Next document</source>
        <translation>下一个文档</translation>
    </message>
    <message>
        <source>Previous document</source>
        <translation>上一个文档</translation>
    </message>
    <message>
        <source>Ctrl+Tab, Ctrl+PgDown</source>
        <translation>Ctrl+Tab, Ctrl+PgDown</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Tab, Ctrl+PgUp</source>
        <translation>Ctrl+Shift+Tab, Ctrl+PgUp</translation>
    </message>
    <message>
        <source>Shift+Tab</source>
        <translation>Shift+Tab</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>无法创建文件夹 %1。</translation>
    </message>
    <message>
        <source>No free name for the picture in %1.</source>
        <translation>在 %1 中找不到可用的图片文件名。</translation>
    </message>
    <message>
        <source>The picture was not pasted: save the document first, to have a folder for it.</source>
        <translation>图片未粘贴：请先保存文档，图片将存放在文档旁边的文件夹中。</translation>
    </message>
    <message>
        <source>The picture could not be saved: %1</source>
        <translation>无法保存图片：%1</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Ctrl+W</source>
        <translation>Ctrl+W</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Reopen Documents at Start</source>
        <translation>启动时重新打开文档</translation>
    </message>
    <message>
        <source>Not reopened, no longer there: %1</source>
        <translation>未重新打开，文件已不存在：%1</translation>
    </message>
</context>
</TS>
