#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

namespace quorvalin {

// TrueType fonts handed over as bytes, made usable for drawing on any thread. Each distinct file
// is registered once per process under a family name of its own (made from the bytes), so that
// drawing with it embeds exactly this file even where a font of the same name is installed.
namespace PdfFontRegistry {

// The private family of the file; registers it on first use. Fails with StateError when the
// bytes are not a TrueType font.
QString familyOf(const QByteArray &fontFile);
// The font of the file at the size, in the file's own weight and slant.
QFont fontOf(const QByteArray &fontFile, double pointSize);
// The file with its family names replaced; nothing when the bytes have no readable name table.
QByteArray withFamilyName(const QByteArray &fontFile, const QString &family);

} // namespace PdfFontRegistry

} // namespace quorvalin
