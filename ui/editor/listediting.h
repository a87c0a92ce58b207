#ifndef LISTEDITING_H
#define LISTEDITING_H

#include <QObject>

class QKeyEvent;
class QPlainTextEdit;
class QTextBlock;
class QTextCursor;

// Typing help for lists and quotes, watching the editor's keys: Enter in an
// item starts the next item (numbers counted up, task boxes unticked, the
// quote marks kept) and on an empty item ends the list; Tab and Shift+Tab
// indent or outdent list items, or every selected line, by one level and
// renumber ordered lists. Each change is one undo step. Other keys, and
// these keys elsewhere, reach the editor as before.
class ListEditing : public QObject
{
    Q_OBJECT

public:
    explicit ListEditing(QPlainTextEdit *editor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPressed(const QKeyEvent *key);
    bool continueItem();
    bool shiftLines(bool outdent);
    void renumberAround(int firstBlock, int lastBlock, QTextCursor &cursor);

    QPlainTextEdit *editor;
};

#endif // LISTEDITING_H
