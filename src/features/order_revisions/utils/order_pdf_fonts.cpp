/*
 * Reads both font files through the caller's loader and stops with a StateError at the first one
 * missing, so a returned OrderPdfFonts holds bytes in both fields.
 */
#include "features/order_revisions/utils/order_pdf_fonts.h"

#include "platform/errors/state_error.h"

namespace quorvalin {

OrderPdfFonts OrderPdfFonts::load(const std::function<std::optional<QByteArray>(const QString &assetPath)> &loadAsset)
{
    const auto required = [&loadAsset](const QString &path) {
        const std::optional<QByteArray> bytes = loadAsset(path);
        // An empty file counts as missing too.
        if (!bytes || bytes->isEmpty())
            throw StateError(QStringLiteral("Missing PDF asset: ") + path);
        return *bytes;
    };
    OrderPdfFonts fonts;
    fonts.regular = required(kRegularAsset);
    fonts.bold = required(kBoldAsset);
    return fonts;
}

} // namespace quorvalin
