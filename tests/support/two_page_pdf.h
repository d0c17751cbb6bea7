#pragma once

#include <QColor>
#include <QFile>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QString>
#include <QTemporaryDir>

// Writes a two-page A4 PDF to path (the first page portrait with a heading, a coloured band and
// lines of text, the second landscape with a large numeral), for the viewer's tests and gallery.
// False when the file cannot be written.
inline bool writeTwoPagePdf(const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    QFont heading = painter.font();
    heading.setPixelSize(28);
    heading.setBold(true);
    QFont body = painter.font();
    body.setPixelSize(11);

    painter.fillRect(QRectF(40, 40, 515, 70), QColor(0x1F, 0x5C, 0xA8));
    painter.setPen(Qt::white);
    painter.setFont(heading);
    painter.drawText(QRectF(56, 40, 480, 70), Qt::AlignVCenter, QStringLiteral("Offer 2026-0142"));
    painter.setPen(QColor(0x22, 0x22, 0x22));
    painter.setFont(body);
    for (int line = 0; line < 40; ++line)
        painter.drawText(QPointF(56, 150 + line * 16),
                         QStringLiteral("Line %1: modular tank 4 × 3 × 2 m, galvanised panels, 24 m³").arg(line + 1));
    painter.drawRect(QRectF(40, 130, 515, 660));

    writer.setPageOrientation(QPageLayout::Landscape);
    writer.newPage();
    painter.setPen(QColor(0xB0, 0x30, 0x30));
    heading.setPixelSize(160);
    painter.setFont(heading);
    painter.drawText(QRectF(0, 0, 842, 595), Qt::AlignCenter, QStringLiteral("2"));
    painter.end();
    return true;
}

// A temporary folder holding the viewer's sample files for one process: the two-page PDF (written
// on first use) and the path of one that does not exist. Both go away with the folder.
class TwoPagePdfFolder {
public:
    // Empty when the PDF cannot be written.
    QString twoPagePdfPath()
    {
        const QString path = m_folder.filePath(QStringLiteral("two-pages.pdf"));
        if (!QFile::exists(path) && !writeTwoPagePdf(path))
            return QString();
        return path;
    }
    QString missingPdfPath() const { return m_folder.filePath(QStringLiteral("missing.pdf")); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};
