/*
 * Loads a PDF file and turns it into either a document with its page sizes or a short reason for
 * the failure. The load runs on the calling thread, and the page sizes are collected only once it
 * has succeeded with at least one page. The document is held by a shared pointer whose deleter
 * leaves destruction to the object's own thread when the last holder is on another.
 */
#include "common/widgets/pdf_viewer/app_pdf_viewer_document.h"

#include <QPdfDocument>
#include <QThread>

namespace quorvalin {

namespace {

QString pdfViewerLoadErrorText(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::FileNotFound:
        return QStringLiteral("file not found");
    case QPdfDocument::Error::InvalidFileFormat:
        return QStringLiteral("invalid file format");
    case QPdfDocument::Error::IncorrectPassword:
        return QStringLiteral("incorrect password");
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("unsupported security scheme");
    case QPdfDocument::Error::DataNotYetAvailable:
        return QStringLiteral("data not yet available");
    case QPdfDocument::Error::None:
        // Reached when the load succeeded but pageCount() was not positive.
        return QStringLiteral("no pages");
    case QPdfDocument::Error::Unknown:
        break;
    }
    return QStringLiteral("unknown error");
}

} // namespace

std::variant<AppPdfViewerDocument, QString> AppPdfViewerDocument::open(const QString &path)
{
    // Dropped where its last render ends; a QObject goes on the thread it lives on.
    std::shared_ptr<QPdfDocument> document(new QPdfDocument(), [](QPdfDocument *doomed) {
        if (doomed->thread() == QThread::currentThread())
            delete doomed;
        else
            doomed->deleteLater();
    });
    const QPdfDocument::Error error = document->load(path);
    if (error != QPdfDocument::Error::None || document->pageCount() <= 0)
        return pdfViewerLoadErrorText(error);
    AppPdfViewerDocument opened;
    for (int page = 0; page < document->pageCount(); ++page)
        opened.pageSizes.append(document->pagePointSize(page));
    // Moved only after the loop, which still reads it.
    opened.document = std::move(document);
    return opened;
}

} // namespace quorvalin
