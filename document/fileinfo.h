#ifndef FILEINFO_H
#define FILEINFO_H

#include "document/textformat.h"

#include <QObject>
#include <QString>

// The one document record: what only it knows about the document's file.
// The text lives in the editor and the page in the preview.
class FileInfo : public QObject
{
    Q_OBJECT

public:
    explicit FileInfo(QObject *parent = nullptr);

    // The file the document is saved to, as the title shows it; empty for a
    // new document.
    QString markdownPath() const { return m_markdownPath; }
    void setMarkdownPath(QString path) { m_markdownPath = std::move(path); }
    // Follows the editor's modified state.
    bool isSaved() const { return m_saved; }
    void setSaved(bool saved) { m_saved = saved; }
    // How the document's file lays out its text, so that saving keeps it.
    TextFormat format() const { return m_format; }
    void setFormat(TextFormat format) { m_format = format; }

private:
    QString m_markdownPath;
    bool m_saved = false;
    TextFormat m_format;
};

#endif // FILEINFO_H
