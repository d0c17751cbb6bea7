#pragma once

#include "features/calculator/utils/thickness_table_row.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorvalin {

class TankConfiguratorController;

// The thickness rows of the configurator state for the thickness table and the components
// card, with the total sheet weight. Follows the state by itself and changes rows in place:
// a tap that changes one thickness updates one row, a new layer inserts one.
class ThicknessTableModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // TotalSheetWeightDisplay text in the number language, without " kg".
    Q_PROPERTY(QString weightText READ weightText NOTIFY weightTextChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        LabelRole = Qt::UserRole + 1,
        QuantityTextRole,
        ThicknessMmRole,
        // The thickness with one decimal in the number language and " mm".
        ThicknessTextRole,
        OverriddenRole,
        // ThicknessComponentKind as a number: 0 roof, 1 wall layer, 2 base.
        TargetKindRole,
        // The wall layer's index from 0 at the bottom; -1 for roof and base.
        LayerIndexRole,
    };

    // The process-wide configurator state.
    explicit ThicknessTableModel(QObject *parent = nullptr);
    ThicknessTableModel(TankConfiguratorController &controller, QObject *parent);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString weightText() const { return m_weightText; }
    int count() const { return static_cast<int>(m_rows.size()); }
    const std::vector<ThicknessTableRow> &rows() const { return m_rows; }

    static QString thicknessText(const QString &numberLanguage, double mm);

Q_SIGNALS:
    void weightTextChanged();
    void countChanged();

private:
    void refresh();

    QPointer<TankConfiguratorController> m_controller;
    std::vector<ThicknessTableRow> m_rows;
    std::vector<bool> m_overridden;
    QString m_numberLanguage;
    QString m_weightText;
};

} // namespace quorvalin
