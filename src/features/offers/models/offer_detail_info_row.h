#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace quorvalin {

// One label/value row of a detail page, immutable. QML reads it as a value (row.label, ...);
// dialNumber reads as the empty text there when the row is not a phone row.
class OfferDetailInfoRow {
    Q_GADGET
    QML_VALUE_TYPE(offerDetailInfoRow)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString value READ value CONSTANT)
    Q_PROPERTY(bool isEmphasized READ isEmphasized CONSTANT)
    Q_PROPERTY(bool isSelectable READ isSelectable CONSTANT)
    Q_PROPERTY(QString dialNumber READ dialNumberOrEmpty CONSTANT)
    Q_PROPERTY(bool hasDialNumber READ hasDialNumber CONSTANT)

public:
    // Only for QML's value-type storage.
    OfferDetailInfoRow() = default;
    OfferDetailInfoRow(QString label, QString value, bool isEmphasized = false, bool isSelectable = false,
                       std::optional<QString> dialNumber = std::nullopt);

    // A phone row: the trimmed number shown in its display form and kept for dialling; a blank
    // number gives "-" and nothing to dial.
    static OfferDetailInfoRow contactPhone(const QString &label, const QString &phone);
    // The rows as a QML list for the section cards (`rows` of OfferDetailSectionCard and
    // MosaroDetailDataSection).
    static QVariantList toVariantList(const std::vector<OfferDetailInfoRow> &rows);

    const QString &label() const { return m_label; }
    const QString &value() const { return m_value; }
    // A total: the value larger, bolder and in the action colour.
    bool isEmphasized() const { return m_isEmphasized; }
    // The value can be selected and copied.
    bool isSelectable() const { return m_isSelectable; }
    // The stored phone number to dial; none for every other row.
    const std::optional<QString> &dialNumber() const { return m_dialNumber; }
    QString dialNumberOrEmpty() const { return m_dialNumber.value_or(QString()); }
    bool hasDialNumber() const { return m_dialNumber.has_value(); }

    friend bool operator==(const OfferDetailInfoRow &, const OfferDetailInfoRow &) = default;

private:
    QString m_label;
    QString m_value;
    bool m_isEmphasized = false;
    bool m_isSelectable = false;
    std::optional<QString> m_dialNumber;
};

} // namespace quorvalin
