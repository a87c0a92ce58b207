#ifndef APPWRITINGTOOLS_H
#define APPWRITINGTOOLS_H

#include <QObject>

class AppFormatting;
class AppPictures;
class AppProxy;
class AppRecentFiles;
class AppSetupMenu;
class AppSplitter;
class AppTextCounts;
class AppZoom;
class FindBar;
class OutlinePopup;

// The writer's tools around the editor and the preview: find and replace,
// counts, outline, recent files, zoom and the list of shortcuts. Built with
// the window, which wires them to its command menu and its status band.
class AppWritingTools : public QObject
{
    Q_OBJECT

public:
    AppWritingTools(
        AppSetupMenu *menu, AppSplitter *splitter, AppProxy *controller, QObject *parent = nullptr);

    FindBar *findBar() const { return m_findBar; }
    AppTextCounts *textCounts() const { return m_textCounts; }
    OutlinePopup *outline() const { return m_outline; }
    AppRecentFiles *recentFiles() const { return m_recentFiles; }
    AppZoom *zoom() const { return m_zoom; }
    AppFormatting *formatting() const { return m_formatting; }
    AppPictures *pictures() const { return m_pictures; }

public slots:
    void showShortcuts();

private:
    AppSetupMenu *menu;
    FindBar *m_findBar;
    AppTextCounts *m_textCounts;
    OutlinePopup *m_outline;
    AppRecentFiles *m_recentFiles;
    AppZoom *m_zoom;
    AppFormatting *m_formatting;
    AppPictures *m_pictures;
};

#endif // APPWRITINGTOOLS_H
