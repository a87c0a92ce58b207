#ifndef APPDOCKBAR_H
#define APPDOCKBAR_H

#include <QWidget>

#include <memory>

class AppSetupMenu;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

// The window's own title bar: logo, document title, window buttons and the
// button that opens the command menu. Presses on its labels and empty areas
// reach the main window, which moves itself from them.
class AppDockBar : public QWidget
{
    Q_OBJECT

public:
    explicit AppDockBar(QWidget *parent = nullptr);
    ~AppDockBar() override;

    void setTitleText(const QString &path, bool saved);
    // What a document without a file is called.
    static QString untitledName();
    QString titleText() const;
    void setMaximButtonIcon(bool maximized);

    QToolButton *closeButton() const { return m_closeButton; }
    QToolButton *maximButton() const { return m_maximButton; }
    QToolButton *minimButton() const { return m_minimButton; }
    AppSetupMenu *setupMenu() const { return m_setupMenu.get(); }

signals:
    // The title text has changed; the window's own title follows it.
    void titleTextChangedSignal(const QString &text);

public slots:
    void setSetupMenuPos();

private:
    QToolButton *createButton(const QString &objectName, const QString &icon);

    QVBoxLayout *m_layout;
    QHBoxLayout *m_titleLayout;
    QHBoxLayout *m_toolsLayout;
    QToolButton *m_closeButton;
    QToolButton *m_maximButton;
    QToolButton *m_minimButton;
    QToolButton *m_setupButton;
    QLabel *m_logoLabel;
    QLabel *m_textLabel;
    QLabel *m_titleLabel;
    // Not a child: a child would take the bar's transparent background from
    // its style sheet, which paints black where no compositor runs.
    std::unique_ptr<AppSetupMenu> m_setupMenu;
};

#endif // APPDOCKBAR_H
