#include "ui/writing/textstatistics.h"

#include <cmath>

namespace {

constexpr double WordsPerMinute = 200.0;
constexpr double CjkPerMinute = 300.0;

bool isCjk(uint c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) // unified ideographs
        || (c >= 0x3400 && c <= 0x4DBF) // extension A
        || (c >= 0x20000 && c <= 0x2FA1F) // extensions B and on, compatibility
        || (c >= 0xF900 && c <= 0xFAFF) // compatibility ideographs
        || (c >= 0x3040 && c <= 0x30FF) // hiragana, katakana
        || (c >= 0x31F0 && c <= 0x31FF) // katakana extension
        || (c >= 0xAC00 && c <= 0xD7AF) // hangul syllables
        || (c >= 0x1100 && c <= 0x11FF) // hangul jamo
        || (c >= 0x3130 && c <= 0x318F); // hangul compatibility jamo
}

bool isWordPart(uint c)
{
    const QChar::Category category = QChar::category(c);
    return QChar::isLetterOrNumber(c) || category == QChar::Mark_NonSpacing
        || category == QChar::Mark_SpacingCombining;
}

// An apostrophe, a hyphen or a slash between letters joins them into one
// word: "it's", "well-known", "and/or", as word processors count.
bool isJoiner(uint c)
{
    return c == '\'' || c == 0x2019 || c == '-' || c == 0x2010 || c == 0x2011 || c == '/';
}

bool isLineBreak(uint c)
{
    return c == '\n' || c == '\r' || c == 0x2029 || c == 0x2028;
}

// Where the markup that starts at `i` ends, or `i` when none starts there:
// a link target after "]" or an HTML tag.
int skipMarkup(const QString &text, int i)
{
    const QChar c = text.at(i);
    const int size = text.size();
    QChar close;
    if (c == QLatin1Char('(') && i > 0 && text.at(i - 1) == QLatin1Char(']'))
        close = QLatin1Char(')');
    else if (c == QLatin1Char('<') && i + 1 < size
        && (text.at(i + 1).isLetter() || text.at(i + 1) == QLatin1Char('/')
            || text.at(i + 1) == QLatin1Char('!')))
        close = QLatin1Char('>');
    else
        return i;
    for (int j = i + 1; j < size; ++j) {
        if (text.at(j) == close)
            return j;
        if (text.at(j) == QLatin1Char('\n'))
            break;
    }
    return i;
}

} // namespace

int TextStatistics::Counts::readingMinutes() const
{
    const double minutes = (words - cjkWords) / WordsPerMinute + cjkWords / CjkPerMinute;
    return minutes < 1.0 ? 0 : int(std::lround(minutes));
}

TextStatistics::Counts TextStatistics::count(const QString &text)
{
    Counts counts;
    bool inWord = false;
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        uint c = text.at(i).unicode();
        int next = i + 1;
        if (QChar::isHighSurrogate(c) && next < size && text.at(next).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(next));
            ++next;
        }
        if (!isLineBreak(c))
            ++counts.characters;

        const int markupEnd = skipMarkup(text, i);
        if (markupEnd > i) {
            // The markup's characters are characters, but no words.
            for (int j = next; j <= markupEnd; ++j) {
                if (!text.at(j).isLowSurrogate())
                    ++counts.characters;
            }
            inWord = false;
            i = markupEnd;
            continue;
        }
        if (isCjk(c)) {
            ++counts.words;
            ++counts.cjkWords;
            inWord = false;
        } else if (isWordPart(c)) {
            if (!inWord)
                ++counts.words;
            inWord = true;
        } else if (!(inWord && isJoiner(c) && text.at(i - 1).isLetter() && next < size
                       && text.at(next).isLetter())) {
            inWord = false;
        }
        i = next - 1;
    }
    return counts;
}
