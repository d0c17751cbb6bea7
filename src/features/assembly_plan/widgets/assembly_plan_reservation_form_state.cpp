/*
 * Keeps the reservation form's input and builds the value the sheet closes with. The constructor
 * fills it from a day or an existing reservation; the setters then change it and signal only real
 * changes, so QML bindings stay current without needless updates. Picking days is a detached
 * coroutine that opens a second sheet and writes back through applyPickedKeys. At the end
 * saveResult or assignResult packs the input into a variant map and leaves the state itself
 * untouched.
 */
#include "features/assembly_plan/widgets/assembly_plan_reservation_form_state.h"

#include "common/widgets/app_popup_route.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "features/assembly_plan/models/assembly_plan_reservation_form_result.h"
#include "features/assembly_plan/utils/order_assembly_occupancy.h"
#include "features/assembly_plan/utils/reservation_assembly_occupancy.h"
#include "features/assembly_plan/widgets/assembly_plan_occupancy_picker.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>

#include <algorithm>

namespace quorvalin {

namespace {

// Blank text becomes none rather than an empty value: "  Ann " gives "Ann" and "   " gives none.
std::optional<QString> nullableFormText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// The pointer clears itself when the item is destroyed; a sheet that still exists but has already
// finished is caught by the second check.
bool formSheetShown(const QPointer<QQuickItem> &sheet)
{
    if (!sheet)
        return false;
    const AppPopupPresentation *presentation = AppPopupRoute::presentationOf(static_cast<const QQuickItem *>(sheet.data()));
    return presentation && !presentation->isFinished();
}

// Guarded pointers are needed because the form and its sheet can both be destroyed while the
// picker is open.
QCoro::Task<void> pickFormDays(QPointer<AssemblyPlanReservationFormState> form, QPointer<QQuickItem> sheet)
{
    if (!form || !sheet)
        co_return;
    auto picking = showAssemblyPlanOccupancyPicker(sheet, form->occupiedDateKeys(),
                                                   LabelTranslation::translateTitleCase(QStringLiteral("assembly_plan_select_days_title")));
    const std::optional<QStringList> picked = co_await picking;
    // Both are checked again after the wait, so days picked for a form that has closed meanwhile
    // are dropped.
    if (!picked || !form || !formSheetShown(sheet))
        co_return;
    form->applyPickedKeys(*picked);
}

} // namespace

AssemblyPlanReservationFormState::AssemblyPlanReservationFormState(QString dateKey, std::optional<AssemblyReservation> initialReservation,
                                                                   QObject *parent)
    : QObject(parent), m_isEditing(initialReservation.has_value())
{
    // A new entry keeps the default type AssemblyDateAssignment and starts with one day, dateKey;
    // the texts stay empty.
    if (!initialReservation) {
        m_occupiedDateKeys = {dateKey};
        return;
    }
    m_entryType = AssemblyPlanFormEntryTypes::fromReservationType(initialReservation->type());
    m_occupiedDateKeys = ReservationAssemblyOccupancy::dateKeys(*initialReservation);
    m_customerName = initialReservation->customerName().value_or(QString());
    m_note = initialReservation->note().value_or(QString());
    m_tankInfoText = initialReservation->tankInfoText().value_or(QString());
}

void AssemblyPlanReservationFormState::setEntryTypeValue(int value)
{
    const std::optional<AssemblyPlanFormEntryType> type = AssemblyPlanFormEntryTypes::fromInt(value);
    if (!type || *type == m_entryType)
        return;
    // A valid type is accepted only if it is in the list entryTypeChoices gives to QML, so both
    // places must choose the list in the same way.
    const std::vector<AssemblyPlanFormEntryType> offered =
        m_isEditing ? AssemblyPlanFormEntryTypes::editValues() : AssemblyPlanFormEntryTypes::allValues();
    if (std::find(offered.begin(), offered.end(), *type) == offered.end())
        return;
    // showsSave is computed from the type, so its old value has to be read before the change. When
    // creating, leaving AssemblyDateAssignment turns it from false to true and signals; when
    // editing it is always true and never signals.
    const bool showedSave = showsSave();
    m_entryType = *type;
    emit entryTypeChanged();
    if (showsSave() != showedSave)
        emit showsSaveChanged();
}

QVariantList AssemblyPlanReservationFormState::entryTypeChoices() const
{
    QVariantList choices;
    for (const AssemblyPlanFormEntryType type :
         m_isEditing ? AssemblyPlanFormEntryTypes::editValues() : AssemblyPlanFormEntryTypes::allValues())
        choices.append(QVariantMap{{QStringLiteral("value"), static_cast<int>(type)},
                                   {QStringLiteral("labelKey"), AssemblyPlanFormEntryTypes::pickerLabel(type)}});
    return choices;
}

void AssemblyPlanReservationFormState::setCustomerName(const QString &text)
{
    if (text == m_customerName)
        return;
    m_customerName = text;
    emit customerNameChanged();
}

void AssemblyPlanReservationFormState::setNote(const QString &text)
{
    if (text == m_note)
        return;
    m_note = text;
    emit noteChanged();
}

void AssemblyPlanReservationFormState::setTankInfoText(const QString &text)
{
    if (text == m_tankInfoText)
        return;
    m_tankInfoText = text;
    emit tankInfoTextChanged();
}

void AssemblyPlanReservationFormState::applyPickedKeys(const QStringList &keys)
{
    // The limits are applied here again, whatever the picker allowed, with the current days to
    // fall back on.
    const QStringList clamped = OrderAssemblyOccupancy::clampPickerKeys(m_occupiedDateKeys, keys);
    if (clamped == m_occupiedDateKeys)
        return;
    m_occupiedDateKeys = clamped;
    emit occupiedDateKeysChanged();
}

void AssemblyPlanReservationFormState::pickOccupiedDays(QQuickItem *sheet)
{
    // The picked days arrive later, through occupiedDateKeysChanged; this call does not wait for
    // them.
    DetachedTask::start(pickFormDays(this, sheet));
}

QVariant AssemblyPlanReservationFormState::saveResult() const
{
    if (m_entryType == AssemblyPlanFormEntryType::AssemblyDateAssignment)
        return {};
    AssemblyPlanReservationFormResult result;
    result.type = AssemblyPlanFormEntryTypes::reservationType(m_entryType);
    result.occupiedDateKeys = m_occupiedDateKeys;
    result.customerName = nullableFormText(m_customerName);
    result.note = nullableFormText(m_note);
    result.tankInfoText = nullableFormText(m_tankInfoText);
    return result.toVariantMap();
}

QVariant AssemblyPlanReservationFormState::assignResult(const QString &orderId) const
{
    // The type and the texts are left at their defaults: an assignment carries only the order and
    // its days.
    AssemblyPlanReservationFormResult result;
    result.isAssignment = true;
    result.selectedOrderId = orderId;
    result.occupiedDateKeys = m_occupiedDateKeys;
    return result.toVariantMap();
}

} // namespace quorvalin
