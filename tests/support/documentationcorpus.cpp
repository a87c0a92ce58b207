/*
 * Gathers one long text from the Markdown files on the machine and cuts it down to a wanted
 * length. read() stops opening files once enough text is there, so it can overshoot by part of a
 * file; cut() then trims at a paragraph break.
 */
#include "documentationcorpus.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

QString DocumentationCorpus::read(int bytes)
{
    QDirIterator docs(QStringLiteral("/usr/share/doc"), {QStringLiteral("*.md")}, QDir::Files,
        QDirIterator::Subdirectories);
    QStringList paths;
    while (docs.hasNext())
        paths << docs.next();
    // The iterator promises no order, so without the sort two runs could start with different
    // files.
    paths.sort();
    QString text;
    for (const QString &path : qAsConst(paths)) {
        if (text.size() >= bytes)
            break;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll()) + QStringLiteral("\n\n");
    }
    return text;
}

QString DocumentationCorpus::cut(const QString &text, int bytes)
{
    bool inFence = false;
    for (int at = 0; at < text.size();) {
        const int end = text.indexOf(QLatin1Char('\n'), at);
        const QStringRef line = text.midRef(at, (end < 0 ? text.size() : end) - at).trimmed();
        if (line.startsWith(QLatin1String("```")))
            inFence = !inFence;
        // With `bytes` 10, a blank line at 8 is passed over and one at 14 ends the text after 14
        // characters.
        if (at >= bytes && line.isEmpty() && !inFence)
            return text.left(at);
        if (end < 0)
            break;
        at = end + 1;
    }
    return text;
}
