#include "ui/writing/appzoom.h"

#include "ui/editor/bppmarkdownbase.h"

#include <QWebView>
#include <QWheelEvent>
#include <cmath>

namespace {

constexpr double StepFactor = 1.1;
constexpr int WheelNotch = 120;

int pixelSize(const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    // Points at 96 dots an inch, as style sheets count them.
    return qRound(font.pointSizeF() * 96.0 / 72.0);
}

} // namespace

AppZoom::AppZoom(BppMarkDownBase *editor, QWebView *preview, QObject *parent)
    : QObject(parent)
    , editor(editor)
    , preview(preview)
{
    // A new page may come with its own zoom; the chosen one stays.
    connect(preview, &QWebView::loadFinished, this, [this]() {
        if (this->preview && !qFuzzyCompare(this->preview->zoomFactor(), factor()))
            this->preview->setZoomFactor(factor());
    });
    // Ctrl and the wheel zoom over either pane, as the keys do.
    editor->viewport()->installEventFilter(this);
    preview->installEventFilter(this);
}

bool AppZoom::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    const auto *wheel = static_cast<QWheelEvent *>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier)) {
        wheelTurn = 0;
        return false;
    }
    // A notch is 120; a touchpad sends smaller parts that add up to steps.
    wheelTurn += wheel->angleDelta().y();
    const int steps = wheelTurn / WheelNotch;
    wheelTurn -= steps * WheelNotch;
    if (steps != 0)
        setStep(m_step + steps);
    return true;
}

double AppZoom::factor() const
{
    return std::pow(StepFactor, m_step);
}

void AppZoom::setStep(int step)
{
    m_step = qBound(MinStep, step, MaxStep);
    apply();
}

void AppZoom::zoomIn()
{
    setStep(m_step + 1);
}

void AppZoom::zoomOut()
{
    setStep(m_step - 1);
}

void AppZoom::reset()
{
    setStep(0);
}

void AppZoom::readBaseSizes()
{
    if (editorSize > 0)
        return;
    editor->ensurePolished();
    editorSize = pixelSize(editor->font());
    const QWidget *border = editor->findChild<QWidget *>(QStringLiteral("app_markdown_border"));
    borderSize = border ? pixelSize(border->font()) : editorSize;
}

// The fonts come from the application style sheet, which a font set in code
// would not outlast; the editor's own sheet outranks it.
void AppZoom::apply()
{
    if (editor) {
        readBaseSizes();
        editor->setFontHeld(true);
        editor->setStyleSheet(m_step == 0
                ? QString()
                : QStringLiteral("#app_splitter_markdown { font-size: %1px; }\n"
                                 "#app_markdown_border { font-size: %2px; }")
                      .arg(qMax(4, qRound(editorSize * factor())))
                      .arg(qMax(4, qRound(borderSize * factor()))));
        editor->setFontHeld(false);
    }
    if (preview)
        preview->setZoomFactor(factor());
}
