/*
 * Declares the object a price page binds to, from opening to the saved offer. Values come in from
 * the configurator when the component completes and are then changed through the field texts and
 * the invokable methods. The computed properties follow through bindings, so no method has to
 * refresh them. Confirming sends the result on according to the mode, and in edit and revision
 * modes closeRequested hands the saved offer to the page. Saves run as coroutines that may outlast
 * both the page and this object, and so hold them through QPointer.
 */
#pragma once

#include "features/offers/controllers/price_adjustment_figure_properties.h"
#include "features/offers/models/price_adjustment_pricing_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace quorvalin {

// A forward declaration is enough for the QPointer member; code that calls the configurator needs
// its full header.
class TankConfiguratorController;

// The state of one price page: its own copy of the configurator's nine price adjustments, the
// three typed amounts, and everything the page shows, as bindings over these, the configurator's
// tank and the settings. The configurator is written only on confirmation; after the page has
// gone (this object's destruction) its price adjustments are reset, one event-loop turn later so
// that the screens beneath are not changed inside the frame that removed the page.
//
// Made in the page's QML. The page sets editOfferContext or revisionOfferContext before the
// component completes; the state opens itself then. Typing writes a field text, which runs that
// field's rule; the page never writes a working value directly. The figures computed from this
// state are the properties of the base, bound here to the state.
class PriceAdjustmentController : public PriceAdjustmentFigureProperties, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(QVariant editOfferContext READ editOfferContext WRITE setEditOfferContext NOTIFY editOfferContextChanged)
    Q_PROPERTY(QVariant revisionOfferContext READ revisionOfferContext WRITE setRevisionOfferContext NOTIFY revisionOfferContextChanged)
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged BINDABLE bindableMode)

    Q_PROPERTY(double discountPercent READ discountPercent NOTIFY discountPercentChanged BINDABLE bindableDiscountPercent)
    Q_PROPERTY(double discountAmountInclVat READ discountAmountInclVat NOTIFY discountAmountInclVatChanged BINDABLE bindableDiscountAmountInclVat)
    Q_PROPERTY(double additionalMarginPercent READ additionalMarginPercent NOTIFY additionalMarginPercentChanged BINDABLE bindableAdditionalMarginPercent)
    Q_PROPERTY(double additionalAmountInclVat READ additionalAmountInclVat NOTIFY additionalAmountInclVatChanged BINDABLE bindableAdditionalAmountInclVat)
    Q_PROPERTY(double manualPriceInclVat READ manualPriceInclVat NOTIFY manualPriceInclVatChanged BINDABLE bindableManualPriceInclVat)
    Q_PROPERTY(double paymentTypeAdjustmentPercent READ paymentTypeAdjustmentPercent NOTIFY paymentTypeAdjustmentPercentChanged BINDABLE bindablePaymentTypeAdjustmentPercent)
    Q_PROPERTY(double manualPriceEntry READ manualPriceEntry NOTIFY manualPriceEntryChanged BINDABLE bindableManualPriceEntry)
    Q_PROPERTY(bool isShippingExcluded READ isShippingExcluded NOTIFY isShippingExcludedChanged BINDABLE bindableIsShippingExcluded)
    Q_PROPERTY(bool isAssemblyExcluded READ isAssemblyExcluded NOTIFY isAssemblyExcludedChanged BINDABLE bindableIsAssemblyExcluded)
    Q_PROPERTY(QString paymentType READ paymentType NOTIFY paymentTypeChanged BINDABLE bindablePaymentType)

    Q_PROPERTY(QString discountAmountText READ discountAmountText WRITE setDiscountAmountText NOTIFY discountAmountTextChanged BINDABLE bindableDiscountAmountText)
    Q_PROPERTY(QString additionalAmountText READ additionalAmountText WRITE setAdditionalAmountText NOTIFY additionalAmountTextChanged BINDABLE bindableAdditionalAmountText)
    Q_PROPERTY(QString manualPriceText READ manualPriceText WRITE setManualPriceText NOTIFY manualPriceTextChanged BINDABLE bindableManualPriceText)
    Q_PROPERTY(QString numberLanguage READ numberLanguage NOTIFY numberLanguageChanged BINDABLE bindableNumberLanguage)

    Q_PROPERTY(double vatRate READ vatRate NOTIFY vatRateChanged BINDABLE bindableVatRate)
    Q_PROPERTY(double displayUsdRate READ displayUsdRate NOTIFY displayUsdRateChanged BINDABLE bindableDisplayUsdRate)
    Q_PROPERTY(double displayEurRate READ displayEurRate NOTIFY displayEurRateChanged BINDABLE bindableDisplayEurRate)

    Q_PROPERTY(bool canDiscountPlus READ canDiscountPlus NOTIFY canDiscountPlusChanged BINDABLE bindableCanDiscountPlus)
    Q_PROPERTY(bool canDiscountMinus READ canDiscountMinus NOTIFY canDiscountMinusChanged BINDABLE bindableCanDiscountMinus)
    Q_PROPERTY(bool canMarginMinus READ canMarginMinus NOTIFY canMarginMinusChanged BINDABLE bindableCanMarginMinus)

    Q_PROPERTY(bool hasPaymentTypes READ hasPaymentTypes NOTIFY hasPaymentTypesChanged BINDABLE bindableHasPaymentTypes)
    // Each entry: {label, text (label with its signed adjustment when not 0), adjustmentPercent, selected}.
    Q_PROPERTY(QVariantList paymentTypeOptions READ paymentTypeOptions NOTIFY paymentTypeOptionsChanged BINDABLE bindablePaymentTypeOptions)
    Q_PROPERTY(QString paymentTypeBadgeText READ paymentTypeBadgeText NOTIFY paymentTypeBadgeTextChanged BINDABLE bindablePaymentTypeBadgeText)
    Q_PROPERTY(bool paymentTypeBadgeIsDiscount READ paymentTypeBadgeIsDiscount NOTIFY paymentTypeBadgeIsDiscountChanged BINDABLE bindablePaymentTypeBadgeIsDiscount)

    Q_PROPERTY(bool isSavingEditedOffer READ isSavingEditedOffer NOTIFY isSavingEditedOfferChanged BINDABLE bindableIsSavingEditedOffer)
    Q_PROPERTY(bool isSavingRevisionOffer READ isSavingRevisionOffer NOTIFY isSavingRevisionOfferChanged BINDABLE bindableIsSavingRevisionOffer)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged BINDABLE bindableIsSaving)
    Q_PROPERTY(bool isManager READ isManager NOTIFY isManagerChanged BINDABLE bindableIsManager)
    Q_PROPERTY(bool canSharePrice READ canSharePrice NOTIFY canSharePriceChanged BINDABLE bindableCanSharePrice)

public:
    // Says what confirming does. Create is the mode when neither context holds its expected type,
    // and Revision wins when both do. The mode cannot change through the context setters once the
    // state is open.
    enum class Mode { Create, Edit, Revision };
    // Makes the values readable by name in QML, so the page can compare mode with a name instead
    // of a number.
    Q_ENUM(Mode)

    explicit PriceAdjustmentController(QObject *parent = nullptr);
    // Resets the configurator's adjustments only if the state was opened. An object destroyed
    // before componentComplete leaves them as they were.
    ~PriceAdjustmentController() override;

    // Nothing to do before QML assigns the properties: the constructor has already installed the
    // bindings.
    void classBegin() override {}
    // Opens the state: copies the configurator's values, picks the first payment type when none
    // is set, writes the field texts, then starts following the device locale.
    void componentComplete() override;

    // Gives back the value as it was set, even when the mode does not use it: with both contexts
    // set, this one stays readable while the mode is Revision.
    QVariant editOfferContext() const { return m_editOfferContext; }
    void setEditOfferContext(const QVariant &context);
    QVariant revisionOfferContext() const { return m_revisionOfferContext; }
    // Accepts any QVariant, but only one holding a RevisionOfferContext selects the revision mode.
    // Setting an invalid value before opening takes that choice back, and the mode falls to Edit
    // or Create.
    void setRevisionOfferContext(const QVariant &context);
    Mode mode() const { return m_mode.value(); }
    // A bindable handle lets C++ and QML bindings follow the property without connecting to its
    // signal. The same holds for the other bindable functions below.
    QBindable<Mode> bindableMode() { return &m_mode; }

    // Reading through value() inside a binding records the property as a dependency of that
    // binding. A getter that returned a cached copy instead would leave such bindings out of date.
    double discountPercent() const { return m_discountPercent.value(); }
    double discountAmountInclVat() const { return m_discountAmountInclVat.value(); }
    double additionalMarginPercent() const { return m_additionalMarginPercent.value(); }
    double additionalAmountInclVat() const { return m_additionalAmountInclVat.value(); }
    double manualPriceInclVat() const { return m_manualPriceInclVat.value(); }
    // Signed: a negative percent lowers the price and turns the badge into a discount badge, a
    // positive one raises it.
    double paymentTypeAdjustmentPercent() const { return m_paymentTypeAdjustmentPercent.value(); }
    // Separate from manualPriceInclVat: both go into the pricing state, and opening the page sets
    // this one to 0 while the other takes the configurator's value.
    double manualPriceEntry() const { return m_manualPriceEntry.value(); }
    // Holds the exclusion, while setShippingIncluded takes the inclusion, so a switch labelled as
    // included shows the negation of this. The assembly pair works the same way.
    bool isShippingExcluded() const { return m_isShippingExcluded.value(); }
    bool isAssemblyExcluded() const { return m_isAssemblyExcluded.value(); }
    // The label of the chosen type, which is also its key: the options list marks the entry whose
    // label equals it. It stays empty when the configurator has none and the settings offer none.
    QString paymentType() const { return m_paymentType.value(); }
    // Meant for reading and observing. A value written through one of these handles would bypass
    // the methods that change the working values, and a binding set on one would be removed by the
    // next plain assignment.
    QBindable<double> bindableDiscountPercent() { return &m_discountPercent; }
    QBindable<double> bindableDiscountAmountInclVat() { return &m_discountAmountInclVat; }
    QBindable<double> bindableAdditionalMarginPercent() { return &m_additionalMarginPercent; }
    QBindable<double> bindableAdditionalAmountInclVat() { return &m_additionalAmountInclVat; }
    QBindable<double> bindableManualPriceInclVat() { return &m_manualPriceInclVat; }
    QBindable<double> bindablePaymentTypeAdjustmentPercent() { return &m_paymentTypeAdjustmentPercent; }
    QBindable<double> bindableManualPriceEntry() { return &m_manualPriceEntry; }
    QBindable<bool> bindableIsShippingExcluded() { return &m_isShippingExcluded; }
    QBindable<bool> bindableIsAssemblyExcluded() { return &m_isAssemblyExcluded; }
    QBindable<QString> bindablePaymentType() { return &m_paymentType; }

    // The text as it stands in the field, not a number. An amount of 0 starts as an empty text, so
    // the field opens blank instead of showing a zero.
    QString discountAmountText() const { return m_discountAmountText.value(); }
    QString additionalAmountText() const { return m_additionalAmountText.value(); }
    QString manualPriceText() const { return m_manualPriceText.value(); }
    // The user typed: the field's rule runs (once the state is open).
    void setDiscountAmountText(const QString &text);
    // Opening the page writes the text properties directly and not through these setters, so
    // loading a stored amount is not taken for typing.
    void setAdditionalAmountText(const QString &text);
    void setManualPriceText(const QString &text);
    // The language the field texts are written in, "en" until the state opens. It is a copy of the
    // setting, so that after a locale change the old texts can still be read in the language they
    // were typed in before they are rewritten.
    QString numberLanguage() const { return m_numberLanguage.value(); }
    QBindable<QString> bindableDiscountAmountText() { return &m_discountAmountText; }
    QBindable<QString> bindableAdditionalAmountText() { return &m_additionalAmountText; }
    QBindable<QString> bindableManualPriceText() { return &m_manualPriceText; }
    QBindable<QString> bindableNumberLanguage() { return &m_numberLanguage; }

    double vatRate() const { return m_vatRate.value(); }
    // 0 when there is no configurator, as is the euro rate, so a caller must check before dividing
    // by either.
    double displayUsdRate() const { return m_displayUsdRate.value(); }
    double displayEurRate() const { return m_displayEurRate.value(); }
    // These and the other computed properties below get their values from bindings. Writing a
    // plain value through such a handle would remove the binding, and the property would stop
    // following its sources.
    QBindable<double> bindableVatRate() { return &m_vatRate; }
    QBindable<double> bindableDisplayUsdRate() { return &m_displayUsdRate; }
    QBindable<double> bindableDisplayEurRate() { return &m_displayEurRate; }

    // The upper limit can move with the price, so this may change without a step being taken. The
    // two minus flags depend on their own percent only.
    bool canDiscountPlus() const { return m_canDiscountPlus.value(); }
    bool canDiscountMinus() const { return m_canDiscountMinus.value(); }
    // The margin has a flag for stepping down only; there is none for stepping up.
    bool canMarginMinus() const { return m_canMarginMinus.value(); }
    QBindable<bool> bindableCanDiscountPlus() { return &m_canDiscountPlus; }
    QBindable<bool> bindableCanDiscountMinus() { return &m_canDiscountMinus; }
    QBindable<bool> bindableCanMarginMinus() { return &m_canMarginMinus; }

    // Tells whether the settings offer any type, not whether one is chosen: a type kept from the
    // configurator can be set while this is false.
    bool hasPaymentTypes() const { return m_hasPaymentTypes.value(); }
    QVariantList paymentTypeOptions() const { return m_paymentTypeOptions.value(); }
    // Empty when the adjustment gives no badge. It follows the interface language as well as the
    // number language, since the text has words and a number.
    QString paymentTypeBadgeText() const { return m_paymentTypeBadgeText.value(); }
    bool paymentTypeBadgeIsDiscount() const { return m_paymentTypeBadgeIsDiscount.value(); }
    QBindable<bool> bindableHasPaymentTypes() { return &m_hasPaymentTypes; }
    QBindable<QVariantList> bindablePaymentTypeOptions() { return &m_paymentTypeOptions; }
    QBindable<QString> bindablePaymentTypeBadgeText() { return &m_paymentTypeBadgeText; }
    QBindable<bool> bindablePaymentTypeBadgeIsDiscount() { return &m_paymentTypeBadgeIsDiscount; }

    // One flag for each kind of save, so the page can tell which is running; isSaving is true
    // while either is.
    bool isSavingEditedOffer() const { return m_isSavingEditedOffer.value(); }
    bool isSavingRevisionOffer() const { return m_isSavingRevisionOffer.value(); }
    bool isSaving() const { return m_isSaving.value(); }
    bool isManager() const { return m_isManager.value(); }
    // False without a configurator. Otherwise it follows the user and settings inside the
    // configurator's pricing input.
    bool canSharePrice() const { return m_canSharePrice.value(); }
    QBindable<bool> bindableIsSavingEditedOffer() { return &m_isSavingEditedOffer; }
    QBindable<bool> bindableIsSavingRevisionOffer() { return &m_isSavingRevisionOffer; }
    QBindable<bool> bindableIsSaving() { return &m_isSaving; }
    QBindable<bool> bindableIsManager() { return &m_isManager; }
    QBindable<bool> bindableCanSharePrice() { return &m_canSharePrice; }

    Q_INVOKABLE bool isDiscountPresetOffered(double preset) const;
    // The percents have no WRITE accessor, so QML changes them through the step, preset and reset
    // methods here and cannot assign them.
    Q_INVOKABLE void discountPlus();
    Q_INVOKABLE void discountMinus();
    Q_INVOKABLE void applyDiscountPreset(double preset);
    Q_INVOKABLE void resetDiscountPercent();
    Q_INVOKABLE void marginPlus();
    Q_INVOKABLE void marginMinus();
    Q_INVOKABLE void applyMarginPreset(double preset);
    Q_INVOKABLE void resetMarginPercent();
    // Takes the opposite sense of isShippingExcluded: included as true stands for an exclusion of
    // false.
    Q_INVOKABLE void setShippingIncluded(bool included);
    Q_INVOKABLE void setAssemblyIncluded(bool included);
    // Expects a label as listed in paymentTypeOptions, since types are told apart by label alone.
    Q_INVOKABLE void selectPaymentType(const QString &label);
    // Stores the application-wide display currency, then clears every adjustment.
    Q_INVOKABLE void selectDisplayCurrency(const QString &code);
    // Discount, addition and manual price are three separate fields with their own texts, hence
    // one clearing method for each.
    Q_INVOKABLE void clearDiscountAmount();
    Q_INVOKABLE void clearAdditionalAmount();
    Q_INVOKABLE void clearManualPrice();
    // The working values the share picture is drawn with (ConfiguratorSharePricingOverlay's keys).
    Q_INVOKABLE QVariantMap sharePricingOverlay() const;
    // Runs the mode's action; a press while a save runs is ignored. Failures reach the
    // application's error handler. In edit and revision modes a saved offer ends in closeRequested.
    Q_INVOKABLE void confirm(QQuickItem *page);
    // The page calls this when it leaves its navigator (StackView.onRemoved): a save that ends
    // afterwards no longer touches it.
    Q_INVOKABLE void markPageRemoved();

    // The confirmation as a task (tests and C++ callers); confirm() starts it detached.
    QCoro::Task<void> confirmAndWait(QQuickItem *page);
    // The locale change rule: field texts that read in the old number language are written again
    // in the new one, as typing would.
    void reformatForNumberLanguage(const QString &language);

Q_SIGNALS:
    // The two context signals are emitted by hand in their setters, because the contexts are plain
    // members. The other change signals are emitted by the bindable properties themselves, so a
    // further emit in a method would report a change twice.
    void editOfferContextChanged();
    void revisionOfferContextChanged();
    void modeChanged();
    // When the page opens, the signals of the working values wait for the end of the update group,
    // so a handler never sees a half-copied set of values.
    void discountPercentChanged();
    void discountAmountInclVatChanged();
    void additionalMarginPercentChanged();
    void additionalAmountInclVatChanged();
    void manualPriceInclVatChanged();
    void paymentTypeAdjustmentPercentChanged();
    void manualPriceEntryChanged();
    void isShippingExcludedChanged();
    void isAssemblyExcludedChanged();
    void paymentTypeChanged();
    // Also emitted when code writes the text, at opening or after a locale change, so a handler
    // must not take it as a sign of typing. Writing an equal text emits nothing.
    void discountAmountTextChanged();
    void additionalAmountTextChanged();
    void manualPriceTextChanged();
    void numberLanguageChanged();
    void vatRateChanged();
    void displayUsdRateChanged();
    void displayEurRateChanged();
    void canDiscountPlusChanged();
    void canDiscountMinusChanged();
    void canMarginMinusChanged();
    void hasPaymentTypesChanged();
    void paymentTypeOptionsChanged();
    void paymentTypeBadgeTextChanged();
    void paymentTypeBadgeIsDiscountChanged();
    void isSavingEditedOfferChanged();
    void isSavingRevisionOfferChanged();
    // Emitted only when the combined state changes: if one save started while the other was
    // running, this would stay silent.
    void isSavingChanged();
    void isManagerChanged();
    void canSharePriceChanged();

    // Edit and revision modes: the page closes with the saved offer (a QVariant of Offer).
    void closeRequested(QVariant offer);

private:
    // Names the typed amount to act on, so one function can write any of the three texts.
    enum class Field { DiscountAmount, AdditionalAmount, ManualPrice };

    // Called once, from the constructor. Each lambda captures this object or the settings
    // singleton, and the properties that own the bindings are members, so the bindings end with
    // the object.
    void bindComputedValues();
    // The contexts are plain QVariants that a binding cannot follow, so each setter has to call
    // this after storing its value.
    void updateMode();
    // Runs inside the binding of the figures. A new input to the price must be read here from a
    // bindable property, or the figures will not follow its changes.
    PriceAdjustmentPricingState currentPricingState() const;
    void setFieldText(Field field, const QString &text, bool runsRule);
    void onDiscountAmountChanged();
    void onAmountChanged();
    void onManualPriceChanged();
    void activate(int kind, double value);
    void clearManualPriceIfNotEmpty();
    bool hasActivePriceAdjustments() const;
    void resetPriceAdjustments();
    void applyToConfigurator();
    // Takes a QPointer because the page may have been destroyed while a save was waiting; a raw
    // pointer could not show that.
    bool isPageShown(const QPointer<QQuickItem> &page) const;

    // Static, so the coroutine has no hidden this pointer. The parameters are taken by value and
    // live in the coroutine's frame; references could dangle after the first suspension. Both
    // pointers may turn null at any co_await and have to be checked again after it.
    static QCoro::Task<void> saveEditedOfferAndPop(QPointer<PriceAdjustmentController> self, QPointer<QQuickItem> page);
    // The final price is passed as a number, so the save keeps the value it was started with even
    // if the working values change meanwhile.
    static QCoro::Task<void> saveRevisionOfferAndPop(QPointer<PriceAdjustmentController> self, QPointer<QQuickItem> page,
                                                     double finalPriceTl);
    // The code is copied for the same reason: the caller's string may be gone when the task
    // resumes.
    static QCoro::Task<void> changeDisplayCurrency(QPointer<PriceAdjustmentController> self, QString code);

    QVariant m_editOfferContext;
    QVariant m_revisionOfferContext;
    // Set at the end of componentComplete. Before that the contexts may be set; after it they are
    // frozen, and the destructor owes the configurator a reset.
    bool m_isOpen = false;
    // Needed beside the QPointer to the page: an item that has left its navigator may still exist
    // for a while, and its pointer is not null then.
    bool m_pageRemoved = false;
    // Empty until the state opens. Owning the notifier keeps the subscription alive, and resetting
    // the pointer ends it.
    std::unique_ptr<QPropertyNotifier> m_localeWatch;
    // Not owned. It turns null if the configurator is destroyed first, which is why the bindings
    // and methods test it before use.
    QPointer<TankConfiguratorController> m_configurator;

    // Starts as Create without a signal. Assigning an equal mode emits nothing, so a context of an
    // unknown type leaves modeChanged silent on a new object.
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(PriceAdjustmentController, Mode, m_mode, Mode::Create, &PriceAdjustmentController::modeChanged)

    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, double, m_discountPercent, &PriceAdjustmentController::discountPercentChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, double, m_discountAmountInclVat, &PriceAdjustmentController::discountAmountInclVatChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, double, m_additionalMarginPercent, &PriceAdjustmentController::additionalMarginPercentChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, double, m_additionalAmountInclVat, &PriceAdjustmentController::additionalAmountInclVatChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, double, m_manualPriceInclVat, &PriceAdjustmentController::manualPriceInclVatChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, double, m_paymentTypeAdjustmentPercent, &PriceAdjustmentController::paymentTypeAdjustmentPercentChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, double, m_manualPriceEntry, &PriceAdjustmentController::manualPriceEntryChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, bool, m_isShippingExcluded, &PriceAdjustmentController::isShippingExcludedChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, bool, m_isAssemblyExcluded, &PriceAdjustmentController::isAssemblyExcludedChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, QString, m_paymentType, &PriceAdjustmentController::paymentTypeChanged)

    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, QString, m_discountAmountText, &PriceAdjustmentController::discountAmountTextChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, QString, m_additionalAmountText, &PriceAdjustmentController::additionalAmountTextChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, QString, m_manualPriceText, &PriceAdjustmentController::manualPriceTextChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(PriceAdjustmentController, QString, m_numberLanguage, QStringLiteral("en"), &PriceAdjustmentController::numberLanguageChanged)

    // The configurator's bill, made once per change of the tank or the settings.
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, std::shared_ptr<const TankPricingBill>, m_bill)

    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, double, m_vatRate, &PriceAdjustmentController::vatRateChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, double, m_displayUsdRate, &PriceAdjustmentController::displayUsdRateChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, double, m_displayEurRate, &PriceAdjustmentController::displayEurRateChanged)

    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, bool, m_canDiscountPlus, &PriceAdjustmentController::canDiscountPlusChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, bool, m_canDiscountMinus, &PriceAdjustmentController::canDiscountMinusChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, bool, m_canMarginMinus, &PriceAdjustmentController::canMarginMinusChanged)

    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, bool, m_hasPaymentTypes, &PriceAdjustmentController::hasPaymentTypesChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, QVariantList, m_paymentTypeOptions, &PriceAdjustmentController::paymentTypeOptionsChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, QString, m_paymentTypeBadgeText, &PriceAdjustmentController::paymentTypeBadgeTextChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, bool, m_paymentTypeBadgeIsDiscount, &PriceAdjustmentController::paymentTypeBadgeIsDiscountChanged)

    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, bool, m_isSavingEditedOffer, &PriceAdjustmentController::isSavingEditedOfferChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, bool, m_isSavingRevisionOffer, &PriceAdjustmentController::isSavingRevisionOfferChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, bool, m_isSaving, &PriceAdjustmentController::isSavingChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, bool, m_isManager, &PriceAdjustmentController::isManagerChanged)
    Q_OBJECT_BINDABLE_PROPERTY(PriceAdjustmentController, bool, m_canSharePrice, &PriceAdjustmentController::canSharePriceChanged)
};

} // namespace quorvalin
