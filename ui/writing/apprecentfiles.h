#ifndef APPRECENTFILES_H
#define APPRECENTFILES_H

#include <QObject>
#include <QStringList>

class QMenu;

// The documents opened or saved last, newest first, as entries of a menu;
// every change of the list is written to the settings at once.
class AppRecentFiles : public QObject
{
    Q_OBJECT

public:
    explicit AppRecentFiles(QMenu *menu, QObject *parent = nullptr);

    QStringList files() const { return m_files; }
    // The list as the settings kept it.
    void restore(const QStringList &files);

signals:
    // A recent file was chosen and is still there.
    void openSignal(const QString &path);
    // A note for the status band: a chosen file was gone.
    void noteSignal(const QString &note);

public slots:
    // `path` was opened or saved: it moves to the top.
    void add(const QString &path);
    void clear();
    // Opens `path` unless it is gone, in which case it leaves the list with
    // a note.
    void choose(const QString &path);

private:
    void setFiles(const QStringList &files);
    void rebuildMenu();

    QMenu *menu;
    QStringList m_files;
};

#endif // APPRECENTFILES_H
