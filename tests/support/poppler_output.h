#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace quorvalin::test {

// Runs a poppler tool (pdftotext, pdfinfo, pdffonts) on the PDF bytes, written to a file, and
// gives what it printed.
inline QString popplerOutput(const QString &tool, const QByteArray &pdf, const QStringList &arguments = {})
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("offer.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QProcess process;
    QStringList all = arguments + QStringList{path};
    // pdftotext writes beside the file unless told to print.
    if (tool == QLatin1String("pdftotext"))
        all.append(QStringLiteral("-"));
    process.start(tool, all);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page's text with every run of blanks and line breaks made one blank.
inline QString pdfText(const QByteArray &pdf)
{
    return popplerOutput(QStringLiteral("pdftotext"), pdf, {QStringLiteral("-enc"), QStringLiteral("UTF-8")}).simplified();
}

} // namespace quorvalin::test
