#pragma once

#include <QString>

// Where two texts differ: the characters they share at their start, and
// those they share before their ends after that.
class TextChange
{
public:
    TextChange(const QString &before, const QString &after);

    int prefix() const { return shared; }
    int suffix() const { return sharedEnd; }

private:
    int shared = 0;
    int sharedEnd = 0;
};
