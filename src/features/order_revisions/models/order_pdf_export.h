#pragma once

#include <QMetaType>
#include <QString>

namespace quorvalin {

// An order PDF written to the temporary directory, ready for the viewer.
struct OrderPdfExport {
    QString fileName;
    // The viewer's title.
    QString title;
    // Absolute path of the written file.
    QString path;

    bool operator==(const OrderPdfExport &) const = default;
};

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::OrderPdfExport)
