#ifndef INCREMENTALCONVERSION_H
#define INCREMENTALCONVERSION_H

#include "markdown/htmlblocks.h"
#include "markdown/markdownengine.h"
#include "markdown/sourcelines.h"

#include <QString>
#include <QVector>

// Converts a changed text by converting again only the top-level blocks the
// change touched. A key changes one block, and marked's HTML for every other
// top-level block stays as it was as long as the link definitions do.
//
// After a conversion it keeps, for each step of marked's top-level lexer
// loop, where the step begins in the text (a line start) and in the HTML,
// its first piece and the random numbers marked drew before it. After a
// change it lexes again, with marked's own lexer, from the start of the step
// before the one holding the change until a step begins where an old one
// began (shifted by the change); from there on marked sees the same text
// as before and would lex the same steps. Only those steps are parsed, with
// the whole text's link definitions, and their HTML replaces the old
// steps' HTML. Where that cannot be sure, the whole text converts: a link
// definition in the stretch, no meeting within Reach, a random number more
// or fewer (email autolinks), or a carriage return alone or U+2424 (which
// marked makes line breaks of).
//
// With math on, all this runs on the text as marked sees it, each formula
// a placeholder named after the formula (MarkDownEngine::prepare()): that
// text changes where the text does, and the stretch's formulas are
// typeset on their own.
class IncrementalConversion
{
public:
    struct Conversion
    {
        QString text;
        QString body;
        SourceLines sourceLines;
        HtmlBlocks blocks;
        QVector<int> headingLines;
        int lineCount = 1;
    };

    // How far, in characters, past the change the steps may run before one
    // meets an old one, and how much text beyond that marked's lexer sees.
    static constexpr int Reach = 16384;
    static constexpr int Lookahead = 49152;
    // Pages from this many characters on are written over once let go.
    static constexpr int SpareAbove = 1 << 20;

    // A whole conversion to start the next from; `steps`, the link
    // `definitions` and, with math on, the `prepared` text as
    // MarkDownEngine::convert() gives them. Forgets instead when they do not
    // serve. Any engine with math as it was then can go on from there.
    void remember(const Conversion &whole, const QVector<int> &steps, const QString &definitions,
        const QString *prepared = nullptr);
    void forget();
    // Runs the quick path once on a small text, so that V8 has compiled
    // what it compiles lazily before the first key; forgets it after.
    void warmUp(MarkDownEngine &engine, const QString &text);
    bool isReady() const { return !chars.isEmpty(); }
    // The conversion of `text` made from the last one: on Converted,
    // `conversion` is set and is the last one from now on. Failed where
    // the whole text has to be converted; stopped as the engine stops.
    MarkDownEngine::Outcome update(
        MarkDownEngine &engine, const QString &text, int largestBlock, Conversion *conversion);

private:
    struct Change;
    bool keepsLines(const QString &text) const;
    bool locate(const QString &text, Change *change) const;
    bool splice(const QString &text, const QString &prepared, const Change &change,
        const MarkDownEngine::Stretch &stretch, int largestBlock, Conversion *conversion);

    Conversion last;
    // The text marked saw: the text itself, or with math on prepared.
    QString seen;
    bool math = false;
    QString spare;
    // Per step, and in a last row for the end of the text: where it begins
    // in the text, its line, where its HTML begins, its first piece, the
    // random numbers drawn before it, whether it defines a link.
    QVector<int> chars;
    QVector<int> lines;
    QVector<int> html;
    QVector<int> pieces;
    QVector<int> drawn;
    QVector<bool> defines;
    QString definitions;
};

#endif // INCREMENTALCONVERSION_H
