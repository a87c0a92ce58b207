#ifndef PREVIEWSTYLE_H
#define PREVIEWSTYLE_H

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QUrl>

class QWebView;

// The look laid over the preview's pages as a user style sheet: the
// readable style, with a built-in style or the user's own style sheet file
// over it. Nothing in it loads anything: a file that would is not used.
// Paper and the exported page never get it.
class PreviewStyle
{
public:
    enum class Style
    {
        Classic,
        GitHub,
        Dark,
        File
    };

    // Larger style sheet files are not read.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;

    // The style sheet as QtWebKit takes it, a data: URL. A file that cannot
    // be used leaves the readable style alone and `problem` says why.
    static QUrl sheet(Style style, const QString &file = QString(), QString *problem = nullptr);
    // Why a style sheet's text cannot be used; empty when it can: it must be
    // UTF-8 text and may neither import nor point at anything but data.
    static QString problemWith(const QByteArray &css);
    // Lays `sheet` over the pages of `view` at once, without loading them
    // again; `background` fills the view wherever no page paints.
    static void apply(QWebView *view, const QUrl &sheet, const QColor &background);
};

#endif // PREVIEWSTYLE_H
