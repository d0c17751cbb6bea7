/*
 * Checks slash-separated paths and builds new ones from them. parse() splits the text and passes
 * each segment to checkSegment(), and document() and collection() add a test of the segment count.
 * A path keeps its segments and its text side by side, and child() extends both together, so
 * neither has to be rebuilt from the other.
 */
#include "platform/cloud/cloud_path.h"

#include "platform/cloud/cloud_exception.h"

#include <QRandomGenerator>

namespace quorvalin {

namespace {
// Counted in UTF-8 bytes: up to 500 UTF-16 units always fit, as 500 * 3 = 1500.
constexpr int kMaxSegmentBytes = 1500;
}

void CloudPath::checkSegment(const QString &segment)
{
    if (segment.isEmpty())
        throw CloudException::invalidArgument(QStringLiteral("empty path segment"));
    if (segment.contains(QLatin1Char('/')))
        throw CloudException::invalidArgument(QStringLiteral("path segment holds '/'"));
    if (segment == QLatin1String(".") || segment == QLatin1String(".."))
        throw CloudException::invalidArgument(QStringLiteral("path segment is '.' or '..'"));
    // A UTF-16 unit takes at most three bytes of UTF-8: short segments need no conversion.
    if (segment.size() * 3 > kMaxSegmentBytes && segment.toUtf8().size() > kMaxSegmentBytes)
        throw CloudException::invalidArgument(QStringLiteral("path segment longer than 1500 bytes"));
}

QString CloudPath::newDocumentId()
{
    // 62 characters before the closing zero; bounded(62) yields 0 to 61, so the zero is never
    // picked.
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString id;
    id.reserve(20);
    for (int i = 0; i < 20; ++i)
        id.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(62)]));
    return id;
}

CloudPath CloudPath::parse(const QString &path)
{
    CloudPath result;
    if (path.isEmpty())
        throw CloudException::invalidArgument(QStringLiteral("empty path"));
    // split() keeps empty parts, so a leading, trailing or doubled slash yields an empty segment
    // and is refused.
    result.m_segments = path.split(QLatin1Char('/'));
    for (const QString &segment : result.m_segments)
        checkSegment(segment);
    result.m_text = path;
    return result;
}

CloudPath CloudPath::document(const QString &path)
{
    CloudPath result = parse(path);
    if (!result.isDocument())
        throw CloudException::invalidArgument(QStringLiteral("not a document path: ") + path);
    return result;
}

CloudPath CloudPath::collection(const QString &path)
{
    CloudPath result = parse(path);
    if (!result.isCollection())
        throw CloudException::invalidArgument(QStringLiteral("not a collection path: ") + path);
    return result;
}

QString CloudPath::parentText() const
{
    if (m_segments.size() <= 1)
        return {};
    // Drops the last segment and its slash: "companies/c1" has 12 characters, and 12 - 2 - 1
    // leaves "companies".
    return m_text.left(m_text.size() - m_segments.last().size() - 1);
}

CloudPath CloudPath::child(const QString &segment) const
{
    // Only the new segment needs a check. Appending turns a collection path into a document path
    // and the reverse.
    checkSegment(segment);
    CloudPath result = *this;
    result.m_segments.append(segment);
    result.m_text = m_text.isEmpty() ? segment : m_text + QLatin1Char('/') + segment;
    return result;
}

} // namespace quorvalin
