#ifndef LINKOPENER_H
#define LINKOPENER_H

#include <QString>
#include <QUrl>

// What a link clicked in the document may open. Web pages and plain mail
// go to the desktop; a local file only when it cannot run anything, and
// after a question naming it; everything else is refused.
class LinkOpener
{
public:
    enum class Verdict
    {
        Open,
        AskFirst,
        Refuse
    };

    static Verdict judge(const QUrl &url);

    // Acts on the verdict through QDesktopServices. A refusal gives the
    // note for the status band; otherwise the result is empty.
    static QString follow(const QUrl &url);

private:
    static bool isPlainMail(const QUrl &url);
    static bool askToOpen(const QString &path);
};

#endif // LINKOPENER_H
