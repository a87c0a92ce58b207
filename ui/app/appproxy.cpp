#include "ui/app/appproxy.h"

#include "document/fileinfo.h"
#include "ui/app/appdockbar.h"
#include "ui/app/appsplitter.h"
#include "ui/dialogs/aboutdialog.h"
#include "ui/dialogs/messagebox.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QSaveFile>
#include <QStatusBar>
#include <QTextStream>

// Every rendered page can be logged; it is off by default, since on a big
// document each keystroke would write megabytes into the session's log.
// QT_LOGGING_RULES="nodrel.preview.debug=true" turns it on.
Q_LOGGING_CATEGORY(lcPreview, "nodrel.preview", QtInfoMsg)

namespace {

bool hasMarkdownExtension(const QString &name)
{
    return name.endsWith(QLatin1String(".md")) || name.endsWith(QLatin1String(".markdown"));
}

QString markdownFilter()
{
    return QObject::tr("Markdown file(*.md *.markdown)");
}

QString askSaveFileName(const QString &caption, const QString &filter)
{
    return QFileDialog::getSaveFileName(
        nullptr, caption, QStringLiteral("."), filter, nullptr, QFileDialog::DontUseNativeDialog);
}

} // namespace

AppProxy::AppProxy(AppDockBar *dockBar, AppSplitter *splitter, QStatusBar *statusBar)
    : QObject(nullptr)
    , dockBar(dockBar)
    , splitter(splitter)
    , statusBar(statusBar)
    , m_fileInfo(std::make_unique<FileInfo>(nullptr))
{
    connect(&converter, &BackgroundConverter::converted, this, &AppProxy::updateBrowserHtml);
}

AppProxy::~AppProxy() = default;

void AppProxy::textChangeSlots()
{
    m_fileInfo->setMarkdownContent(splitter->markdownText());
    m_fileInfo->setSaved(false);
    requestPreview();
    dockBar->setTitleText(m_fileInfo->filePath(), false);
}

// The conversion runs in the background; updateBrowserHtml() shows it.
void AppProxy::requestPreview()
{
    if (m_fileInfo->markdownContent().isEmpty())
        m_fileInfo->setMarkdownContent(splitter->markdownText());
    converter.convert(m_fileInfo->markdownContent(), m_fileInfo->pageTemplate());
}

void AppProxy::waitForPreview()
{
    converter.finish();
}

void AppProxy::updateBrowserHtml(const BackgroundConverter::Result &result)
{
    const QString pageTemplate = m_fileInfo->pageTemplate();
    m_fileInfo->setHtmlPage(result.page);
    qCDebug(lcPreview).noquote() << m_fileInfo->htmlPage();
    if (result.outcome == MarkDownEngine::Outcome::TimedOut) {
        // The last page stays in view: better than an empty one.
        statusBar->showMessage(
            QObject::tr("The preview is paused: the text takes too long to convert."));
        return;
    }
    if (!splitter->setBrowserContent(pageTemplate, result))
        statusBar->showMessage(QObject::tr("The preview is paused: the document is too large."));
    else if (splitter->previewShowsPart())
        statusBar->showMessage(
            QObject::tr("Large document: the preview shows the part around the cursor."));
    else
        statusBar->clearMessage();
}

bool AppProxy::loadFile(QString path)
{
    if (path.isEmpty())
        return false;
    // Read-only: opening must neither create a missing file nor refuse a
    // file that may not be written.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        showFileError();
        return false;
    }
    QTextStream stream(&file);
    const QString content = stream.readAll();
    file.close();

    const QFileInfo info(path);
    m_fileInfo->setFilePath(info.filePath());
    m_fileInfo->setMarkdownContent(content);
    m_fileInfo->setFileName(info.baseName());
    m_fileInfo->setSpareText1(QString());
    m_fileInfo->setMarkdownPath(info.filePath());
    splitter->setDocumentPath(info.filePath());
    m_fileInfo->setSpareText2(QString());
    m_fileInfo->setSaved(true);
    m_fileInfo->setHasFile(true);
    fileText = content;
    return true;
}

bool AppProxy::saveFile(QString path, SaveKind kind)
{
    if (path.isEmpty())
        return false;
    if (kind == SaveKind::SaveMarkdown && !hasMarkdownExtension(path))
        path += QLatin1String(".md");
    // The page written is the page of the text as it is now.
    if (kind == SaveKind::SaveHtml)
        waitForPreview();

    // Written to a temporary file and renamed over the old one on commit, so
    // a failed or interrupted save leaves the old file whole.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Text);
    if (written) {
        QTextStream stream(&file);
        stream << (kind == SaveKind::SaveHtml ? m_fileInfo->htmlPage()
                                              : m_fileInfo->markdownContent());
        stream.flush();
        written = stream.status() == QTextStream::Ok && file.commit();
    }
    if (!written) {
        file.cancelWriting();
        showFileError();
        return false;
    }

    if (kind != SaveKind::SaveHtml) {
        const QFileInfo info(path);
        m_fileInfo->setFilePath(info.filePath());
        m_fileInfo->setFileName(info.fileName());
        m_fileInfo->setMarkdownPath(info.filePath());
        m_fileInfo->setSaved(true);
        m_fileInfo->setHasFile(true);
        fileText = m_fileInfo->markdownContent();
        // Relative pictures show once the preview knows the new folder.
        if (splitter->setDocumentPath(info.filePath()))
            requestPreview();
    }
    return true;
}

int AppProxy::askToSaveCurrent()
{
    MessageBox question(nullptr, true, true, true, false, QObject::tr("Note"),
        QObject::tr("Do you want to save the current file ?"), 1, QString());
    return question.exec();
}

void AppProxy::showFileError()
{
    QMessageBox::critical(nullptr, QObject::tr("Note"), QObject::tr("Can not create file"),
        QMessageBox::Ok, QMessageBox::NoButton);
}

bool AppProxy::saveNewDocument()
{
    const QString name = askSaveFileName(QObject::tr("Save as markdown file"), markdownFilter());
    return saveFile(name, SaveKind::SaveMarkdown);
}

// Before Open or a drop replaces the document: asks about a new document
// with text, writes back a changed document with a file. False means the
// document must stay.
bool AppProxy::settleBeforeReplacing()
{
    if (m_fileInfo->markdownPath().isEmpty()) {
        if (m_fileInfo->markdownContent().isEmpty())
            return true;
        switch (static_cast<MessageBoxResult>(askToSaveCurrent())) {
        case MessageBoxResult::No:
            return true;
        case MessageBoxResult::Yes:
            return titleShowsSaved(saveNewDocument());
        default:
            return false;
        }
    }
    // An unchanged document is not rewritten: the file may have been changed
    // by another program since, or may be read-only. A dropped file counts
    // as not saved, yet is unchanged until its text differs from the file's.
    if (m_fileInfo->isSaved() || m_fileInfo->markdownContent() == fileText)
        return true;
    return titleShowsSaved(saveFile(m_fileInfo->markdownPath(), SaveKind::SaveMarkdown));
}

// After a successful save the title drops the modified mark, also when the
// command that saved goes no further (a cancelled Open).
bool AppProxy::titleShowsSaved(bool saved)
{
    if (saved)
        dockBar->setTitleText(m_fileInfo->filePath(), true);
    return saved;
}

void AppProxy::openFileSlots()
{
    if (!settleBeforeReplacing())
        return;
    const QString name = QFileDialog::getOpenFileName(nullptr, QObject::tr("Open"),
        QStringLiteral("D:\\"), markdownFilter(), nullptr, QFileDialog::DontUseNativeDialog);
    openPath(name);
}

bool AppProxy::openPath(const QString &path)
{
    if (!loadFile(path))
        return false;
    // Renders the preview and marks the text changed on the way.
    splitter->setMarkdownText(m_fileInfo->markdownContent());
    m_fileInfo->setSaved(true);
    return titleShowsSaved(true);
}

void AppProxy::dropMarkdownSlots(QString path)
{
    if (path.isEmpty() || !settleBeforeReplacing())
        return;
    if (loadFile(path))
        splitter->setMarkdownText(m_fileInfo->markdownContent());
}

void AppProxy::saveMarkdownSlots()
{
    if (!m_fileInfo->markdownPath().isEmpty())
        titleShowsSaved(saveFile(m_fileInfo->markdownPath(), SaveKind::SaveMarkdown));
    else
        titleShowsSaved(saveNewDocument());
}

void AppProxy::saveAsSlots()
{
    const QString name = askSaveFileName(QObject::tr("Save as"), QObject::tr("All file(*.*)"));
    if (name.isEmpty())
        return;
    if (saveFile(name, SaveKind::SaveAsIs) && hasMarkdownExtension(name))
        titleShowsSaved(true);
}

void AppProxy::saveHtmlSlots()
{
    const QString name
        = askSaveFileName(QObject::tr("Save as html file"), QObject::tr("Html file(*.htm *.html)"));
    saveFile(name, SaveKind::SaveHtml);
}

void AppProxy::exitSlots()
{
    const bool hasPath = !m_fileInfo->markdownPath().isEmpty();
    if (hasPath ? m_fileInfo->isSaved() : m_fileInfo->markdownContent().isEmpty()) {
        emit exitSignals(true);
        return;
    }
    switch (static_cast<MessageBoxResult>(askToSaveCurrent())) {
    case MessageBoxResult::Yes:
        // A failed save keeps the program, and the text, open.
        emit exitSignals(hasPath ? saveFile(m_fileInfo->markdownPath(), SaveKind::SaveMarkdown)
                                 : saveNewDocument());
        break;
    case MessageBoxResult::No:
        emit exitSignals(true);
        break;
    case MessageBoxResult::Cancel:
        emit exitSignals(false);
        break;
    default:
        // Closing the question answers nothing.
        break;
    }
}

void AppProxy::previewSlots()
{
    splitter->showPreview();
}

void AppProxy::editViewSlots()
{
    splitter->showEditView();
}

void AppProxy::doubleViewSlots()
{
    splitter->showDoubleView();
}

void AppProxy::aboutSlots()
{
    AboutDialog about(nullptr);
    about.exec();
}
