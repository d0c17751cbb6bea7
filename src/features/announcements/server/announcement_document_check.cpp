#include "features/announcements/server/announcement_document_check.h"

#include <QSet>

namespace quorvalin {

namespace {

namespace Check = AnnouncementDocumentCheck;

bool isText(const CloudMap &data, const char *key)
{
    const CloudValue *value = data.find(QString::fromLatin1(key));
    return value && value->isText();
}

QString textOf(const CloudMap &data, const char *key)
{
    const CloudValue *value = data.find(QString::fromLatin1(key));
    return value && value->isText() ? value->toText() : QString();
}

bool lengthWithin(const QString &text, int limit)
{
    // QString counts UTF-16 units, as the compose form does.
    const qsizetype length = text.trimmed().size();
    return length >= 1 && length <= limit;
}

// Distinct non-empty texts, at most limit of them.
std::optional<QStringList> textList(const CloudValue *value, int limit)
{
    if (!value || !value->isArray() || value->toArray().size() > size_t(limit))
        return std::nullopt;
    QStringList texts;
    QSet<QString> seen;
    for (const CloudValue &element : value->toArray()) {
        if (!element.isText() || element.toText().isEmpty() || seen.contains(element.toText()))
            return std::nullopt;
        seen.insert(element.toText());
        texts.append(element.toText());
    }
    return texts;
}

bool isNull(const CloudValue *value)
{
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

std::optional<Check::Targeting> AnnouncementDocumentCheck::targetingOf(const CloudValue &value)
{
    if (!value.isMap())
        return std::nullopt;
    const CloudMap &map = value.toMap();
    if (map.size() != 3 || !isText(map, "mode"))
        return std::nullopt;
    const CloudValue *userIds = map.find(QStringLiteral("userIds"));
    const CloudValue *permissions = map.find(QStringLiteral("permissions"));
    Targeting targeting;
    targeting.mode = textOf(map, "mode");
    if (targeting.mode == QLatin1String("all")) {
        if (!isNull(userIds) || !isNull(permissions))
            return std::nullopt;
        return targeting;
    }
    if (targeting.mode == QLatin1String("users")) {
        const std::optional<QStringList> ids = textList(userIds, kMaxUserIds);
        if (!ids || ids->isEmpty() || !isNull(permissions))
            return std::nullopt;
        targeting.userIds = *ids;
        return targeting;
    }
    if (targeting.mode == QLatin1String("permissions")) {
        const std::optional<QStringList> keys = textList(permissions, kMaxPermissionKeys);
        if (!keys || keys->isEmpty() || !isNull(userIds))
            return std::nullopt;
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
    return textOf(data, "id") == documentId && !documentId.isEmpty() && textOf(data, "status") == QLatin1String("pending")
           && isText(data, "title") && lengthWithin(textOf(data, "title"), kMaxTitleLength) && isText(data, "body")
           && lengthWithin(textOf(data, "body"), kMaxBodyLength) && !textOf(data, "sentByUserId").isEmpty()
           && isText(data, "sentByDisplayName") && createdAt && createdAt->isTimestamp() && schemaVersion
           && schemaVersion->isNumber() && schemaVersion->toDouble() == 1.0
           && targetingOf(data.value(QStringLiteral("targeting"))).has_value();
}

bool AnnouncementDocumentCheck::isValidCreate(const CloudMap &data, const QString &documentId)
{
    if (data.size() != createKeys().size())
        return false;
    for (const QString &key : createKeys()) {
        if (!data.contains(key))
            return false;
    }
    return hasValidCreateFields(data, documentId);
}

} // namespace quorvalin
