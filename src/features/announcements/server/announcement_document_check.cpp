/*
 * Decides whether a cloud map is acceptable as a new announcement, reporting the result as a
 * return value and changing nothing. Control runs from the key set to the single fields and last
 * to the targeting map, and the first mismatch ends it. The helpers treat an absent key and a
 * value of the wrong type alike, so the checks need no lookup handling of their own. isValidCreate
 * demands the exact key set, while hasValidCreateFields can run alone on a document that has
 * gained further keys.
 */
#include "features/announcements/server/announcement_document_check.h"

#include <QSet>

namespace quorvalin {

namespace {


bool isAnnouncementText(const CloudMap &data, const char *key)
{
    const CloudValue *value = data.find(QString::fromLatin1(key));
    return value && value->isText();
}

// A missing or non-text value reads as an empty string. Where empty text is allowed, as for
// "sentByDisplayName", the caller has to ask isAnnouncementText() to tell the two apart.
QString announcementCheckText(const CloudMap &data, const char *key)
{
    const CloudValue *value = data.find(QString::fromLatin1(key));
    return value && value->isText() ? value->toText() : QString();
}

bool announcementLengthWithin(const QString &text, int limit)
{
    // QString counts UTF-16 units, as the compose form does.
    const qsizetype length = text.trimmed().size();
    // Blanks at the ends are free: "  Hi  " counts as 2, and 50 letters plus a trailing space
    // still pass a limit of 50. Text of blanks alone counts as 0 and is refused.
    return length >= 1 && length <= limit;
}

// Distinct non-empty texts, at most limit of them.
std::optional<QStringList> checkedAnnouncementTexts(const CloudValue *value, int limit)
{
    // The size is tested before the loop, so an oversized list costs no element checks. An empty
    // array passes here and is refused by the callers.
    if (!value || !value->isArray() || value->toArray().size() > size_t(limit))
        return std::nullopt;
    QStringList texts;
    QSet<QString> seen;
    for (const CloudValue &element : value->toArray()) {
        // One bad element refuses the whole list: "a", "b", "a" ends with nothing at the third
        // entry.
        if (!element.isText() || element.toText().isEmpty() || seen.contains(element.toText()))
            return std::nullopt;
        seen.insert(element.toText());
        texts.append(element.toText());
    }
    return texts;
}

bool isAnnouncementNull(const CloudValue *value)
{
    // The key has to be present with an explicit null; an absent key fails.
    return value && value->isNull();
}

} // namespace

const QStringList &AnnouncementDocumentCheck::createKeys()
{
    static const QStringList keys = {"id", "title", "body", "status", "sentByUserId", "sentByDisplayName", "createdAt", "targeting", "schemaVersion"};
    return keys;
}

const QStringList &AnnouncementDocumentCheck::permissionKeys()
{
    static const QStringList keys = {"isManager",   "viewAllRecords", "viewFinancialRecords",  "createQuotes",
                                     "createOrders", "approveOrders",  "enterProductionStages", "enterAssemblyAndDelivery"};
    return keys;
}

std::optional<AnnouncementDocumentCheck::Targeting> AnnouncementDocumentCheck::targetingOf(const CloudValue &value)
{
    if (!value.isMap())
        return std::nullopt;
    const CloudMap &map = value.toMap();
    // Each accepted mode below needs "mode", "userIds" and "permissions" to be present, so a size
    // of three leaves no room for an unknown key.
    if (map.size() != 3 || !isAnnouncementText(map, "mode"))
        return std::nullopt;
    const CloudValue *userIds = map.find(QStringLiteral("userIds"));
    const CloudValue *permissions = map.find(QStringLiteral("permissions"));
    Targeting targeting;
    targeting.mode = announcementCheckText(map, "mode");
    if (targeting.mode == QLatin1String("all")) {
        if (!isAnnouncementNull(userIds) || !isAnnouncementNull(permissions))
            return std::nullopt;
        return targeting;
    }
    if (targeting.mode == QLatin1String("users")) {
        const std::optional<QStringList> ids = checkedAnnouncementTexts(userIds, kMaxUserIds);
        if (!ids || ids->isEmpty() || !isAnnouncementNull(permissions))
            return std::nullopt;
        targeting.userIds = *ids;
        return targeting;
    }
    if (targeting.mode == QLatin1String("permissions")) {
        const std::optional<QStringList> keys = checkedAnnouncementTexts(permissions, kMaxPermissionKeys);
        if (!keys || keys->isEmpty() || !isAnnouncementNull(userIds))
            return std::nullopt;
        // The list is already free of duplicates, so with eight known keys and a limit of eight
        // the longest valid list names each key once.
        for (const QString &key : *keys) {
            if (!permissionKeys().contains(key))
                return std::nullopt;
        }
        targeting.permissions = *keys;
        return targeting;
    }
    return std::nullopt;
}

bool AnnouncementDocumentCheck::hasValidCreateFields(const CloudMap &data, const QString &documentId)
{
    const CloudValue *createdAt = data.find(QStringLiteral("createdAt"));
    const CloudValue *schemaVersion = data.find(QStringLiteral("schemaVersion"));
    // A missing "id" reads as empty and would equal an empty documentId, hence the separate test
    // for emptiness. The pointers are tested before they are dereferenced, so the order within
    // each pair matters.
    return announcementCheckText(data, "id") == documentId && !documentId.isEmpty() && announcementCheckText(data, "status") == QLatin1String("pending")
           && isAnnouncementText(data, "title") && announcementLengthWithin(announcementCheckText(data, "title"), kMaxTitleLength) && isAnnouncementText(data, "body")
           && announcementLengthWithin(announcementCheckText(data, "body"), kMaxBodyLength) && !announcementCheckText(data, "sentByUserId").isEmpty()
           && isAnnouncementText(data, "sentByDisplayName") && createdAt && createdAt->isTimestamp() && schemaVersion
           && schemaVersion->isInteger() && schemaVersion->toInteger() == 1
           && targetingOf(data.value(QStringLiteral("targeting"))).has_value();
}

bool AnnouncementDocumentCheck::isValidCreate(const CloudMap &data, const QString &documentId)
{
    // Equal sizes plus the presence of each create key prove that the two key sets are the same.
    // This relies on createKeys() holding no key twice.
    if (data.size() != createKeys().size())
        return false;
    for (const QString &key : createKeys()) {
        if (!data.contains(key))
            return false;
    }
    return hasValidCreateFields(data, documentId);
}

} // namespace quorvalin
