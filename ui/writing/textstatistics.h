#ifndef TEXTSTATISTICS_H
#define TEXTSTATISTICS_H

#include <QString>

// Words, characters and reading time of a Markdown text, as a writer counts
// them:
// - a word is a run of letters and digits (an apostrophe, a hyphen or a
//   slash between letters joins them); every Chinese, Japanese or Korean
//   character is a word of its own;
// - Markdown and HTML markup is no word: signs such as # * _ ` > - | never
//   make one, and link targets "](...)" and tags "<...>" are skipped;
// - characters are all characters but line breaks, markup included; a
//   character outside the Basic Multilingual Plane (an emoji) counts once.
class TextStatistics
{
public:
    struct Counts
    {
        int words = 0;
        // The part of `words` that are single CJK characters.
        int cjkWords = 0;
        int characters = 0;

        // To the nearest whole minute, 0 for under a minute: 200 words a
        // minute, 300 CJK characters.
        int readingMinutes() const;
    };

    static Counts count(const QString &text);
};

#endif // TEXTSTATISTICS_H
