#pragma once

#include "features/assembly_plan/models/assembly_plan_form_entry_type.h"
#include "features/assembly_plan/models/assembly_reservation.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

namespace quorvalin {

// What the reservation form holds while it is shown: the entry type, the chosen days and the
// three texts. The texts stay while the user switches types; Save returns all three, trimmed.
// Made by the form's presenter and kept with the sheet's content (keepWith).
class AssemblyPlanReservationFormState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the reservation form")
    // An AssemblyPlanFormEntryType.
    Q_PROPERTY(int entryType READ entryTypeValue WRITE setEntryTypeValue NOTIFY entryTypeChanged)
    Q_PROPERTY(bool isEditing READ isEditing CONSTANT)
    // {value, labelKey} per offered type.
    Q_PROPERTY(QVariantList entryTypeChoices READ entryTypeChoices CONSTANT)
    Q_PROPERTY(QStringList occupiedDateKeys READ occupiedDateKeys NOTIFY occupiedDateKeysChanged)
    Q_PROPERTY(QString customerName READ customerName WRITE setCustomerName NOTIFY customerNameChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(QString tankInfoText READ tankInfoText WRITE setTankInfoText NOTIFY tankInfoTextChanged)
    // Creating an assignment offers only Cancel: a tap on an order saves it.
    Q_PROPERTY(bool showsSave READ showsSave NOTIFY showsSaveChanged)

public:
    AssemblyPlanReservationFormState(QString dateKey, std::optional<AssemblyReservation> initialReservation,
                                     QObject *parent = nullptr);

    AssemblyPlanFormEntryType entryType() const { return m_entryType; }
    int entryTypeValue() const { return static_cast<int>(m_entryType); }
    // A type the form does not offer is ignored.
    void setEntryTypeValue(int value);
    bool isEditing() const { return m_isEditing; }
    QVariantList entryTypeChoices() const;
    QStringList occupiedDateKeys() const { return m_occupiedDateKeys; }
    QString customerName() const { return m_customerName; }
    void setCustomerName(const QString &text);
    QString note() const { return m_note; }
    void setNote(const QString &text);
    QString tankInfoText() const { return m_tankInfoText; }
    void setTankInfoText(const QString &text);
    bool showsSave() const { return m_isEditing || m_entryType != AssemblyPlanFormEntryType::AssemblyDateAssignment; }

    // The keys a picker returned, within the limits (else the days stay).
    Q_INVOKABLE void applyPickedKeys(const QStringList &keys);
    // Opens the days picker over sheet; its keys apply while this form lives and is shown.
    Q_INVOKABLE void pickOccupiedDays(QQuickItem *sheet);
    // What Save closes the sheet with; invalid for an assignment, where Save does nothing.
    Q_INVOKABLE QVariant saveResult() const;
    // What a tap on a candidate order closes the sheet with.
    Q_INVOKABLE QVariant assignResult(const QString &orderId) const;
    Q_INVOKABLE void keepWith(QObject *sheet) { setParent(sheet); }

signals:
    void entryTypeChanged();
    void occupiedDateKeysChanged();
    void customerNameChanged();
    void noteChanged();
    void tankInfoTextChanged();
    void showsSaveChanged();

private:
    bool m_isEditing = false;
    AssemblyPlanFormEntryType m_entryType = AssemblyPlanFormEntryType::AssemblyDateAssignment;
    QStringList m_occupiedDateKeys;
    QString m_customerName;
    QString m_note;
    QString m_tankInfoText;
};

} // namespace quorvalin
