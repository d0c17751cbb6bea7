/*
 * Builds a sheet config from a QVariantMap, checking types instead of converting them. A value of
 * the wrong type throws an ArgumentError that names its key, while a missing or null optional
 * value becomes none or an empty list. The checks run before the constructor's body, so a failure
 * leaves no half-filled config.
 */
#include "features/record_access/models/record_access_sheet_config.h"

#include "platform/errors/argument_error.h"

#include <QMetaType>
#include <QVariant>
#include <QVariantList>

#include <utility>

namespace quorvalin {

namespace {

RecordAccessTarget sheetConfigTarget(const QVariant &value)
{
    // A value that is not a string becomes an empty text and so matches neither name. The
    // comparison is exact: "Offer" and " offer" are refused.
    const QString text = value.typeId() == QMetaType::QString ? value.toString() : QString();
    if (text == QLatin1String("offer"))
        return RecordAccessTarget::Offer;
    if (text == QLatin1String("order"))
        return RecordAccessTarget::Order;
    throw ArgumentError(QStringLiteral("target"), QStringLiteral("must be \"offer\" or \"order\""), value.toString());
}

std::optional<QString> sheetConfigOptionalText(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    // A missing key and a null value both give none, but an empty text "" is passed on as "".
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() != QMetaType::QString)
        throw ArgumentError(key, QStringLiteral("must be a text or null"), value.toString());
    return value.toString();
}

QStringList sheetConfigIds(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    // A QStringList can hold only texts and is taken as it is; a QVariantList has to be checked
    // entry by entry.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() != QMetaType::QVariantList)
        throw ArgumentError(QStringLiteral("visibleToUserIds"), QStringLiteral("must be a list of texts"), value.toString());
    QStringList ids;
    for (const QVariant &entry : value.toList()) {
        // One wrong entry refuses the whole list: ["u1", 7] throws rather than giving "u1" and
        // "7".
        if (entry.typeId() != QMetaType::QString)
            throw ArgumentError(QStringLiteral("visibleToUserIds"), QStringLiteral("must hold texts only"), entry.toString());
        ids.append(entry.toString());
    }
    return ids;
}

} // namespace

// Takes the values as given; the checks are made in fromVariantMap.
RecordAccessSheetConfig::RecordAccessSheetConfig(RecordAccessTarget target, QString recordId, std::optional<QString> creatorUserId,
                                                 QStringList visibleToUserIds, std::optional<QString> linkedOfferId,
                                                 SavedCallback onSaved)
    : m_target(target), m_recordId(std::move(recordId)), m_creatorUserId(std::move(creatorUserId)),
      m_visibleToUserIds(std::move(visibleToUserIds)), m_linkedOfferId(std::move(linkedOfferId)), m_onSaved(std::move(onSaved))
{
}

RecordAccessSheetConfig RecordAccessSheetConfig::fromVariantMap(const QVariantMap &map, SavedCallback onSaved)
{
    const RecordAccessTarget target = sheetConfigTarget(map.value(QStringLiteral("target")));
    const QVariant recordId = map.value(QStringLiteral("recordId"));
    // The trim serves only this test: " r1 " passes and keeps its spaces in the config.
    if (recordId.typeId() != QMetaType::QString || recordId.toString().trimmed().isEmpty())
        throw ArgumentError(QStringLiteral("recordId"), QStringLiteral("must be a non-empty text"), recordId.toString());
    // C++ does not fix the order in which these arguments are evaluated, so when several are
    // wrong, the error may name any one of them.
    return RecordAccessSheetConfig(target, recordId.toString(), sheetConfigOptionalText(map, QStringLiteral("creatorUserId")),
                                   sheetConfigIds(map.value(QStringLiteral("visibleToUserIds"))),
                                   sheetConfigOptionalText(map, QStringLiteral("linkedOfferId")), std::move(onSaved));
}

} // namespace quorvalin
