/*
 * Holds a list of file paths and mirrors it in a menu that is emptied and built again on every
 * change. The edits made by add, clear and choose go through setFiles, which stores, saves and
 * redraws; restore fills the list and redraws without saving. A triggered entry leads to choose,
 * which either announces the path by signal or drops it from the list.
 */
#include "ui/writing/apprecentfiles.h"

#include "settings/appsettings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>

namespace {

// Room left in a 400-pixel menu for the path once the item's padding is off.
constexpr int PathWidth = 340;

} // namespace

AppRecentFiles::AppRecentFiles(QMenu *menu, QObject *parent)
    : QObject(parent)
    , menu(menu)
{
    rebuildMenu();
}

void AppRecentFiles::restore(const QStringList &files)
{
    m_files = files.mid(0, AppSettings::MaxRecentFiles);
    rebuildMenu();
}

void AppRecentFiles::add(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = m_files;
    // Removing first keeps a path from appearing twice: with a, b, c in the list, adding c gives
    // c, a, b.
    files.removeAll(absolute);
    files.prepend(absolute);
    setFiles(files.mid(0, AppSettings::MaxRecentFiles));
}

void AppRecentFiles::clear()
{
    setFiles({});
}

void AppRecentFiles::choose(const QString &path)
{
    if (QFileInfo(path).isFile()) {
        emit openSignal(path);
        return;
    }
    QStringList files = m_files;
    files.removeAll(path);
    setFiles(files);
    emit noteSignal(QObject::tr("%1 no longer exists: removed from the recent files").arg(path));
}

void AppRecentFiles::setFiles(const QStringList &files)
{
    m_files = files;
    AppSettings::saveRecentFiles(m_files);
    rebuildMenu();
}

void AppRecentFiles::rebuildMenu()
{
    menu->clear();
    const QFontMetrics metrics(menu->font());
    for (const QString &file : qAsConst(m_files)) {
        // Only the label is shortened; the tooltip and the click keep the full path.
        const QString shown
            = metrics.elidedText(QDir::toNativeSeparators(file), Qt::ElideMiddle, PathWidth);
        QAction *action = menu->addAction(shown);
        action->setToolTip(file);
        connect(action, &QAction::triggered, this, [this, file]() { choose(file); });
    }
    if (m_files.isEmpty())
        menu->addAction(QObject::tr("No recent files"))->setEnabled(false);
    menu->addSeparator();
    QAction *clearAction = menu->addAction(QObject::tr("Clear Recent Files"));
    clearAction->setEnabled(!m_files.isEmpty());
    connect(clearAction, &QAction::triggered, this, &AppRecentFiles::clear);
}
