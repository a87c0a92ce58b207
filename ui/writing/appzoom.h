#ifndef APPZOOM_H
#define APPZOOM_H

#include <QObject>
#include <QPointer>

class BppMarkDownBase;
class QWebView;

// One zoom for the editor's text (its line numbers follow) and the preview.
// A step is a tenth larger or smaller than the one before.
class AppZoom : public QObject
{
    Q_OBJECT

public:
    static constexpr int MinStep = -8;
    static constexpr int MaxStep = 12;

    AppZoom(BppMarkDownBase *editor, QWebView *preview, QObject *parent = nullptr);

    int step() const { return m_step; }
    double factor() const;
    void setStep(int step);

public slots:
    void zoomIn();
    void zoomOut();
    void reset();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readBaseSizes();
    void apply();

    QPointer<BppMarkDownBase> editor;
    QPointer<QWebView> preview;
    int m_step = 0;
    // Wheel movement with Ctrl not yet a whole step.
    int wheelTurn = 0;
    // The sizes the application style sheet gives, in pixels.
    int editorSize = 0;
    int borderSize = 0;
};

#endif // APPZOOM_H
