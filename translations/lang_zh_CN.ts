<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <location filename="../ui/app/appdockbar.cpp" line="87"/>
        <source>undefine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="12"/>
        <source>Editor View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="12"/>
        <source>Ctrl+Alt+E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="13"/>
        <source>Preview View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="13"/>
        <source>Ctrl+Alt+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="14"/>
        <source>Double View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="14"/>
        <source>Ctrl+Alt+D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="15"/>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="15"/>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="16"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="16"/>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="17"/>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="18"/>
        <source>Save To Html</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="18"/>
        <source>Ctrl+H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="19"/>
        <location filename="../ui/dialogs/aboutdialog.cpp" line="67"/>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="20"/>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/app/appsetupmenu.cpp" line="20"/>
        <source>Ctrl+Alt+X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/dialogs/aboutdialog.cpp" line="79"/>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/dialogs/aboutdialog.cpp" line="93"/>
        <source>Nodrel v0.5.2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/dialogs/aboutdialog.cpp" line="98"/>
        <source>windows&lt;br&gt;Is the latest version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/dialogs/aboutdialog.cpp" line="102"/>
        <source>Nodrel is a excellent markdown editor.&lt;br&gt;It is built with QT and other open source software.&lt;br&gt;&lt;br&gt;&lt;br&gt;Home Page : not published yet&lt;br&gt;Copyright (C) 2026 The Nodrel developers. All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/dialogs/messagebox.cpp" line="139"/>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/dialogs/messagebox.cpp" line="140"/>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/dialogs/messagebox.cpp" line="142"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
