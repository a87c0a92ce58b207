#ifndef APPPICTURES_H
#define APPPICTURES_H

#include <QObject>
#include <functional>

class BppMarkDown;
class DocumentTabs;
class QImage;

// Pictures brought into the document: a pasted picture is kept as a PNG in
// the "images" folder beside the document (a new document is saved first)
// and linked where the caret is; dropped picture files are linked relative
// to the document. What went wrong is told as a note.
class AppPictures : public QObject
{
    Q_OBJECT

public:
    AppPictures(BppMarkDown *editor, DocumentTabs *documents, QObject *parent = nullptr);

    void pastePicture(const QImage &picture);
    void dropPictures(const QStringList &paths);

signals:
    // What went wrong, for the status band.
    void noteSignal(const QString &note);

private:
    BppMarkDown *editor;
    // The pictures go to the current document.
    DocumentTabs *documents;
};

#endif // APPPICTURES_H
