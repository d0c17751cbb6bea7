#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <cstdlib>

// Images made in the tests: no binary fixture files.
namespace quorvalin::test {

inline QByteArray encodeCropTestImage(const QImage &image, const char *format, int quality = 95)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// Four quadrants: top left red, top right green, bottom left blue, bottom right yellow.
inline QImage cropTestQuadrants(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, QColor(255, 0, 0));
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, QColor(0, 255, 0));
    painter.fillRect(0, height / 2, width / 2, height - height / 2, QColor(0, 0, 255));
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, QColor(255, 255, 0));
    return image;
}

// A JPEG with an EXIF orientation tag (1 to 8): an APP1 segment with one TIFF entry, put
// right after the start-of-image marker.
inline QByteArray jpegWithExifOrientation(const QImage &image, int orientation)
{
    const QByteArray jpeg = encodeCropTestImage(image, "jpeg");
    QByteArray tiff;
    tiff.append("MM", 2);                                        // big-endian
    tiff.append("\x00\x2A\x00\x00\x00\x08", 6);                  // magic, IFD0 at offset 8
    tiff.append("\x00\x01", 2);                                  // one entry
    tiff.append("\x01\x12\x00\x03\x00\x00\x00\x01", 8);          // Orientation, SHORT, count 1
    tiff.append(char(0)).append(char(orientation)).append(2, char(0)); // value, padded to 4
    tiff.append(4, char(0));                                     // no next IFD
    QByteArray payload("Exif\0\0", 6);
    payload.append(tiff);
    QByteArray segment("\xFF\xE1", 2);
    const quint16 length = quint16(payload.size() + 2);
    segment.append(char(length >> 8)).append(char(length & 0xFF));
    segment.append(payload);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// A BMP header that declares a width × height picture, without its pixels.
inline QByteArray bmpHeaderDeclaring(qint32 width, qint32 height)
{
    QByteArray bytes(54, char(0));
    auto put32 = [&bytes](int at, quint32 value) { qToLittleEndian<quint32>(value, bytes.data() + at); };
    auto put16 = [&bytes](int at, quint16 value) { qToLittleEndian<quint16>(value, bytes.data() + at); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54 + 3 * 4);
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);
    put16(28, 24);
    return bytes + QByteArray(12, char(0x7F));
}

inline QImage decodeCropTestOutput(const QByteArray &bytes, QByteArray *format = nullptr)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (format)
        *format = reader.format();
    return reader.read();
}

inline bool cropTestColourNear(QColor actual, QColor expected, int tolerance = 40)
{
    return std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

} // namespace quorvalin::test
