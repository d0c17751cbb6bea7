/*
 * Declares a base class that publishes one computed value object to QML as many small read-only
 * properties. A derived controller binds the protected m_figures; the constructor's bindings carry
 * each part on to a private property, whose signal then tells QML. C++ code reads the same values
 * through the getters or takes the whole object from figures(). The anonymous registration lets
 * QML use the properties on a derived object without being able to create this class by name.
 */
#pragma once

#include "features/offers/models/price_adjustment_figures.h"

#include <QObject>
#include <QProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The price page's computed figures as QML properties: the preview, the price view, the discount
// and manual-price limits with their errors, and the validity of the typed amounts. Each follows
// one field of m_figures, which the owner binds to its state.
class PriceAdjustmentFigureProperties : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(double previewExclVat READ previewExclVat NOTIFY previewExclVatChanged BINDABLE bindablePreviewExclVat)
    Q_PROPERTY(double previewInclVat READ previewInclVat NOTIFY previewInclVatChanged BINDABLE bindablePreviewInclVat)
    Q_PROPERTY(double previewFinalPriceTl READ previewFinalPriceTl NOTIFY previewFinalPriceTlChanged BINDABLE bindablePreviewFinalPriceTl)
    Q_PROPERTY(QString currency READ currency NOTIFY currencyChanged BINDABLE bindableCurrency)
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY currencySymbolChanged BINDABLE bindableCurrencySymbol)
    Q_PROPERTY(double priceExclVat READ priceExclVat NOTIFY priceExclVatChanged BINDABLE bindablePriceExclVat)
    Q_PROPERTY(double priceInclVat READ priceInclVat NOTIFY priceInclVatChanged BINDABLE bindablePriceInclVat)
    Q_PROPERTY(bool isBelowCost READ isBelowCost NOTIFY isBelowCostChanged BINDABLE bindableIsBelowCost)
    Q_PROPERTY(double maxPercent READ maxPercent NOTIFY maxPercentChanged BINDABLE bindableMaxPercent)
    Q_PROPERTY(double maxAmountInclVat READ maxAmountInclVat NOTIFY maxAmountInclVatChanged BINDABLE bindableMaxAmountInclVat)
    Q_PROPERTY(bool discountExceedsMax READ discountExceedsMax NOTIFY discountExceedsMaxChanged BINDABLE bindableDiscountExceedsMax)
    Q_PROPERTY(bool discountHasError READ discountHasError NOTIFY discountHasErrorChanged BINDABLE bindableDiscountHasError)
    Q_PROPERTY(QString discountErrorText READ discountErrorText NOTIFY discountErrorTextChanged BINDABLE bindableDiscountErrorText)
    Q_PROPERTY(double minAllowedInclVat READ minAllowedInclVat NOTIFY minAllowedInclVatChanged BINDABLE bindableMinAllowedInclVat)
    Q_PROPERTY(double maxDiscountFraction READ maxDiscountFraction NOTIFY maxDiscountFractionChanged BINDABLE bindableMaxDiscountFraction)
    Q_PROPERTY(bool manualIsBelowMin READ manualIsBelowMin NOTIFY manualIsBelowMinChanged BINDABLE bindableManualIsBelowMin)
    Q_PROPERTY(bool manualHasError READ manualHasError NOTIFY manualHasErrorChanged BINDABLE bindableManualHasError)
    Q_PROPERTY(QString manualComparisonText READ manualComparisonText NOTIFY manualComparisonTextChanged BINDABLE bindableManualComparisonText)
    Q_PROPERTY(bool manualIsActive READ manualIsActive NOTIFY manualIsActiveChanged BINDABLE bindableManualIsActive)
    Q_PROPERTY(QString manualMinLabel READ manualMinLabel NOTIFY manualMinLabelChanged BINDABLE bindableManualMinLabel)
    Q_PROPERTY(QString manualErrorText READ manualErrorText NOTIFY manualErrorTextChanged BINDABLE bindableManualErrorText)
    Q_PROPERTY(bool isDiscountAmountValid READ isDiscountAmountValid NOTIFY isDiscountAmountValidChanged BINDABLE bindableIsDiscountAmountValid)
    Q_PROPERTY(bool isAmountValid READ isAmountValid NOTIFY isAmountValidChanged BINDABLE bindableIsAmountValid)
    Q_PROPERTY(bool isManualPriceValid READ isManualPriceValid NOTIFY isManualPriceValidChanged BINDABLE bindableIsManualPriceValid)
    Q_PROPERTY(bool isAllValid READ isAllValid NOTIFY isAllValidChanged BINDABLE bindableIsAllValid)

public:
    // Sets up the bindings of the private properties but leaves m_figures unbound, so until the
    // derived class binds it the getters give the values of a default-constructed figures object.
    explicit PriceAdjustmentFigureProperties(QObject *parent = nullptr);

    // Everything the page shows, computed from the current state.
    PriceAdjustmentFigures figures() const { return m_figures.value(); }

    // The getters read through value(), so a C++ binding that calls one depends on that property
    // and is evaluated again when it changes.
    double previewExclVat() const { return m_previewExclVat.value(); }
    double previewInclVat() const { return m_previewInclVat.value(); }
    // Comes from the same preview as the two values above. On a revision the confirmation saves
    // this figure, which it reads from m_figures directly.
    double previewFinalPriceTl() const { return m_previewFinalPriceTl.value(); }
    // Currency and symbol belong to the view part, together with priceExclVat and priceInclVat;
    // they do not describe the preview values above.
    QString currency() const { return m_currency.value(); }
    QString currencySymbol() const { return m_currencySymbol.value(); }
    // Taken from the view part, not from the preview, so it must not be exchanged for
    // previewExclVat: an edited offer is built from freshly computed preview values, not from
    // these.
    double priceExclVat() const { return m_priceExclVat.value(); }
    double priceInclVat() const { return m_priceInclVat.value(); }
    // Informs only: the confirmation tests isAllValid() and does not ask for this flag itself.
    bool isBelowCost() const { return m_isBelowCost.value(); }
    // The controller hands this to the discount steps and to the test of which presets are
    // offered, so a change in its meaning affects the buttons as well as the display.
    double maxPercent() const { return m_maxPercent.value(); }
    // The rule for a typed discount does not read this; it asks PriceAdjustmentPricing for its
    // cap. The two have to be kept in step when the limit changes.
    double maxAmountInclVat() const { return m_maxAmountInclVat.value(); }
    // A separate field from discountHasError, so the two can be shown independently.
    bool discountExceedsMax() const { return m_discountExceedsMax.value(); }
    bool discountHasError() const { return m_discountHasError.value(); }
    // Stored beside the discount part and not inside it, so it is filled in separately from the
    // flag. Test discountHasError for the state and use this for the wording.
    QString discountErrorText() const { return m_discountErrorText.value(); }
    // Describes the limit to the page. The price actually used is raised by the controller with
    // its own call for the lower bound.
    double minAllowedInclVat() const { return m_minAllowedInclVat.value(); }
    // Belongs to the manual price part and is bound apart from maxPercent, which belongs to the
    // discount part; neither is derived from the other here.
    double maxDiscountFraction() const { return m_maxDiscountFraction.value(); }
    // Needed because the controller keeps a too low entry as typed and raises only the price used:
    // with a bound of 900 and an entry of 700 the stored price no longer shows the difference.
    bool manualIsBelowMin() const { return m_manualIsBelowMin.value(); }
    bool manualHasError() const { return m_manualHasError.value(); }
    // Empty when the figures hold no comparison, so QML can test for an empty text and never meets
    // an undefined value.
    QString manualComparisonText() const { return m_manualComparisonText.value(); }
    // Copied from the figures, not worked out from the manual price text. It can therefore differ
    // from what hasActivePriceAdjustments reports, which also counts a text that gives no amount.
    bool manualIsActive() const { return m_manualIsActive.value(); }
    // Label and error text are kept next to the manual part in the figures, like
    // discountErrorText, and arrive here ready for display.
    QString manualMinLabel() const { return m_manualMinLabel.value(); }
    QString manualErrorText() const { return m_manualErrorText.value(); }
    // One flag for each typed field, so the page can mark the field concerned. A negative
    // discount, which the controller stores unchanged, makes this one false.
    bool isDiscountAmountValid() const { return m_isDiscountAmountValid.value(); }
    bool isAmountValid() const { return m_isAmountValid.value(); }
    bool isManualPriceValid() const { return m_isManualPriceValid.value(); }
    // Guards the confirmation: while it is false, confirmAndWait returns before it writes
    // anything.
    bool isAllValid() const { return m_isAllValid.value(); }
    // The handles are for observing or for use in other bindings. They point into this object and
    // must not outlive it. Because they refer to non-const members they could also set a value,
    // which would remove the binding to m_figures and freeze the property.
    QBindable<double> bindablePreviewExclVat() { return &m_previewExclVat; }
    QBindable<double> bindablePreviewInclVat() { return &m_previewInclVat; }
    QBindable<double> bindablePreviewFinalPriceTl() { return &m_previewFinalPriceTl; }
    QBindable<QString> bindableCurrency() { return &m_currency; }
    QBindable<QString> bindableCurrencySymbol() { return &m_currencySymbol; }
    QBindable<double> bindablePriceExclVat() { return &m_priceExclVat; }
    QBindable<double> bindablePriceInclVat() { return &m_priceInclVat; }
    QBindable<bool> bindableIsBelowCost() { return &m_isBelowCost; }
    QBindable<double> bindableMaxPercent() { return &m_maxPercent; }
    QBindable<double> bindableMaxAmountInclVat() { return &m_maxAmountInclVat; }
    QBindable<bool> bindableDiscountExceedsMax() { return &m_discountExceedsMax; }
    QBindable<bool> bindableDiscountHasError() { return &m_discountHasError; }
    QBindable<QString> bindableDiscountErrorText() { return &m_discountErrorText; }
    QBindable<double> bindableMinAllowedInclVat() { return &m_minAllowedInclVat; }
    QBindable<double> bindableMaxDiscountFraction() { return &m_maxDiscountFraction; }
    QBindable<bool> bindableManualIsBelowMin() { return &m_manualIsBelowMin; }
    QBindable<bool> bindableManualHasError() { return &m_manualHasError; }
    QBindable<QString> bindableManualComparisonText() { return &m_manualComparisonText; }
    QBindable<bool> bindableManualIsActive() { return &m_manualIsActive; }
    QBindable<QString> bindableManualMinLabel() { return &m_manualMinLabel; }
    QBindable<QString> bindableManualErrorText() { return &m_manualErrorText; }
    QBindable<bool> bindableIsDiscountAmountValid() { return &m_isDiscountAmountValid; }
    QBindable<bool> bindableIsAmountValid() { return &m_isAmountValid; }
    QBindable<bool> bindableIsManualPriceValid() { return &m_isManualPriceValid; }
    QBindable<bool> bindableIsAllValid() { return &m_isAllValid; }

Q_SIGNALS:
    // The signals are named in the property declarations below and are sent by the property system
    // when a bound value changes, so no code has to emit them. They carry no value; a handler
    // reads the getter.
    void previewExclVatChanged();
    void previewInclVatChanged();
    void previewFinalPriceTlChanged();
    void currencyChanged();
    void currencySymbolChanged();
    void priceExclVatChanged();
    void priceInclVatChanged();
    void isBelowCostChanged();
    void maxPercentChanged();
    void maxAmountInclVatChanged();
    void discountExceedsMaxChanged();
    void discountHasErrorChanged();
    void discountErrorTextChanged();
    void minAllowedInclVatChanged();
    void maxDiscountFractionChanged();
    void manualIsBelowMinChanged();
    void manualHasErrorChanged();
    void manualComparisonTextChanged();
    void manualIsActiveChanged();
    void manualMinLabelChanged();
    void manualErrorTextChanged();
    void isDiscountAmountValidChanged();
    void isAmountValidChanged();
    void isManualPriceValidChanged();
    void isAllValidChanged();

protected:
    // Protected so that a derived class can bind it, and without a signal of its own: QML learns
    // of changes through the properties below. It is the single source for all of them, so one new
    // figures object updates every property that differs.
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, PriceAdjustmentFigures, m_figures)

private:
    // Private, because the constructor's bindings are meant to be the only writers. A further
    // figure needs a member here with its signal, the Q_PROPERTY line, the getter, the bindable
    // accessor and a binding in the constructor; without the binding it would compile and keep its
    // default value.
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, double, m_previewExclVat, &PriceAdjustmentFigureProperties::previewExclVatChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, double, m_previewInclVat, &PriceAdjustmentFigureProperties::previewInclVatChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, double, m_previewFinalPriceTl, &PriceAdjustmentFigureProperties::previewFinalPriceTlChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, QString, m_currency, &PriceAdjustmentFigureProperties::currencyChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, QString, m_currencySymbol, &PriceAdjustmentFigureProperties::currencySymbolChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, double, m_priceExclVat, &PriceAdjustmentFigureProperties::priceExclVatChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, double, m_priceInclVat, &PriceAdjustmentFigureProperties::priceInclVatChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, bool, m_isBelowCost, &PriceAdjustmentFigureProperties::isBelowCostChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, double, m_maxPercent, &PriceAdjustmentFigureProperties::maxPercentChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, double, m_maxAmountInclVat, &PriceAdjustmentFigureProperties::maxAmountInclVatChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, bool, m_discountExceedsMax, &PriceAdjustmentFigureProperties::discountExceedsMaxChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, bool, m_discountHasError, &PriceAdjustmentFigureProperties::discountHasErrorChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, QString, m_discountErrorText, &PriceAdjustmentFigureProperties::discountErrorTextChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, double, m_minAllowedInclVat, &PriceAdjustmentFigureProperties::minAllowedInclVatChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, double, m_maxDiscountFraction, &PriceAdjustmentFigureProperties::maxDiscountFractionChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, bool, m_manualIsBelowMin, &PriceAdjustmentFigureProperties::manualIsBelowMinChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, bool, m_manualHasError, &PriceAdjustmentFigureProperties::manualHasErrorChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, QString, m_manualComparisonText, &PriceAdjustmentFigureProperties::manualComparisonTextChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, bool, m_manualIsActive, &PriceAdjustmentFigureProperties::manualIsActiveChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, QString, m_manualMinLabel, &PriceAdjustmentFigureProperties::manualMinLabelChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, QString, m_manualErrorText, &PriceAdjustmentFigureProperties::manualErrorTextChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, bool, m_isDiscountAmountValid, &PriceAdjustmentFigureProperties::isDiscountAmountValidChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, bool, m_isAmountValid, &PriceAdjustmentFigureProperties::isAmountValidChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, bool, m_isManualPriceValid, &PriceAdjustmentFigureProperties::isManualPriceValidChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentFigureProperties, bool, m_isAllValid, &PriceAdjustmentFigureProperties::isAllValidChanged)
};

} // namespace quorvalin
