#ifndef FORMATTINGPROBE_H
#define FORMATTINGPROBE_H

#include <QString>
#include <memory>

class PreviewPage;
class QWebElement;

// Asks the browser itself whether blocks leave inline formatting open
// behind them. A patch parses its blocks as a fragment, which never carries
// formatting on; a whole load of the page does, into every later block.
// Blocks that leave formatting open would make the two differ in looks
// while their elements agree, so they must not be patched in, nor patched
// next to.
class FormattingProbe
{
public:
    FormattingProbe();
    ~FormattingProbe();

    // A paragraph to put after the blocks of a page that is loaded whole.
    static QString marker();
    // Takes the marker out of `body` again. True when it was plain: nothing
    // before it left formatting open.
    static bool takeFrom(const QWebElement &body);

    // True when text following `blocks` in a page would be plain. Costs a
    // parse of `blocks` alone, never of the page.
    bool closesEverything(const QString &blocks);

private:
    std::unique_ptr<PreviewPage> scratch;
};

#endif // FORMATTINGPROBE_H
