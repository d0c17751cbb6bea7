#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace quorvalin {

// A point in time with microsecond precision, UTC. QDateTime keeps only milliseconds, and stored
// forms carry microseconds, so this type has its own ISO-8601 reader and writer.
class CloudTimestamp {
public:
    constexpr CloudTimestamp() = default;
    constexpr explicit CloudTimestamp(qint64 microsecondsSinceEpoch) : m_micros(microsecondsSinceEpoch) {}

    static CloudTimestamp fromDateTime(const QDateTime &dateTime);
    // Reads "YYYY-MM-DDTHH:MM:SS[.f{1,9}](Z|±HH:MM)"; a text without zone is read as UTC.
    // Digits beyond microseconds are cut off. Nothing for anything else.
    static std::optional<CloudTimestamp> fromIso8601(const QString &text);

    constexpr qint64 microsecondsSinceEpoch() const { return m_micros; }
    QDateTime toDateTime() const; // UTC, milliseconds (rounded down)
    // "YYYY-MM-DDTHH:MM:SS.ffffffZ", always six fraction digits.
    QString toIso8601() const;

    friend constexpr auto operator<=>(CloudTimestamp, CloudTimestamp) = default;

private:
    qint64 m_micros = 0;
};

} // namespace quorvalin
