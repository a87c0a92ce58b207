/*
 * Asks for a file to open, save or export to and hands back its path. The public questions choose
 * caption, filter and proposed name, and all of them end in ask(), which runs one modal dialog;
 * exports go through askExport() first, which deals with the extension. The folder of an accepted
 * answer is stored through AppSettings, where startFolder() finds it again for a document without
 * a usable folder. A cancelled dialog gives an empty string and stores nothing.
 */
#include "ui/app/filedialogs.h"

#include "settings/appsettings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

QString markdownFilter()
{
    return QObject::tr("Markdown file(*.md *.markdown)");
}

// Open also takes what a writer keeps beside: notes in plain text, files of
// any name.
QString openFilters()
{
    return QStringList {QObject::tr("Markdown files (*.md *.markdown *.mdown *.mkd)"),
        QObject::tr("Text files (*.txt)"), QObject::tr("All files (*)")}
        .join(QStringLiteral(";;"));
}

bool isFolder(const QString &path)
{
    // A folder that has been deleted since it was stored fails here, so startFolder() goes on to
    // its next choice.
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

FileDialogs::FileDialogs(const QString &documentPath)
    : m_documentPath(documentPath)
{ }

QString FileDialogs::askOpen() const
{
    return ask(Mode::Open, QObject::tr("Open"), openFilters(), QString());
}

QString FileDialogs::askSaveMarkdown() const
{
    return ask(Mode::Save, QObject::tr("Save as markdown file"), markdownFilter(), QString());
}

QString FileDialogs::askSaveAs() const
{
    // fileName() keeps the extension, unlike the exports: for /home/a/notes.md it proposes
    // notes.md.
    const QString name
        = m_documentPath.isEmpty() ? QString() : QFileInfo(m_documentPath).fileName();
    return ask(Mode::Save, QObject::tr("Save as"), QObject::tr("All file(*.*)"), name);
}

QString FileDialogs::askSaveHtml() const
{
    return askExport(QObject::tr("Save as html file"), QObject::tr("Html file(*.htm *.html)"),
        QStringLiteral("html"));
}

QString FileDialogs::askExportPdf() const
{
    return askExport(
        QObject::tr("Export to pdf file"), QObject::tr("Pdf file(*.pdf)"), QStringLiteral("pdf"));
}

QString FileDialogs::askStyleSheet() const
{
    return ask(Mode::Open, QObject::tr("Preview style sheet"), QObject::tr("Style sheet(*.css)"),
        QString());
}

QString FileDialogs::askExportAs(const QString &formatName, const QString &suffix) const
{
    return askExport(QObject::tr("Export to %1 file").arg(formatName),
        QObject::tr("%1 file(*.%2)").arg(formatName, suffix), suffix);
}

// The document's name with `suffix` is proposed. The dialog adds the
// extension itself, before it asks about replacing a file of that name; a
// typed path with a dot in a folder name is left alone by the dialog and
// completed here.
QString FileDialogs::askExport(
    const QString &caption, const QString &filter, const QString &suffix) const
{
    // completeBaseName() drops only the last extension: notes.v2.md with the suffix pdf proposes
    // notes.v2.pdf.
    const QString name = m_documentPath.isEmpty()
        ? QString()
        : QFileInfo(m_documentPath).completeBaseName() + QLatin1Char('.') + suffix;
    // A cancelled dialog's empty path passes through withExtension() unchanged, so it does not
    // turn into ".pdf".
    return withExtension(ask(Mode::Save, caption, filter, name, suffix), suffix);
}

QString FileDialogs::askPicture() const
{
    return ask(Mode::Open, QObject::tr("Insert picture"),
        QObject::tr("Pictures(*.png *.jpg *.jpeg *.gif *.svg *.webp)"), QString());
}

QString FileDialogs::startFolder() const
{
    // absolutePath() resolves a relative document path against the current directory.
    const QString documentFolder
        = m_documentPath.isEmpty() ? QString() : QFileInfo(m_documentPath).absolutePath();
    if (isFolder(documentFolder))
        return documentFolder;
    const QString last = lastFolder();
    if (isFolder(last))
        return last;
    return QDir::homePath();
}

QString FileDialogs::withExtension(const QString &path, const QString &suffix)
{
    // Only the file name is searched for a dot: /a.b/notes with pdf becomes /a.b/notes.pdf, while
    // notes.txt keeps its extension.
    if (path.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + suffix;
}

QString FileDialogs::ask(Mode mode, const QString &caption, const QString &filter,
    const QString &proposedName, const QString &defaultSuffix) const
{
    QFileDialog dialog(nullptr, caption, startFolder(), filter);
    // Set before the other properties, because Qt wants this option settled before the dialog is
    // configured or shown.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (mode == Mode::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Without a suffix, as from askSaveAs() and askSaveMarkdown(), the dialog leaves a typed
        // name as it is.
        dialog.setDefaultSuffix(defaultSuffix);
        if (!proposedName.isEmpty())
            dialog.selectFile(proposedName);
    }
    // The check for an empty list guards constFirst() below, which needs at least one entry.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog.selectedFiles().constFirst();
    rememberFolderOf(chosen);
    return chosen;
}

QString FileDialogs::lastFolder()
{
    return AppSettings::lastFolder();
}

void FileDialogs::rememberFolderOf(const QString &chosenFile)
{
    AppSettings::saveLastFolder(QFileInfo(chosenFile).absolutePath());
}
