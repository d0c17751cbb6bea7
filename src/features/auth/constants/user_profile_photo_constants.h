#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <chrono>

namespace quorvalin {

// Sizes and limits of stored profile photos, and the colours behind initials. Stateless; QML
// calls UserProfilePhotoConstants.initialsBackground(name).
class UserProfilePhotoConstants : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The stored photo: one square JPEG.
    static constexpr int kPhotoSide = 512;
    static constexpr int kJpegQuality = 85;
    static constexpr qsizetype kMaxPhotoBytes = 750000;
    // A stored text longer than this is not a photo we wrote (750000 bytes make 1000000
    // characters), so it is never decoded.
    static constexpr qsizetype kMaxBase64Length = 1000000;
    // A photo given by address.
    static constexpr qsizetype kMaxDownloadBytes = 5 * 1024 * 1024;
    static constexpr std::chrono::milliseconds kDownloadTimeLimit{10000};
    // Pixels a decoder may allocate for one photo (four bytes each).
    static constexpr qint64 kMaxDecodedPixels = 64LL * 1024 * 1024 / 4;
    // An avatar never needs more than this along either side.
    static constexpr int kMaxShownSide = 1024;

    static const std::array<QColor, 8> &initialsPalette();
    // Trimmed and lower-cased without regard to language, the name's UTF-16 units summed
    // modulo 8 pick the colour; an empty name takes the first.
    Q_INVOKABLE static QColor initialsBackground(const QString &name);
};

} // namespace quorvalin
