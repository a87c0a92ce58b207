#ifndef FILEINFO_H
#define FILEINFO_H

#include "document/textformat.h"

#include <QObject>
#include <QString>

// The one document record: where the document lives, the last page shown in
// the preview and whether the text is saved. The text itself is the
// editor's.
class FileInfo : public QObject
{
    Q_OBJECT

public:
    explicit FileInfo(QObject *parent = nullptr);

    QString filePath() const { return m_filePath; }
    void setFilePath(QString path) { m_filePath = std::move(path); }
    void setFileName(QString name) { m_fileName = std::move(name); }
    void setSpareText1(QString text) { m_spareText1 = std::move(text); }
    QString markdownPath() const { return m_markdownPath; }
    void setMarkdownPath(QString path) { m_markdownPath = std::move(path); }
    void setSpareText2(QString text) { m_spareText2 = std::move(text); }
    QString htmlPage() const { return m_htmlPage; }
    void setHtmlPage(QString page) { m_htmlPage = std::move(page); }
    void setHtmlBody(QString body) { m_htmlBody = std::move(body); }
    bool isSaved() const { return m_saved; }
    void setSaved(bool saved) { m_saved = saved; }
    void setHasFile(bool hasFile) { m_hasFile = hasFile; }
    // How the document's file lays out its text, so that saving keeps it.
    TextFormat format() const { return m_format; }
    void setFormat(TextFormat format) { m_format = format; }

    // The preview page template, read from the resources on first use.
    QString pageTemplate();

private:
    QString m_filePath;
    QString m_fileName;
    QString m_spareText1;
    QString m_markdownPath;
    QString m_spareText2;
    QString m_htmlPage;
    QString m_htmlBody;
    QString m_pageTemplate;
    bool m_saved = false;
    bool m_hasFile = false;
    TextFormat m_format;
};

#endif // FILEINFO_H
