#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace quorvalin {

// Profile photos come from files the user picks, from the user record and from addresses: all
// outside input, decoded only within limits.
namespace UserProfilePhotoDecoder {

// The image the bytes hold (any supported format, turned as its EXIF orientation says), or
// nothing when they do not decode or declare more than UserProfilePhotoConstants::kMaxDecodedPixels.
// With maxSide above 0, a larger image is decoded down to fit into maxSide × maxSide.
std::optional<QImage> decode(const QByteArray &bytes, int maxSide = 0);

// The bytes of a stored Base64 text (standard alphabet, padded); nothing when it is empty,
// longer than UserProfilePhotoConstants::kMaxBase64Length or not Base64.
std::optional<QByteArray> bytesFromBase64(const QString &text);

} // namespace UserProfilePhotoDecoder

} // namespace quorvalin
