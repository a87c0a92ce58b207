/*
 * Sorts a clicked URL by its scheme into open, ask first or refuse, and acts on the outcome.
 * follow() gets a verdict from judge() before anything reaches the desktop, and returns text only
 * for a refusal.
 */
#include "ui/preview/linkopener.h"

#include "document/localfile.h"
#include "ui/dialogs/messagebox.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrlQuery>

LinkOpener::Verdict LinkOpener::judge(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty())
        return Verdict::Open;
    if (scheme == QLatin1String("mailto"))
        return isPlainMail(url) ? Verdict::Open : Verdict::Refuse;
    if (scheme == QLatin1String("file") && url.host().isEmpty()) {
        const QString path = url.toLocalFile();
        return LocalFile::isRegular(path) && !LocalFile::isLaunchable(path) ? Verdict::AskFirst
                                                                            : Verdict::Refuse;
    }
    return Verdict::Refuse;
}

// Mail programs take parameters that attach files; only the ones that
// make a message are let through.
bool LinkOpener::isPlainMail(const QUrl &url)
{
    static const QStringList plain
        = {QStringLiteral("to"), QStringLiteral("cc"), QStringLiteral("bcc"),
            QStringLiteral("subject"), QStringLiteral("body"), QStringLiteral("in-reply-to")};
    // With "?subject=Hi&attach=x" the first name passes and "attach" is not in the list, so the
    // whole link is refused. A link without parameters passes.
    const auto items = QUrlQuery(url).queryItems();
    for (const auto &item : items) {
        if (!plain.contains(item.first.toLower()))
            return false;
    }
    return true;
}

bool LinkOpener::askToOpen(const QString &path)
{
    return MessageBox::ask(QObject::tr("Open %1 with the desktop's program for it?").arg(path))
        == MessageBoxResult::Yes;
}

QString LinkOpener::follow(const QUrl &url)
{
    switch (judge(url)) {
    case Verdict::Open:
        QDesktopServices::openUrl(url);
        break;
    case Verdict::AskFirst:
        // Answering no is not a refusal: the result stays empty and no note appears.
        if (askToOpen(url.toLocalFile()))
            QDesktopServices::openUrl(url);
        break;
    case Verdict::Refuse:
        return QObject::tr("Link not opened: %1").arg(url.toDisplayString());
    }
    return QString();
}
