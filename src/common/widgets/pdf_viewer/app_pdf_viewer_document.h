#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

#include <memory>
#include <variant>

class QPdfDocument;

namespace quorvalin {

// A PDF file opened for the viewer: the document, shared with the page renders still running on
// workers, and the size of each page in points.
struct AppPdfViewerDocument {
    std::shared_ptr<QPdfDocument> document;
    QList<QSizeF> pageSizes;

    // Opens the file at path; a file that cannot be read, is no PDF or has no pages answers the
    // reason for the debug log instead ("file not found", "invalid file format", "no pages" ...).
    static std::variant<AppPdfViewerDocument, QString> open(const QString &path);
};

} // namespace quorvalin
