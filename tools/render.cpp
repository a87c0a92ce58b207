// nodrel-render: writes the HTML fragment the editor's engine makes of a
// Markdown file (or of standard input, given "-"), byte for byte. The file is
// decoded as the editor decodes it, so both show the same text. --math
// typesets math as the editor's Math setting does.
#include "document/filenamecodec.h"
#include "document/textcodec.h"
#include "document/textfile.h"
#include "markdown/markdownengine.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

bool readStandardInput(QString *text, QString *reason)
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        *reason = QStringLiteral("cannot read standard input");
        return false;
    }
    TextFormat format;
    if (!TextCodec::decode(input.readAll(), text, &format)) {
        *reason = QStringLiteral("not a text");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // File names that are not UTF-8 open as in the editor.
    FileNameCodec::install();
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool math = args.removeAll(QStringLiteral("--math")) > 0;
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: nodrel-render [--math] <file.md | ->\n");
        return 2;
    }

    QString markdown;
    QString reason;
    TextFormat format;
    const bool read = args.at(1) == QLatin1String("-")
        ? readStandardInput(&markdown, &reason)
        : TextFile::read(args.at(1), &markdown, &format, &reason);
    if (!read) {
        std::fprintf(stderr, "nodrel-render: cannot read %s: %s\n", qPrintable(args.at(1)),
            qPrintable(reason));
        return 1;
    }

    MarkDownEngine engine;
    engine.setMath(math);
    const QByteArray html = engine.toHtml(markdown).toUtf8();
    std::fwrite(html.constData(), 1, static_cast<size_t>(html.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
