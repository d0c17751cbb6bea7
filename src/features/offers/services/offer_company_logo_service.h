#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

namespace quorvalin {

// Turns a chosen picture into the stored logo text: a 480 x 216 JPEG of quality 85, Base64.
// Stateless; one instance per process.
class OfferCompanyLogoService {
public:
    static constexpr int kLogoWidth = 480;
    static constexpr int kLogoHeight = 216;
    static constexpr int kJpegQuality = 85;
    // The stored text of this many bytes is at most 1,000,000 characters.
    static constexpr qsizetype kMaxLogoBytes = 750000;
    // Pictures that declare more pixels than this are not decoded (the bytes are kept as they
    // came, as for any picture that does not decode), so a small file cannot claim gigabytes.
    static constexpr qint64 kMaxDecodedPixels = 64LL * 1024 * 1024 / 4;

    static OfferCompanyLogoService &instance();

    // On a worker thread: the picture fitted into 480 x 216 (aspect kept, centred on white,
    // linear interpolation), as JPEG of quality 85; bytes that do not decode are kept as they
    // came. Fails with OfferCompanyLogoTooLargeException when the result exceeds kMaxLogoBytes.
    QCoro::Task<QString> encodeLogoBase64(QByteArray pictureBytes) const;

    // The preparation step alone, on the calling thread.
    static QByteArray prepareImage(const QByteArray &pictureBytes);
};

} // namespace quorvalin
