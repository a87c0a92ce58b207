<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <location filename="../ui/app/appdockbar.cpp" line="91"/>
        <source>undefine</source>
        <translation>未命名</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="12"/>
        <source>Editor View</source>
        <translation>编辑视图</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="12"/>
        <source>Ctrl+Alt+E</source>
        <translation>Ctrl+Alt+E</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="13"/>
        <source>Preview View</source>
        <translation>预览视图</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="13"/>
        <source>Ctrl+Alt+P</source>
        <translation>Ctrl+Alt+P</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="14"/>
        <source>Double View</source>
        <translation>双栏视图</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="14"/>
        <source>Ctrl+Alt+D</source>
        <translation>Ctrl+Alt+D</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="37"/>
        <source>Markdown file(*.md *.markdown)</source>
        <translation>Markdown 文件(*.md *.markdown)</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="108"/>
        <source>The preview is paused: the text takes too long to convert.</source>
        <translation>预览已暂停：文本转换耗时过长。</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="112"/>
        <source>The preview is paused: the document is too large.</source>
        <translation>预览已暂停：文档过大。</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="115"/>
        <source>Large document: the preview shows the part around the cursor.</source>
        <translation>文档较大：预览只显示光标附近的部分。</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="176"/>
        <source>Not UTF-8: read as Windows-1252 and saved the same way</source>
        <translation>不是 UTF-8：已按 Windows-1252 读取，保存时仍用该编码</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="278"/>
        <location filename="../ui/app/appproxy.cpp" line="312"/>
        <location filename="../ui/app/appproxy.cpp" line="319"/>
        <location filename="../ui/app/linkopener.cpp" line="43"/>
        <location filename="../ui/dialogs/filenotice.cpp" line="10"/>
        <location filename="../ui/dialogs/recoveryquestion.cpp" line="42"/>
        <source>Note</source>
        <translation>提示</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="290"/>
        <source>Another program changed %1</source>
        <translation>另一个程序修改了 %1</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="305"/>
        <source>Reloaded %1: another program changed it</source>
        <translation>已重新载入 %1：另一个程序修改了它</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="320"/>
        <source>Do you want to save the current file ?</source>
        <translation>是否保存当前文件？</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/filenotice.cpp" line="10"/>
        <source>Can not create file</source>
        <translation>无法创建文件</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="178"/>
        <source>%1 bytes are not UTF-8: they show as %2 and are saved unchanged</source>
        <translation>%1 个字节不是 UTF-8：显示为 %2，保存时原样保留</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="259"/>
        <source>Not saved: Windows-1252 cannot hold this text</source>
        <translation>未保存：Windows-1252 无法容纳此文本</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="280"/>
        <source>Overwrite another program&apos;s changes ?</source>
        <translation>覆盖另一个程序所做的修改？</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="313"/>
        <source>The text needs UTF-8. Save as UTF-8 ?</source>
        <translation>文本需要 UTF-8。以 UTF-8 保存？</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="326"/>
        <source>Save as markdown file</source>
        <translation>保存为 Markdown 文件</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="363"/>
        <location filename="../ui/app/appsetupmenu.cpp" line="15"/>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="385"/>
        <source>Save as</source>
        <translation>另存为</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="385"/>
        <source>All file(*.*)</source>
        <translation>所有文件(*.*)</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="393"/>
        <source>Save as html file</source>
        <translation>保存为 HTML 文件</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="393"/>
        <source>Html file(*.htm *.html)</source>
        <translation>HTML 文件(*.htm *.html)</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="505"/>
        <source>The kept text could not be read: %1</source>
        <translation>无法读取保留的文本：%1</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="15"/>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="16"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="16"/>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="17"/>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="18"/>
        <source>Save To Html</source>
        <translation>保存为 HTML</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="18"/>
        <source>Ctrl+H</source>
        <translation>Ctrl+H</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="19"/>
        <location filename="../ui/dialogs/aboutdialog.cpp" line="67"/>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="20"/>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="20"/>
        <source>Ctrl+Alt+X</source>
        <translation>Ctrl+Alt+X</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/aboutdialog.cpp" line="79"/>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/aboutdialog.cpp" line="93"/>
        <source>Nodrel v%1</source>
        <translation>Nodrel v%1</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/aboutdialog.cpp" line="98"/>
        <source>Version %1 (%2), Qt %3&lt;br&gt;Running on %4</source>
        <translation>版本 %1（%2），Qt %3&lt;br&gt;运行于 %4</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/aboutdialog.cpp" line="102"/>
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
        <location filename="../document/filewriter.cpp" line="177"/>
        <location filename="../document/textfile.cpp" line="31"/>
        <source>Not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <location filename="../document/filewriter.cpp" line="261"/>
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
        <location filename="../ui/app/appcommandline.cpp" line="74"/>
        <source>Unknown option: %1</source>
        <translation>未知选项：%1</translation>
    </message>
    <message>
        <location filename="../ui/app/appcommandline.cpp" line="79"/>
        <source>Only one FILE can be opened.</source>
        <translation>只能打开一个文件（FILE）。</translation>
    </message>
    <message>
        <location filename="../ui/app/appcommandline.cpp" line="96"/>
        <source>Usage: %1 [options] [FILE]</source>
        <translation>用法：%1 [选项] [FILE]</translation>
    </message>
    <message>
        <location filename="../ui/app/appcommandline.cpp" line="97"/>
        <source>A Markdown editor with a live HTML preview.</source>
        <translation>带实时 HTML 预览的 Markdown 编辑器。</translation>
    </message>
    <message>
        <location filename="../ui/app/appcommandline.cpp" line="99"/>
        <source>Options:</source>
        <translation>选项：</translation>
    </message>
    <message>
        <location filename="../ui/app/appcommandline.cpp" line="100"/>
        <source>Show this help and exit.</source>
        <translation>显示此帮助并退出。</translation>
    </message>
    <message>
        <location filename="../ui/app/appcommandline.cpp" line="101"/>
        <source>Show the version and exit.</source>
        <translation>显示版本并退出。</translation>
    </message>
    <message>
        <location filename="../ui/app/appcommandline.cpp" line="103"/>
        <source>Arguments:</source>
        <translation>参数：</translation>
    </message>
    <message>
        <location filename="../ui/app/appcommandline.cpp" line="104"/>
        <source>The Markdown file to open at start.</source>
        <translation>启动时打开的 Markdown 文件。</translation>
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
        <location filename="../ui/export/pageexporter.cpp" line="64"/>
        <source>Exporting to PDF...</source>
        <translation>正在导出 PDF...</translation>
    </message>
    <message>
        <location filename="../ui/export/pageexporter.cpp" line="86"/>
        <source>Preparing to print...</source>
        <translation>正在准备打印...</translation>
    </message>
    <message>
        <location filename="../ui/export/pageexporter.cpp" line="108"/>
        <source>The text takes too long to convert.</source>
        <translation>文本转换耗时过长。</translation>
    </message>
    <message>
        <location filename="../ui/export/pageexporter.cpp" line="120"/>
        <source>Exported to %1</source>
        <translation>已导出到 %1</translation>
    </message>
    <message>
        <location filename="../ui/export/pageexporter.cpp" line="126"/>
        <source>Sent to the printer</source>
        <translation>已发送到打印机</translation>
    </message>
    <message>
        <location filename="../ui/export/pageexporter.cpp" line="131"/>
        <source>The document could not be printed.</source>
        <translation>无法打印文档。</translation>
    </message>
    <message>
        <location filename="../ui/export/pageexporter.cpp" line="158"/>
        <source>The PDF could not be made.</source>
        <translation>无法生成 PDF。</translation>
    </message>
    <message>
        <location filename="../ui/app/filedialogs.cpp" line="60"/>
        <source>Export to pdf file</source>
        <translation>导出为 PDF 文件</translation>
    </message>
    <message>
        <location filename="../ui/app/filedialogs.cpp" line="60"/>
        <source>Pdf file(*.pdf)</source>
        <translation>PDF 文件(*.pdf)</translation>
    </message>
    <message>
        <location filename="../ui/app/linkopener.cpp" line="44"/>
        <source>Open %1 with the desktop&apos;s program for it ?</source>
        <translation>用桌面为其指定的程序打开 %1？</translation>
    </message>
    <message>
        <location filename="../ui/app/linkopener.cpp" line="59"/>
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
</context>
</TS>
