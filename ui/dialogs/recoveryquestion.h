#ifndef RECOVERYQUESTION_H
#define RECOVERYQUESTION_H

#include "document/recoveryfile.h"

#include <QString>

// The questions about text kept from an earlier run: each names the
// document the text belongs to, when it was kept and how long it is.
class RecoveryQuestion
{
public:
    // Whether to restore the text described by `header`.
    static QString restoreText(const RecoveryFile::Content &header);
    // Whether to restore it although its document's file changed since.
    static QString changedFileText(const RecoveryFile::Content &header);

private:
    static QString documentName(const RecoveryFile::Content &header);
    static QString keptWhen(const RecoveryFile::Content &header);
};

#endif // RECOVERYQUESTION_H
