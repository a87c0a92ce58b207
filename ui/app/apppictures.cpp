/*
 * Turns pasted and dropped pictures into Markdown links in the current document. A pasted image
 * has no file yet, so it is written to disk first and linked only once that worked; each failure
 * ends in noteSignal with the text unchanged. Dropped files already exist and are just linked, one
 * per line.
 */
#include "ui/app/apppictures.h"

#include "document/fileinfo.h"
#include "document/picturefiles.h"
#include "ui/app/documentmanager.h"
#include "ui/app/documenttabs.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/editor/markdownformatting.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QTextCursor>

AppPictures::AppPictures(BppMarkDown *editor, DocumentTabs *documents, QObject *parent)
    : QObject(parent)
    , editor(editor)
    , documents(documents)
{
    connect(editor, &BppMarkDown::picturePastedSignal, this, &AppPictures::pastePicture);
}

void AppPictures::pastePicture(const QImage &picture)
{
    // The picture goes beside the document's file, so the document needs one.
    DocumentManager *manager = documents->current();
    if (manager->record()->markdownPath().isEmpty())
        manager->save();
    // The path is read again because the save may have ended without giving the document a file.
    const QString document = manager->record()->markdownPath();
    if (document.isEmpty()) {
        emit noteSignal(QObject::tr(
            "The picture was not pasted: save the document first, to have a folder for it."));
        return;
    }
    QString error;
    const QString saved
        = PictureFiles::savePasted(picture, document, QDateTime::currentDateTime(), &error);
    if (saved.isEmpty()) {
        emit noteSignal(QObject::tr("The picture could not be saved: %1").arg(error));
        return;
    }
    editor->formatting()->insertPicture(PictureFiles::linkTarget(document, saved));
}

void AppPictures::dropPictures(const QStringList &paths)
{
    const QString document = documents->current()->record()->markdownPath();
    QStringList links;
    for (const QString &path : paths) {
        // The name describes the picture; a bracket in it would end the text.
        QString alt = QFileInfo(path).completeBaseName();
        // For "plan[2].v1.png" the base name is "plan[2].v1", and the link text becomes
        // "plan2.v1".
        alt.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        // Both values go into one arg() call, so a "%2" inside a file name is not taken for a
        // placeholder.
        links << QStringLiteral("![%1](%2)").arg(alt, PictureFiles::linkTarget(document, path));
    }
    QTextCursor cursor = editor->textCursor();
    cursor.insertText(links.join(QLatin1Char('\n')));
    // textCursor() hands out a copy, so the editor's own caret has to be set from it after the
    // insertion.
    editor->setTextCursor(cursor);
}
