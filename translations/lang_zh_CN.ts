<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <location filename="../ui/app/appdockbar.cpp" line="95"/>
        <source>undefine</source>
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
        <source>Restore its content from before ?</source>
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
        <source>Do you want to save the current file ?</source>
        <translation>是否保存当前文件？</translation>
    </message>
    <message>
        <location filename="../ui/app/documentmanager.cpp" line="373"/>
        <source>An export or a print is still under way</source>
        <translation>导出或打印仍在进行中</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/filenotice.cpp" line="10"/>
        <source>Can not create file</source>
        <translation>无法创建文件</translation>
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
        <source>Overwrite another program&apos;s changes ?</source>
        <translation>覆盖另一个程序所做的修改？</translation>
    </message>
    <message>
        <location filename="../ui/app/documentmanager.cpp" line="241"/>
        <source>The text needs UTF-8. Save as UTF-8 ?</source>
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
        <source>Nodrel is a excellent markdown editor.&lt;br&gt;It is built with QT and other open source software.&lt;br&gt;&lt;br&gt;&lt;br&gt;Home Page : not published yet&lt;br&gt;Copyright (C) 2026 The Nodrel developers. All rights reserved.</source>
        <translation>Nodrel 是一款出色的 Markdown 编辑器。&lt;br&gt;它基于 Qt 和其他开源软件构建。&lt;br&gt;&lt;br&gt;&lt;br&gt;主页：尚未发布&lt;br&gt;版权所有 (C) 2026 Nodrel 开发者。保留所有权利。</translation>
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
        <location filename="../ui/app/appcommandline.cpp" line="107"/>
        <source>Only one FILE can be opened.</source>
        <translation>只能打开一个文件（FILE）。</translation>
    </message>
    <message>
        <location filename="../ui/app/appcommandline.cpp" line="117"/>
        <source>Usage: %1 [options] [FILE]</source>
        <translation>用法：%1 [选项] [FILE]</translation>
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
        <source>The Markdown file to open at start.</source>
        <translation>启动时打开的 Markdown 文件。</translation>
    </message>
    <message>
        <location filename="../ui/preview/linkopener.cpp" line="44"/>
        <source>Open %1 with the desktop&apos;s program for it ?</source>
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
        <source>Restore the unsaved text ?</source>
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
        <source>Restore the kept text anyway ?</source>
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
        <location filename="../ui/app/apprecentfiles.cpp" line="60"/>
        <source>%1 no longer exists: removed from the recent files</source>
        <translation>%1 已不存在：已从最近的文件中移除</translation>
    </message>
    <message>
        <location filename="../ui/app/apprecentfiles.cpp" line="82"/>
        <source>No recent files</source>
        <translation>没有最近的文件</translation>
    </message>
    <message>
        <location filename="../ui/app/apprecentfiles.cpp" line="84"/>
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
        <location filename="../ui/editor/findbar.cpp" line="93"/>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <location filename="../ui/editor/findbar.cpp" line="98"/>
        <source>Replace with</source>
        <translation>替换为</translation>
    </message>
    <message>
        <location filename="../ui/editor/findbar.cpp" line="102"/>
        <source>Previous</source>
        <translation>上一个</translation>
    </message>
    <message>
        <location filename="../ui/editor/findbar.cpp" line="103"/>
        <source>Next</source>
        <translation>下一个</translation>
    </message>
    <message>
        <location filename="../ui/editor/findbar.cpp" line="105"/>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <location filename="../ui/editor/findbar.cpp" line="107"/>
        <source>Replace All</source>
        <translation>全部替换</translation>
    </message>
    <message>
        <location filename="../ui/editor/findbar.cpp" line="109"/>
        <source>Match case</source>
        <translation>区分大小写</translation>
    </message>
    <message>
        <location filename="../ui/editor/findbar.cpp" line="110"/>
        <source>Whole words</source>
        <translation>全字匹配</translation>
    </message>
    <message>
        <location filename="../ui/editor/findbar.cpp" line="111"/>
        <source>Regular expression</source>
        <translation>正则表达式</translation>
    </message>
    <message>
        <location filename="../ui/editor/findbar.cpp" line="121"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location filename="../ui/editor/findbar.cpp" line="311"/>
        <location filename="../ui/editor/findbar.cpp" line="404"/>
        <source>Continued from the top</source>
        <translation>已从开头继续</translation>
    </message>
    <message>
        <location filename="../ui/editor/findbar.cpp" line="324"/>
        <source>Continued from the bottom</source>
        <translation>已从末尾继续</translation>
    </message>
    <message>
        <location filename="../ui/editor/findbar.cpp" line="368"/>
        <source>%1 replaced</source>
        <translation>已替换 %1 处</translation>
    </message>
    <message>
        <location filename="../ui/editor/findbar.cpp" line="414"/>
        <source>Invalid regular expression: %1</source>
        <translation>无效的正则表达式：%1</translation>
    </message>
    <message>
        <location filename="../ui/editor/findbar.cpp" line="423"/>
        <source>No matches</source>
        <translation>没有匹配</translation>
    </message>
    <message>
        <location filename="../ui/editor/findbar.cpp" line="425"/>
        <source>%1 of %2</source>
        <translation>第 %1 个，共 %2 个</translation>
    </message>
    <message>
        <location filename="../ui/editor/findbar.cpp" line="427"/>
        <source>%1 matches</source>
        <translation>%1 个匹配</translation>
    </message>
    <message>
        <location filename="../ui/editor/findbar.cpp" line="429"/>
        <source>Counting…</source>
        <translation>正在计数…</translation>
    </message>
    <message>
        <location filename="../ui/editor/outlinepopup.cpp" line="72"/>
        <source>Heading level %1, line %2</source>
        <translation>%1 级标题，第 %2 行</translation>
    </message>
    <message>
        <location filename="../ui/editor/outlinepopup.cpp" line="77"/>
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
        <location filename="../ui/app/apptextcounts.cpp" line="22"/>
        <source>1 word</source>
        <translation>1 字</translation>
    </message>
    <message>
        <location filename="../ui/app/apptextcounts.cpp" line="22"/>
        <source>%1 words</source>
        <translation>%1 字</translation>
    </message>
    <message>
        <location filename="../ui/app/apptextcounts.cpp" line="27"/>
        <source>1 character</source>
        <translation>1 个字符</translation>
    </message>
    <message>
        <location filename="../ui/app/apptextcounts.cpp" line="27"/>
        <source>%1 characters</source>
        <translation>%1 个字符</translation>
    </message>
    <message>
        <location filename="../ui/app/apptextcounts.cpp" line="32"/>
        <source>%1 of 1 word</source>
        <translation>%1 / 1 字</translation>
    </message>
    <message>
        <location filename="../ui/app/apptextcounts.cpp" line="33"/>
        <source>%1 of %2 words</source>
        <translation>%1 / %2 字</translation>
    </message>
    <message>
        <location filename="../ui/app/apptextcounts.cpp" line="38"/>
        <source>%1 of 1 character</source>
        <translation>%1 / 1 个字符</translation>
    </message>
    <message>
        <location filename="../ui/app/apptextcounts.cpp" line="39"/>
        <source>%1 of %2 characters</source>
        <translation>%1 / %2 个字符</translation>
    </message>
    <message>
        <location filename="../ui/app/apptextcounts.cpp" line="103"/>
        <source>%1 min read</source>
        <translation>约 %1 分钟读完</translation>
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
        <source>Copy as HTML</source>
        <translation>复制为 HTML</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="1"/>
        <source>Ctrl+Shift+C</source>
        <translation>Ctrl+Shift+C</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="1"/>
        <source>Copy as Rich Text</source>
        <translation>复制为富文本</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="1"/>
        <source>Ctrl+Alt+C</source>
        <translation>Ctrl+Alt+C</translation>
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
</context>
</TS>
