// nodrel-print: the editor's print helper. Reads a print request on its
// standard input, lays out its page and writes it into a PDF file or sends
// it to a printer, or writes it as an ODF text document. A long document
// takes seconds to lay out and print, which here holds up no window. Exits 0
// when done, 1 when the page could not be printed or written (the reason on
// standard error), 2 when the input is not a request.
#include "document/filenamecodec.h"
#include "settings/appidentity.h"
#include "ui/export/odtwriter.h"
#include "ui/export/pagepainter.h"
#include "ui/export/printrequest.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTextStream>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// A helper whose editor is gone has nobody to report to.
bool endWithParent()
{
    const pid_t parent = getppid();
    return prctl(PR_SET_PDEATHSIG, SIGTERM) == 0 && getppid() == parent;
}

bool readRequest(PrintRequest *request)
{
    QFile input;
    return input.open(stdin, QIODevice::ReadOnly) && PrintRequest::decode(input.readAll(), request);
}

} // namespace

int main(int argc, char **argv)
{
    if (!endWithParent())
        return 1;
    AppIdentity::registerNames();
    // File names that are not UTF-8 as the editor keeps them.
    FileNameCodec::install();
    // Nothing is shown: no display is needed, and none is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    PrintRequest request;
    if (!readRequest(&request))
        return 2;
    if (!request.odtFile().isEmpty()) {
        QString reason;
        if (OdtWriter::write(request.page, request.documentPath, request.odtFile(), &reason))
            return 0;
        QTextStream(stderr) << reason << '\n';
        return 1;
    }
    QPrinter printer(QPrinter::HighResolution);
    request.setUpPrinter(&printer);
    PagePainter painter;
    QObject::connect(
        &painter, &PagePainter::paintedSignal, &app,
        [](bool ok) { QCoreApplication::exit(ok ? 0 : 1); }, Qt::QueuedConnection);
    painter.paint(request.page, request.documentPath, &printer);
    return app.exec();
}
