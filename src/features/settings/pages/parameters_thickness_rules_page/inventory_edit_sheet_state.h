#pragma once

#include "common/app_input/text_field_controller.h"
#include "features/calculator/models/price_currency.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvalin {

// The working state of the sheet that adds one inventory thickness of a material or edits the
// price and currency of one. Its result is parsed by the page in the number language the sheet
// opened with.
class InventoryEditSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the thickness page")
    Q_PROPERTY(QString lang READ lang CONSTANT)
    Q_PROPERTY(bool isEdit READ isEdit CONSTANT)
    Q_PROPERTY(bool canDelete READ canDelete CONSTANT)
    // The edited thickness, -1 when adding.
    Q_PROPERTY(double existingMmValue READ existingMmValue CONSTANT)
    Q_PROPERTY(QString addTitle READ addTitle CONSTANT)
    Q_PROPERTY(TextFieldController *mm READ mm CONSTANT)
    Q_PROPERTY(TextFieldController *price READ price CONSTANT)
    Q_PROPERTY(int currency READ currencyIndex WRITE setCurrencyIndex NOTIFY currencyChanged)
    Q_PROPERTY(QString priceSuffix READ priceSuffix NOTIFY currencyChanged)
    Q_PROPERTY(bool busy READ busy WRITE setBusy NOTIFY busyChanged)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY contentChanged)

public:
    struct Inputs {
        QString lang;
        QString addTitle;
        // The edited thickness; nothing when adding.
        std::optional<double> existingMm;
        double initialPrice = 0;
        PriceCurrency initialCurrency = PriceCurrency::Tl;
        // An existing thickness that the recipe does not use.
        bool canDelete = false;
        // The material shown when the sheet opened.
        bool isStainless = true;
    };

    explicit InventoryEditSheetState(Inputs inputs, QObject *parent = nullptr);

    const QString &lang() const { return m_inputs.lang; }
    bool isEdit() const { return m_inputs.existingMm.has_value(); }
    bool canDelete() const { return m_inputs.canDelete; }
    const QString &addTitle() const { return m_inputs.addTitle; }
    const std::optional<double> &existingMm() const { return m_inputs.existingMm; }
    double existingMmValue() const { return m_inputs.existingMm.value_or(-1); }
    bool isStainless() const { return m_inputs.isStainless; }
    TextFieldController *mm() const { return m_mm; }
    TextFieldController *price() const { return m_price; }
    PriceCurrency currency() const { return m_currency; }
    void setCurrency(PriceCurrency currency);
    int currencyIndex() const { return int(m_currency); }
    void setCurrencyIndex(int index);
    QString priceSuffix() const;
    bool busy() const { return m_busy; }
    void setBusy(bool busy);

    bool hasChanges() const;
    bool canConfirm() const;

    // Errors of the two fields as translation keys, empty for none.
    Q_INVOKABLE QString mmError(const QString &text) const;
    Q_INVOKABLE QString priceError(const QString &text) const;

    // The sheet that shows this state keeps it: it lives as long as the sheet, which may close
    // after its page has gone.
    Q_INVOKABLE void keepWith(QObject *sheet) { setParent(sheet); }

Q_SIGNALS:
    void currencyChanged();
    void busyChanged();
    void contentChanged();

private:
    Inputs m_inputs;
    TextFieldController *m_mm;
    TextFieldController *m_price;
    PriceCurrency m_currency;
    bool m_busy = false;
};

} // namespace quorvalin
