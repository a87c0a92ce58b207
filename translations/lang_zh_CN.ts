<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <location filename="../ui/app/appdockbar.cpp" line="93"/>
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
        <location filename="../ui/app/appproxy.cpp" line="35"/>
        <source>Markdown file(*.md *.markdown)</source>
        <translation>Markdown 文件(*.md *.markdown)</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="102"/>
        <source>The preview is paused: the text takes too long to convert.</source>
        <translation>预览已暂停：文本转换耗时过长。</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="106"/>
        <source>The preview is paused: the document is too large.</source>
        <translation>预览已暂停：文档过大。</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="109"/>
        <source>Large document: the preview shows the part around the cursor.</source>
        <translation>文档较大：预览只显示光标附近的部分。</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="170"/>
        <source>Not UTF-8: read as Windows-1252 and saved the same way</source>
        <translation>不是 UTF-8：已按 Windows-1252 读取，保存时仍用该编码</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="256"/>
        <source>Windows-1252 cannot hold this text: saved as UTF-8</source>
        <translation>Windows-1252 无法表示此文本：已保存为 UTF-8</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="264"/>
        <location filename="../ui/app/appproxy.cpp" line="296"/>
        <location filename="../ui/app/appproxy.cpp" line="442"/>
        <location filename="../ui/dialogs/filenotice.cpp" line="10"/>
        <source>Note</source>
        <translation>提示</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="276"/>
        <source>Another program changed %1</source>
        <translation>另一个程序修改了 %1</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="291"/>
        <source>Reloaded %1: another program changed it</source>
        <translation>已重新载入 %1：另一个程序修改了它</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="297"/>
        <source>Do you want to save the current file ?</source>
        <translation>是否保存当前文件？</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/filenotice.cpp" line="10"/>
        <source>Can not create file</source>
        <translation>无法创建文件</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="266"/>
        <source>Overwrite another program&apos;s changes ?</source>
        <translation>覆盖另一个程序所做的修改？</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="303"/>
        <source>Save as markdown file</source>
        <translation>保存为 Markdown 文件</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="340"/>
        <location filename="../ui/app/appsetupmenu.cpp" line="15"/>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="362"/>
        <source>Save as</source>
        <translation>另存为</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="362"/>
        <source>All file(*.*)</source>
        <translation>所有文件(*.*)</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="370"/>
        <source>Save as html file</source>
        <translation>保存为 HTML 文件</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="370"/>
        <source>Html file(*.htm *.html)</source>
        <translation>HTML 文件(*.htm *.html)</translation>
    </message>
    <message>
        <location filename="../ui/app/appproxy.cpp" line="443"/>
        <source>Restore the text not saved last time ?</source>
        <translation>恢复上次未保存的文本？</translation>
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
        <location filename="../ui/app/appsetupmenu.cpp" line="21"/>
        <source>Find and Replace</source>
        <translation>查找和替换</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="21"/>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="22"/>
        <source>Outline</source>
        <translation>大纲</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="22"/>
        <source>Ctrl+Shift+O</source>
        <translation>Ctrl+Shift+O</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="23"/>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="23"/>
        <source>Ctrl+=</source>
        <translation>Ctrl+=</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="26"/>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="27"/>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="27"/>
        <source>Ctrl+-</source>
        <translation>Ctrl+-</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="28"/>
        <source>Actual Size</source>
        <translation>实际大小</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="28"/>
        <source>Ctrl+0</source>
        <translation>Ctrl+0</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="29"/>
        <location filename="../ui/dialogs/shortcutsdialog.cpp" line="26"/>
        <source>Keyboard Shortcuts</source>
        <translation>键盘快捷键</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="29"/>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="31"/>
        <source>Recent Files</source>
        <translation>最近的文件</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/aboutdialog.cpp" line="79"/>
        <location filename="../ui/dialogs/shortcutsdialog.cpp" line="48"/>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/aboutdialog.cpp" line="93"/>
        <source>Nodrel v0.5.2</source>
        <translation>Nodrel v0.5.2</translation>
    </message>
    <message>
        <location filename="../ui/dialogs/aboutdialog.cpp" line="98"/>
        <source>windows&lt;br&gt;Is the latest version.</source>
        <translation>windows&lt;br&gt;已是最新版本。</translation>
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
        <location filename="../document/filewriter.cpp" line="148"/>
        <location filename="../document/textfile.cpp" line="31"/>
        <source>Not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <location filename="../document/filewriter.cpp" line="231"/>
        <source>The old content is kept in %1</source>
        <translation>原内容保存在 %1</translation>
    </message>
    <message>
        <location filename="../document/recoveryfile.cpp" line="60"/>
        <source>Can not create folder %1</source>
        <translation>无法创建文件夹 %1</translation>
    </message>
    <message>
        <location filename="../document/textfile.cpp" line="63"/>
        <source>Not a text file</source>
        <translation>不是文本文件</translation>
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
        <location filename="../ui/app/apptextcounts.cpp" line="80"/>
        <source>%1 of %2 words · %3 of %4 characters · %5 min read</source>
        <translation>%1 / %2 字 · %3 / %4 个字符 · 约 %5 分钟读完</translation>
    </message>
    <message>
        <location filename="../ui/app/apptextcounts.cpp" line="86"/>
        <source>%1 words · %2 characters · %3 min read</source>
        <translation>%1 字 · %2 个字符 · 约 %3 分钟读完</translation>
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
</context>
</TS>
