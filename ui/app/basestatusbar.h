/*
 * A QStatusBar with its own meta-object and no added behaviour.
 */
#ifndef BASESTATUSBAR_H
#define BASESTATUSBAR_H

#include <QStatusBar>

class BaseStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit BaseStatusBar(QWidget *parent = nullptr);
};

#endif // BASESTATUSBAR_H
