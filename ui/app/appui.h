#ifndef APPUI_H
#define APPUI_H

#include "settings/appsettings.h"

#include <QRect>
#include <QWidget>
#include <memory>

class AppComfort;
class AppProxy;
class AppWritingTools;
class DocumentTabs;

// The frameless main window: title bar, editor and preview, status band.
class AppUi : public QWidget
{
    Q_OBJECT

public:
    explicit AppUi(QWidget *parent = nullptr);
    ~AppUi() override;

    AppProxy *appProxy() const { return proxy.get(); }
    AppWritingTools *writingTools() const { return tools; }
    AppComfort *comfort() const { return m_comfort; }
    bool isFullScreenShown() const { return fullScreen; }

signals:
    void exitSignals();

public slots:
    void showMaxRestore();
    void exitSlots(bool quit);
    // The whole screen for the text: the title bar hides and the window
    // covers the screen; leaving it puts the window back exactly.
    void setFullScreenShown(bool on);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void initComponent();
    void addTabKeys(DocumentTabs *tabs);
    void showTitle(const QString &text);
    void setMath(bool on);
    void setupWindow();
    void applyStyleSheet();
    void restoreSettings();
    void keepSettings();
    int hitTestEdges(int x, int y);
    void setEdgeCursor(int zone);
    void resizeByEdges(int globalX, int globalY, int zone);

    std::unique_ptr<AppProxy> proxy;
    AppSettings settings;
    AppWritingTools *tools = nullptr;
    AppComfort *m_comfort = nullptr;
    bool fullScreen = false;
    QRect beforeFullScreen;
    bool leftPressed = false;
    bool moveArea = false;
    bool resizing = false;
    bool maximized = false;
    int edgeZone = 0;
    QRect normalGeometry;
    QPoint lastGlobalPos;
};

#endif // APPUI_H
