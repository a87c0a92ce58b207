#ifndef BPPMARKDOWN_H
#define BPPMARKDOWN_H

#include "ui/editor/bppmarkdownbase.h"

// The Markdown editor of the main window; its looks come from the
// application style sheet ("app_splitter_markdown", "app_markdown_border").
class BppMarkDown : public BppMarkDownBase
{
    Q_OBJECT

public:
    explicit BppMarkDown(QWidget *parent = nullptr);

protected:
    void hideEvent(QHideEvent *event) override;
};

#endif // BPPMARKDOWN_H
