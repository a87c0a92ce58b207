#ifndef APPUI_H
#define APPUI_H

#include <QRect>
#include <QWidget>
#include <memory>

class AppProxy;

// The frameless main window: title bar, editor and preview, status band.
class AppUi : public QWidget
{
    Q_OBJECT

public:
    explicit AppUi(QWidget *parent = nullptr);
    ~AppUi() override;

    AppProxy *appProxy() const { return proxy.get(); }

private:
    void initComponent();
    void setupWindow();
    void applyStyleSheet();

    std::unique_ptr<AppProxy> proxy;
    bool leftPressed = false;
    bool moveArea = false;
    bool resizing = false;
    bool maximized = false;
    int edgeZone = 0;
    QRect normalGeometry;
    QPoint lastGlobalPos;
};

#endif // APPUI_H
