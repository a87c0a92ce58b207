#ifndef APPPROXY_H
#define APPPROXY_H

#include "document/markdownengine.h"

#include <QObject>
#include <memory>

class AppDockBar;
class AppSplitter;
class FileInfo;
class QStatusBar;

// The controller: owns the document record and the conversion engine, turns
// the editor text into the preview page and carries out the commands.
class AppProxy : public QObject
{
    Q_OBJECT

public:
    AppProxy(AppDockBar *dockBar, AppSplitter *splitter, QStatusBar *statusBar);
    ~AppProxy() override;

    FileInfo *fileInfo() const { return m_fileInfo.get(); }

public slots:
    void textChangeSlots();

private:
    void updateBrowserHtml();

    // The engine comes first so that V8 and marked are ready before anything
    // else is set up.
    MarkDownEngine engine;
    AppDockBar *dockBar;
    AppSplitter *splitter;
    QStatusBar *statusBar;
    std::unique_ptr<FileInfo> m_fileInfo;
};

#endif // APPPROXY_H
