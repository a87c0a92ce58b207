#ifndef APPUI_H
#define APPUI_H

#include "settings/appsettings.h"

#include <QWidget>
#include <memory>

class AppComfort;
class AppProxy;
class AppSetupMenu;
class AppWritingTools;
class DocumentTabs;
class FramelessGeometry;
class TerminationSignals;

// The frameless main window: title bar, editor and preview, status band.
// It builds the parts and is the one place where they are connected: the
// plan of the house reads in initComponent() and the connect...() below it.
class AppUi : public QWidget
{
    Q_OBJECT

public:
    explicit AppUi(QWidget *parent = nullptr);
    ~AppUi() override;

    AppProxy *appProxy() const { return proxy.get(); }
    AppWritingTools *writingTools() const { return tools; }
    AppComfort *comfort() const { return m_comfort; }
    bool isFullScreenShown() const;
    // A termination signal keeps the unsaved work and ends the program.
    void endOn(TerminationSignals *termination);

signals:
    void exitSignals();

public slots:
    void showMaxRestore();
    void exitSlots(bool quit);
    // The whole screen for the text: the title bar hides and the window
    // covers the screen; leaving it puts the window back exactly.
    void setFullScreenShown(bool on);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void initComponent();
    void connectWindow();
    void connectCommands(AppSetupMenu *menu);
    void connectDocuments();
    void connectTools(AppSetupMenu *menu);
    void addTabKeys(DocumentTabs *tabs);
    void showTitle(const QString &text);
    void setMath(bool on);
    void applyStyleSheet();
    void restoreSettings();
    void keepSettings();

    std::unique_ptr<AppProxy> proxy;
    AppSettings settings;
    AppWritingTools *tools = nullptr;
    AppComfort *m_comfort = nullptr;
    FramelessGeometry *frame = nullptr;
};

#endif // APPUI_H
