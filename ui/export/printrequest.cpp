/*
 * Carries one job from the editor to the print helper's process. toPdf(), toOdt() and toPrinter()
 * fill a request, encode() turns it into bytes, and on the other side decode() rebuilds it and
 * setUpPrinter() applies it to a printer there. Whichever of pdfPath, odtPath and printer is
 * filled says what kind of job it is. The JSON keys tie functions together in pairs, encode() with
 * decode(), toPrinter() with setUpPrinter(), describePage() with pageLayout(), so a change to one
 * needs its match in the other.
 */
#include "ui/export/printrequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>

namespace {

// The key under which Qt's CUPS print engine keeps the job options the
// print dialog's advanced page sets (pages per sheet, banners, priority).
const auto CupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QJsonObject describePage(const QPageLayout &layout)
{
    // Margins and size are both taken in points, the unit pageLayout() reads them back in; A4
    // comes out as 595 by 842.
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    const QSizeF size = layout.pageSize().size(QPageSize::Point);
    return {
        {QStringLiteral("size"), int(layout.pageSize().id())},
        {QStringLiteral("width"), size.width()},
        {QStringLiteral("height"), size.height()},
        {QStringLiteral("orientation"), int(layout.orientation())},
        {QStringLiteral("margins"),
            QJsonArray {margins.left(), margins.top(), margins.right(), margins.bottom()}},
    };
}

QPageLayout pageLayout(const QJsonObject &page)
{
    const auto id = QPageSize::PageSizeId(page.value(QStringLiteral("size")).toInt());
    // A standard size is rebuilt from its id alone. Width and height count only for a custom size,
    // whose id says nothing of its dimensions.
    const QPageSize size = id == QPageSize::Custom
        ? QPageSize(QSizeF(page.value(QStringLiteral("width")).toDouble(),
                        page.value(QStringLiteral("height")).toDouble()),
            QPageSize::Point)
        : QPageSize(id);
    // Left, top, right, bottom: the order describePage() writes and the QMarginsF constructor
    // takes. A missing array gives margins of zero.
    const QJsonArray m = page.value(QStringLiteral("margins")).toArray();
    return QPageLayout(size,
        QPageLayout::Orientation(page.value(QStringLiteral("orientation")).toInt()),
        QMarginsF(m.at(0).toDouble(), m.at(1).toDouble(), m.at(2).toDouble(), m.at(3).toDouble()),
        QPageLayout::Point);
}

} // namespace

PrintRequest PrintRequest::toPdf(
    const QString &page, const QString &documentPath, const QString &pdfPath)
{
    // The printer object stays empty, which is how setUpPrinter() tells a plain PDF job from one
    // set up in the dialog.
    PrintRequest request;
    request.page = page;
    request.documentPath = documentPath;
    request.pdfPath = pdfPath;
    return request;
}

PrintRequest PrintRequest::toOdt(
    const QString &page, const QString &documentPath, const QString &odtPath)
{
    PrintRequest request;
    request.page = page;
    request.documentPath = documentPath;
    request.odtPath = odtPath;
    return request;
}

// Everything the print dialog may have changed, so that the helper's own
// printer prints as the one the dialog set up would have.
PrintRequest PrintRequest::toPrinter(
    const QString &page, const QString &documentPath, const QPrinter &printer)
{
    PrintRequest request;
    request.page = page;
    request.documentPath = documentPath;
    // Enums travel as integers and are cast back in setUpPrinter(), so the editor and the helper
    // have to agree on Qt's enum values. Having entries, this object also marks the request as a
    // printer job for decode() and setUpPrinter().
    request.printer = {
        {QStringLiteral("name"), printer.printerName()},
        {QStringLiteral("format"), int(printer.outputFormat())},
        {QStringLiteral("file"), printer.outputFileName()},
        {QStringLiteral("copies"), printer.copyCount()},
        {QStringLiteral("collate"), printer.collateCopies()},
        {QStringLiteral("duplex"), int(printer.duplex())},
        {QStringLiteral("colour"), int(printer.colorMode())},
        {QStringLiteral("order"), int(printer.pageOrder())},
        {QStringLiteral("range"), int(printer.printRange())},
        {QStringLiteral("from"), printer.fromPage()},
        {QStringLiteral("to"), printer.toPage()},
        {QStringLiteral("resolution"), printer.resolution()},
        {QStringLiteral("fullPage"), printer.fullPage()},
        {QStringLiteral("source"), int(printer.paperSource())},
        {QStringLiteral("page"), describePage(printer.pageLayout())},
        {QStringLiteral("cups"),
            QJsonArray::fromStringList(
                printer.printEngine()->property(CupsOptions).toStringList())},
    };
    return request;
}

void PrintRequest::setUpPage(QPrinter *printer)
{
    printer->setPageSize(QPageSize(QPageSize::A4));
    // 15 mm on each side of A4's 210 by 297 mm leave 180 by 267 mm for the content.
    printer->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

QByteArray PrintRequest::encode() const
{
    const QJsonObject header {
        {QStringLiteral("document"), documentPath},
        {QStringLiteral("pdf"), pdfPath},
        {QStringLiteral("odt"), odtPath},
        {QStringLiteral("printer"), printer},
    };
    // Compact JSON has no line breaks of its own, and one inside a string is escaped, so the first
    // newline byte ends the header. The page follows as it is and may hold newlines itself.
    return QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n' + page.toUtf8();
}

bool PrintRequest::decode(const QByteArray &bytes, PrintRequest *request)
{
    const int end = bytes.indexOf('\n');
    if (end < 0)
        return false;
    QJsonParseError error {};
    const QJsonDocument header = QJsonDocument::fromJson(bytes.left(end), &error);
    if (error.error != QJsonParseError::NoError || !header.isObject())
        return false;
    const QJsonObject fields = header.object();
    request->documentPath = fields.value(QStringLiteral("document")).toString();
    request->pdfPath = fields.value(QStringLiteral("pdf")).toString();
    request->odtPath = fields.value(QStringLiteral("odt")).toString();
    request->printer = fields.value(QStringLiteral("printer")).toObject();
    // With the newline at byte 120 of 1000, the page is the 879 bytes from 121 on.
    request->page = QString::fromUtf8(bytes.constData() + end + 1, bytes.size() - end - 1);
    // A request without a destination is refused. Its fields are already overwritten by then, so
    // the caller must not use it after false.
    return !request->pdfPath.isEmpty() || !request->odtPath.isEmpty()
        || !request->printer.isEmpty();
}

void PrintRequest::setUpPrinter(QPrinter *target) const
{
    if (printer.isEmpty()) {
        target->setOutputFormat(QPrinter::PdfFormat);
        target->setOutputFileName(pdfPath);
        setUpPage(target);
        return;
    }
    const auto format = QPrinter::OutputFormat(printer.value(QStringLiteral("format")).toInt());
    // The format settles which print engine works behind the printer, so it comes before the CUPS
    // options, which are set on that engine directly.
    target->setOutputFormat(format);
    if (format == QPrinter::PdfFormat)
        target->setOutputFileName(printer.value(QStringLiteral("file")).toString());
    else
        target->setPrinterName(printer.value(QStringLiteral("name")).toString());
    target->setResolution(printer.value(QStringLiteral("resolution")).toInt());
    // A missing count means one copy, where toInt() without a default would give zero.
    target->setCopyCount(printer.value(QStringLiteral("copies")).toInt(1));
    target->setCollateCopies(printer.value(QStringLiteral("collate")).toBool());
    target->setDuplex(QPrinter::DuplexMode(printer.value(QStringLiteral("duplex")).toInt()));
    target->setColorMode(QPrinter::ColorMode(printer.value(QStringLiteral("colour")).toInt()));
    target->setPageOrder(QPrinter::PageOrder(printer.value(QStringLiteral("order")).toInt()));
    target->setPrintRange(QPrinter::PrintRange(printer.value(QStringLiteral("range")).toInt()));
    target->setFromTo(
        printer.value(QStringLiteral("from")).toInt(), printer.value(QStringLiteral("to")).toInt());
    target->setFullPage(printer.value(QStringLiteral("fullPage")).toBool());
    target->setPaperSource(QPrinter::PaperSource(printer.value(QStringLiteral("source")).toInt()));
    target->setPageLayout(pageLayout(printer.value(QStringLiteral("page")).toObject()));
    const QJsonArray cups = printer.value(QStringLiteral("cups")).toArray();
    // The array is empty when the dialog's engine gave no such options, and the property is then
    // left alone.
    if (!cups.isEmpty())
        target->printEngine()->setProperty(CupsOptions, cups.toVariantList());
}
