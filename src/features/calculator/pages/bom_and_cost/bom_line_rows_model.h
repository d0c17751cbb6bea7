#pragma once

#include "features/calculator/utils/bom_display_section.h"
#include "features/calculator/utils/bom_line_row_texts.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorvalin {

// The rows shown in one section of the bill-of-materials page. New rows are merged into the
// shown ones (inserted, removed or changed one by one), so a switch of the zero lines or a new
// rate never rebuilds the rows that stay.
class BomLineRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Rows come from the page model.")

    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int section READ section CONSTANT)
    Q_PROPERTY(QString titleKey READ titleKey CONSTANT)

public:
    enum Role { NameRole = Qt::UserRole + 1, ThicknessTextRole, QuantityTextRole, TotalTextRole, UnitPriceTextRole, PositionRole, WeightTextRole };

    struct Row {
        // The line's place in the bill: what identifies a row across updates.
        int position = 0;
        BomLineRowTexts texts;

        bool operator==(const Row &other) const = default;
    };

    explicit BomLineRowsModel(BomDisplaySection section, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_rows.size()); }
    int section() const { return static_cast<int>(m_section); }
    QString titleKey() const { return titleKeyOf(m_section); }
    const std::vector<Row> &rows() const { return m_rows; }

    // Rows in bill order, each position once.
    void setRows(std::vector<Row> rows);

Q_SIGNALS:
    void countChanged();

private:
    BomDisplaySection m_section;
    std::vector<Row> m_rows;
};

} // namespace quorvalin
