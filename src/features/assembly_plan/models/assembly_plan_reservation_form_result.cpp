/*
 * Carries the form's result through a QVariantMap and back. Writing adds a marker and leaves out
 * unset optionals; reading checks the marker before anything else and turns each missing optional
 * back into none.
 */
#include "features/assembly_plan/models/assembly_plan_reservation_form_result.h"

namespace quorvalin {

namespace {

const QString kFormResultMarker = QStringLiteral("assemblyPlanFormResult");

void insertFormText(QVariantMap &map, const QString &key, const std::optional<QString> &text)
{
    // A text that is set but empty is still written, so it comes back as an empty text and not as
    // none.
    if (text)
        map.insert(key, *text);
}

std::optional<QString> formTextOf(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    // A missing key gives an invalid QVariant, which toString would turn into an empty string.
    // Testing the type first keeps "not set" apart from "set but empty", and also refuses numbers
    // that toString would convert.
    if (value.userType() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

} // namespace

QVariantMap AssemblyPlanReservationFormResult::toVariantMap() const
{
    QVariantMap map{{kFormResultMarker, true},
                    {QStringLiteral("isAssignment"), isAssignment},
                    {QStringLiteral("occupiedDateKeys"), occupiedDateKeys}};
    if (type)
        map.insert(QStringLiteral("type"), AssemblyReservationTypeStorage::storageValue(*type));
    insertFormText(map, QStringLiteral("selectedOrderId"), selectedOrderId);
    insertFormText(map, QStringLiteral("customerName"), customerName);
    insertFormText(map, QStringLiteral("note"), note);
    insertFormText(map, QStringLiteral("tankInfoText"), tankInfoText);
    return map;
}

std::optional<AssemblyPlanReservationFormResult> AssemblyPlanReservationFormResult::fromVariant(const QVariant &value)
{
    // A value that holds no map converts to an empty one, so the marker test fails and the result
    // is none.
    const QVariantMap map = value.toMap();
    if (!map.value(kFormResultMarker).toBool())
        return std::nullopt;
    AssemblyPlanReservationFormResult result;
    const std::optional<QString> type = formTextOf(map, QStringLiteral("type"));
    // Only a missing or non-text entry leaves the kind unset; an unknown text becomes Placeholder.
    if (type)
        result.type = AssemblyReservationTypeStorage::fromStorageValue(*type);
    result.isAssignment = map.value(QStringLiteral("isAssignment")).toBool();
    result.selectedOrderId = formTextOf(map, QStringLiteral("selectedOrderId"));
    result.occupiedDateKeys = map.value(QStringLiteral("occupiedDateKeys")).toStringList();
    result.customerName = formTextOf(map, QStringLiteral("customerName"));
    result.note = formTextOf(map, QStringLiteral("note"));
    result.tankInfoText = formTextOf(map, QStringLiteral("tankInfoText"));
    return result;
}

} // namespace quorvalin
