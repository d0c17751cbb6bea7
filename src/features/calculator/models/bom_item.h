#pragma once

#include <QString>

namespace quorvalin {

// One line of a bill of materials, in TL without VAT. The name is the text of `nameKey` in the
// language of the moment of calculation (or a Turkish fallback); the key stays with the line so
// that a screen or document in another language can name it again.
class BomItem {
public:
    struct Fields {
        QString nameKey;
        QString name;
        // 0 for lines that are not sheet.
        double thicknessMm = 0;
        // Pieces, metres or units.
        double quantity = 0;
        double weightKg = 0;
        // Per kg for sheet lines, per quantity unit for the others.
        double unitPriceTl = 0;
        double totalPriceTl = 0;
        // Sheet lines (wall modules and steel structure) are priced by weight: their total is
        // weight × unit price, not quantity × unit price, also when the thickness is 0.
        bool pricedPerKg = false;

        bool operator==(const Fields &other) const = default;
    };

    explicit BomItem(Fields fields) : m_fields(std::move(fields)) {}

    const QString &nameKey() const { return m_fields.nameKey; }
    const QString &name() const { return m_fields.name; }
    double thicknessMm() const { return m_fields.thicknessMm; }
    double quantity() const { return m_fields.quantity; }
    double weightKg() const { return m_fields.weightKg; }
    double unitPriceTl() const { return m_fields.unitPriceTl; }
    double totalPriceTl() const { return m_fields.totalPriceTl; }
    bool pricedPerKg() const { return m_fields.pricedPerKg; }

    bool operator==(const BomItem &other) const = default;

private:
    Fields m_fields;
};

} // namespace quorvalin
