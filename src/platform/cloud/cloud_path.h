#pragma once

#include <QString>
#include <QStringList>

namespace quorvalin {

// A checked path of alternating collection and document segments ("companies/c1/offers/X").
// Every segment is non-empty, holds no "/", is not "." or "..", and has at most 1,500 bytes of
// UTF-8; anything else fails with "invalid-argument".
class CloudPath {
public:
    CloudPath() = default;

    static CloudPath parse(const QString &path);
    static CloudPath document(const QString &path);   // also checks an even segment count
    static CloudPath collection(const QString &path); // also checks an odd segment count
    static void checkSegment(const QString &segment);
    // A fresh random document id: 20 letters and digits.
    static QString newDocumentId();

    bool isDocument() const { return !m_segments.isEmpty() && m_segments.size() % 2 == 0; }
    bool isCollection() const { return m_segments.size() % 2 == 1; }
    const QStringList &segments() const { return m_segments; }
    const QString &text() const { return m_text; }
    // Of a document: the collection it is in and its id.
    QString parentText() const;
    // The parent of a path already checked, without parsing it again.
    static QString parentOf(const QString &checkedPath) { return checkedPath.left(checkedPath.lastIndexOf(QLatin1Char('/'))); }
    QString lastSegment() const { return m_segments.isEmpty() ? QString() : m_segments.last(); }
    CloudPath child(const QString &segment) const;

    friend bool operator==(const CloudPath &a, const CloudPath &b) { return a.m_text == b.m_text; }

private:
    QStringList m_segments;
    QString m_text;
};

} // namespace quorvalin
