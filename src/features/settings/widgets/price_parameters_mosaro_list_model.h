#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorvalin {

// The rows of a price parameter list, keyed by parameter key: a new list keeps the row of every
// key it still holds (moved where the list now has it), so the row's text and currency survive
// a rebuild. Rows: {key, name, value, currencyCode}.
class PriceParametersMosaroListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // [{key, name, value, currencyCode}], in the order to show.
    Q_PROPERTY(QVariantList parameters READ parameters WRITE setParameters NOTIFY parametersChanged)
    Q_PROPERTY(int count READ count NOTIFY parametersChanged)

public:
    enum Role { KeyRole = Qt::UserRole + 1, NameRole, ValueRole, CurrencyCodeRole };

    struct Row {
        QString key;
        QString name;
        double value = 0;
        QString currencyCode;
    };

    using QAbstractListModel::QAbstractListModel;

    QVariantList parameters() const { return m_parameters; }
    void setParameters(const QVariantList &parameters);
    int count() const { return int(m_rows.size()); }
    const std::vector<Row> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void parametersChanged();

private:
    int indexOfKey(const QString &key, int from) const;

    QVariantList m_parameters;
    std::vector<Row> m_rows;
};

} // namespace quorvalin
