#ifndef TEXTSEARCH_H
#define TEXTSEARCH_H

#include <QRegularExpression>
#include <QString>
#include <QVector>
#include <atomic>

// Finds a text, a whole word or a regular expression in a text. Every kind
// of search runs as a regular expression, so all of them match alike across
// line breaks and at word ends. Matches of no length never count.
class TextSearch
{
public:
    struct Options
    {
        bool matchCase = false;
        bool wholeWords = false;
        bool regularExpression = false;
    };

    struct Match
    {
        int start = -1;
        int length = 0;
        // The search went past an end of the text and on from the other.
        bool wrapped = false;

        bool isValid() const { return start >= 0; }
        int end() const { return start + length; }
    };

    // False when `pattern` is an invalid regular expression: errorString()
    // says why. An empty pattern is valid and finds nothing.
    bool setPattern(const QString &pattern, Options options);
    bool isValid() const { return expression.isValid(); }
    bool isEmpty() const { return pattern.isEmpty(); }
    QString errorString() const { return isValid() ? QString() : expression.errorString(); }

    // The first match starting at `from` or after, else the first from the
    // top.
    Match findNext(const QString &text, int from) const;
    // The first match starting at `from` or a little after; none when it is
    // further away. Never reads the whole text.
    Match findNear(const QString &text, int from) const;
    // The last match starting before `before`, else the last of the text.
    Match findPrevious(const QString &text, int before) const;
    // The match that starts exactly at `start`, if one does.
    Match matchAt(const QString &text, int start) const;
    // Every match in order; an empty list as soon as `cancel` is set.
    QVector<Match> findAll(const QString &text, const std::atomic_bool *cancel = nullptr) const;
    // The matches that start in [from, to).
    QVector<Match> findIn(const QString &text, int from, int to) const;
    // What `match` in `text` becomes when replaced by `replacement`. With a
    // regular expression, \0 to \9 and $0 to $9 stand for what the groups
    // matched ($& too for the whole match), \\ and $$ for the characters
    // themselves; any other replacement is taken literally.
    QString replacementFor(
        const QString &text, const Match &match, const QString &replacement) const;
    // `replacement` with the groups of `match` put in.
    static QString expand(const QString &replacement, const QRegularExpressionMatch &match);

private:
    Match firstFrom(const QString &text, int from) const;
    Match lastBefore(const QString &text, int before) const;
    QVector<Match> findInWhole(const QString &text, int from, int to) const;

    QString pattern;
    QRegularExpression expression;
    bool regularExpression = false;
};

#endif // TEXTSEARCH_H
