#ifndef CHARACTERPAIRING_H
#define CHARACTERPAIRING_H

#include <QObject>

class QKeyEvent;
class QPlainTextEdit;

// Brackets, quotes and Markdown's emphasis and code signs typed in pairs:
// an opening sign brings its closing one, a typed closing sign steps over
// the one already there, Backspace between an empty pair takes both, and a
// sign typed over a selection wraps it. Off unless switched on.
class CharacterPairing : public QObject
{
    Q_OBJECT

public:
    explicit CharacterPairing(QPlainTextEdit *editor);

    bool isEnabled() const { return enabled; }
    void setEnabled(bool on) { enabled = on; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool typed(QChar c);
    bool backspace();

    QPlainTextEdit *editor;
    bool enabled = false;
};

#endif // CHARACTERPAIRING_H
