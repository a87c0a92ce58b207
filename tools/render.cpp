// nodrel-render: writes the HTML fragment the editor's engine makes of a
// Markdown file (or of standard input, given "-"), byte for byte.
#include "document/markdownengine.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: nodrel-render <file.md | ->\n");
        return 2;
    }

    QFile input;
    const bool opened = args.at(1) == QLatin1String("-")
        ? input.open(stdin, QIODevice::ReadOnly)
        : (input.setFileName(args.at(1)), input.open(QIODevice::ReadOnly));
    if (!opened) {
        std::fprintf(stderr, "nodrel-render: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }

    MarkDownEngine engine;
    // The explicit size keeps a NUL in the input from ending the text.
    const QByteArray markdown = input.readAll();
    const QByteArray html
        = engine.toHtml(QString::fromUtf8(markdown.constData(), markdown.size())).toUtf8();
    std::fwrite(html.constData(), 1, static_cast<size_t>(html.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
