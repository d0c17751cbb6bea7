#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace quorvalin {

// The two Inter files both order PDFs embed, read from the application's assets.
struct OrderPdfFonts {
    static inline const QString kRegularAsset = QStringLiteral("assets/fonts/Inter-Regular.ttf");
    static inline const QString kBoldAsset = QStringLiteral("assets/fonts/Inter-Bold.ttf");

    QByteArray regular;
    QByteArray bold;

    // The regular file first, then the bold one. A file that cannot be read fails with the
    // StateError "Missing PDF asset: " and its path.
    static OrderPdfFonts load(const std::function<std::optional<QByteArray>(const QString &assetPath)> &loadAsset);
};

} // namespace quorvalin
