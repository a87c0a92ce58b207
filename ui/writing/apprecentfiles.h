#ifndef APPRECENTFILES_H
#define APPRECENTFILES_H

#include <QObject>
#include <QStringList>

class QMenu;
class AppStatusBar;

// The documents opened or saved last, newest first, as entries of a menu;
// every change of the list is written to the settings at once.
class AppRecentFiles : public QObject
{
    Q_OBJECT

public:
    AppRecentFiles(QMenu *menu, AppStatusBar *statusBar, QObject *parent = nullptr);

    QStringList files() const { return m_files; }
    // The list as the settings kept it.
    void restore(const QStringList &files);

signals:
    // A recent file was chosen and is still there.
    void openSignal(const QString &path);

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
    AppStatusBar *statusBar;
    QStringList m_files;
};

#endif // APPRECENTFILES_H
