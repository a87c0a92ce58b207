#ifndef PICTUREFILES_H
#define PICTUREFILES_H

#include <QString>

class QDateTime;
class QImage;

// Pictures a document shows: which files are pictures, how a document links
// to one, and where a pasted picture is kept.
class PictureFiles
{
public:
    // By the name's extension: png, jpg, jpeg, gif, svg, webp.
    static bool isPicture(const QString &path);
    // `picture` as a link target written in the document at `documentPath`:
    // relative to the document's folder, with the characters that would end
    // a Markdown link escaped. Absolute for a new document (empty path).
    static QString linkTarget(const QString &documentPath, const QString &picture);
    // Writes `image` as a PNG into the "images" folder beside `documentPath`
    // (made when missing), named after `now`, and never over a file that is
    // there: a number is added instead. The file's path, or empty text with
    // the reason in `error`.
    static QString savePasted(
        const QImage &image, const QString &documentPath, const QDateTime &now, QString *error);
};

#endif // PICTUREFILES_H
