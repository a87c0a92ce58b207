#ifndef FILEDIALOGS_H
#define FILEDIALOGS_H

#include <QString>

// The file commands' dialogs. Each starts in the current document's folder,
// else in the last folder a dialog was answered in (kept across starts),
// else in the home folder; the name field starts empty, or with the
// document's own name where a save may propose it.
class FileDialogs
{
public:
    // `documentPath` is the current document's file; empty for a new one.
    explicit FileDialogs(const QString &documentPath);

    // Each returns the chosen file, or empty text when the user cancelled.
    QString askOpen() const;
    QString askSaveMarkdown() const;
    QString askSaveAs() const;
    // A name without an extension gets ".html".
    QString askSaveHtml() const;
    // A name without an extension gets ".pdf".
    QString askExportPdf() const;
    // An export to the format called `formatName`, whose files end in
    // ".suffix"; a name without an extension gets it.
    QString askExportAs(const QString &formatName, const QString &suffix) const;
    // A picture to link from the document.
    QString askPicture() const;
    // A style sheet for the preview.
    QString askStyleSheet() const;

    QString startFolder() const;

private:
    enum class Mode
    {
        Open,
        Save,
    };

    QString ask(Mode mode, const QString &caption, const QString &filter,
        const QString &proposedName, const QString &defaultSuffix = QString()) const;
    QString askExport(const QString &caption, const QString &filter, const QString &suffix) const;
    // `path`, with ".suffix" added when its name has no extension.
    static QString withExtension(const QString &path, const QString &suffix);

    static QString lastFolder();
    static void rememberFolderOf(const QString &chosenFile);

    QString m_documentPath;
};

#endif // FILEDIALOGS_H
