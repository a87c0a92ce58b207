#include "ui/app/appproxy.h"

#include "document/fileinfo.h"
#include "ui/app/appdockbar.h"
#include "ui/app/appsplitter.h"

#include <QLoggingCategory>

// Every rendered page is logged; QT_LOGGING_RULES="nodrel.preview.debug=false"
// silences it.
Q_LOGGING_CATEGORY(lcPreview, "nodrel.preview")

AppProxy::AppProxy(AppDockBar *dockBar, AppSplitter *splitter, QStatusBar *statusBar)
    : QObject(nullptr)
    , dockBar(dockBar)
    , splitter(splitter)
    , statusBar(statusBar)
    , m_fileInfo(std::make_unique<FileInfo>(nullptr))
{
}

AppProxy::~AppProxy() = default;

void AppProxy::textChangeSlots()
{
    m_fileInfo->setMarkdownContent(splitter->markdownText());
    m_fileInfo->setSaved(false);
    updateBrowserHtml();
    dockBar->setTitleText(m_fileInfo->filePath(), false);
}

void AppProxy::updateBrowserHtml()
{
    if (m_fileInfo->markdownContent().isEmpty())
        m_fileInfo->setMarkdownContent(splitter->markdownText());
    const QString body = engine.toHtml(m_fileInfo->markdownContent());
    // The body is inserted once; a "%1" inside it is never expanded again.
    m_fileInfo->setHtmlPage(m_fileInfo->pageTemplate().arg(body));
    if (lcPreview().isDebugEnabled())
        qCDebug(lcPreview).noquote() << m_fileInfo->htmlPage();
    splitter->setBrowserHtml(m_fileInfo->htmlPage());
}
