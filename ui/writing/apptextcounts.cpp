/*
 * Turns the editor's text and selection into one line of counts. A change of either restarts a
 * single-shot timer, whose timeout runs start; that hands both texts to a worker, and the
 * watcher's finished signal brings the result to show, which formats, stores and emits it. The
 * constructor and refresh call start directly, without the pause.
 */
#include "ui/writing/apptextcounts.h"

#include "document/sharedtext.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QtConcurrent>

namespace {

QString number(int n)
{
    // The default locale groups the digits: 12345 reads 12,345 in English.
    return QLocale().toString(n);
}

// English says "1 word" but "2 words" and "0 words": the count (the
// whole's, for a part of it) picks the form.
QString words(int n)
{
    return n == 1 ? QObject::tr("1 word") : QObject::tr("%1 words").arg(number(n));
}

QString characters(int n)
{
    return n == 1 ? QObject::tr("1 character") : QObject::tr("%1 characters").arg(number(n));
}

QString partOfWords(int part, int whole)
{
    return whole == 1 ? QObject::tr("%1 of 1 word").arg(number(part))
                      : QObject::tr("%1 of %2 words").arg(number(part), number(whole));
}

QString partOfCharacters(int part, int whole)
{
    return whole == 1 ? QObject::tr("%1 of 1 character").arg(number(part))
                      : QObject::tr("%1 of %2 characters").arg(number(part), number(whole));
}

} // namespace

AppTextCounts::AppTextCounts(
    QPlainTextEdit *editor, std::shared_ptr<const SharedText> text, QObject *parent)
    : QObject(parent)
    , editor(editor)
    , source(std::move(text))
{
    pause.setSingleShot(true);
    pause.setInterval(PauseMs);
    connect(&pause, &QTimer::timeout, this, &AppTextCounts::start);
    connect(&counter, &QFutureWatcherBase::finished, this, &AppTextCounts::show);
    const auto later = [this]() { pause.start(); };
    connect(editor, &QPlainTextEdit::textChanged, this, later);
    connect(editor, &QPlainTextEdit::selectionChanged, this, later);
    start();
}

AppTextCounts::~AppTextCounts()
{
    // The watcher's own destructor does not wait, so the latest count could otherwise outlive this
    // object.
    counter.waitForFinished();
}

void AppTextCounts::refresh()
{
    // A pause still running would count the same text a second time.
    pause.stop();
    start();
    counter.waitForFinished();
    // The finished signal arrives through the event loop, so show has not run when the wait ends.
    QCoreApplication::processEvents();
}

void AppTextCounts::start()
{
    // Both are taken once per pause: the document's text by the worker,
    // from the text it shares with the editor; the selection now.
    const std::shared_ptr<const SharedText> whole = source;
    QString selected = editor->textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // Captured by value, so the worker keeps the text alive and touches neither the editor nor a
    // member. The watcher drops any earlier future, whose result is then not shown.
    counter.setFuture(QtConcurrent::run([whole, selected]() {
        Result result;
        result.document = TextStatistics::count(whole->copy());
        result.hasSelection = !selected.isEmpty();
        if (result.hasSelection)
            result.selection = TextStatistics::count(selected);
        return result;
    }));
}

void AppTextCounts::show()
{
    // Asking an unfinished future for its result would block the GUI thread.
    if (!counter.future().isFinished() || counter.future().resultCount() == 0)
        return;
    const Result result = counter.result();
    const TextStatistics::Counts &all = result.document;
    // The reading time is the whole document's, even beside a selection.
    const QString minutes = all.readingMinutes() == 0
        ? QObject::tr("under a minute")
        : QObject::tr("%1 min read").arg(number(all.readingMinutes()));
    if (result.hasSelection) {
        m_text = QStringLiteral("%1 · %2 · %3")
                     .arg(partOfWords(result.selection.words, all.words),
                         partOfCharacters(result.selection.characters, all.characters), minutes);
    } else {
        m_text = QStringLiteral("%1 · %2 · %3")
                     .arg(words(all.words), characters(all.characters), minutes);
    }
    emit countsSignal(m_text);
}
