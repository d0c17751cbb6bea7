#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <utility>

namespace quorvalin {

// The text search the record lists share: a record matches when one of its normalised texts
// contains the normalised query, or, for a query holding digits, when the digits of one of its
// texts contain the query's digits (a phone typed with blanks or brackets). Compared literally,
// no pattern syntax. Each list normalises its own texts as they are added.
namespace RecordSearchText {

// Stands before every field in a record's joined texts. The normalisers drop it from every text
// and query, so that no search can match across two fields.
inline constexpr char16_t kFieldSeparator = u'\uFFFF';

// One query, made once per keystroke.
struct Query {
    QString text;
    QString digits;
    bool matchesEverything() const { return text.isEmpty(); }
};

// The searched texts of one record, made once: the lists keep one per record. The fields sit
// in one text, each after the separator, and their digits the same way, so that a keystroke runs
// one search per record instead of one per field.
struct Texts {
    QString text;
    QString digits;
};

inline bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

inline QString digitsOf(QStringView text)
{
    QString digits;
    for (QChar c : text) {
        if (isAsciiDigit(c))
            digits.append(c);
    }
    return digits;
}

inline Query queryOf(QString normalized)
{
    Query query;
    query.digits = digitsOf(normalized);
    query.text = std::move(normalized);
    return query;
}

// Adds one field: `appendNormalized(QString &into, QStringView text)` appends its normalised form.
template <typename AppendNormalized>
void addField(Texts &texts, QStringView field, AppendNormalized appendNormalized)
{
    texts.text.append(QChar(kFieldSeparator));
    const qsizetype begin = texts.text.size();
    appendNormalized(texts.text, field);
    const QStringView added = QStringView(texts.text).mid(begin);
    for (qsizetype i = 0; i < added.size(); ++i) {
        if (!isAsciiDigit(added[i]))
            continue;
        texts.digits.append(QChar(kFieldSeparator));
        for (; i < added.size(); ++i) {
            if (isAsciiDigit(added[i]))
                texts.digits.append(added[i]);
        }
    }
}

// The texts of one record's fields (empty ones left out, as they match nothing).
template <typename AppendNormalized>
Texts textsOf(std::initializer_list<QStringView> fields, AppendNormalized appendNormalized)
{
    Texts texts;
    qsizetype length = 0;
    for (QStringView field : fields)
        length += field.size() + 1;
    texts.text.reserve(length);
    for (QStringView field : fields) {
        if (!field.isEmpty())
            addField(texts, field, appendNormalized);
    }
    return texts;
}

inline bool matches(const Texts &texts, const Query &query)
{
    if (query.matchesEverything())
        return true;
    return texts.text.contains(query.text) || (!query.digits.isEmpty() && texts.digits.contains(query.digits));
}

} // namespace RecordSearchText

} // namespace quorvalin
