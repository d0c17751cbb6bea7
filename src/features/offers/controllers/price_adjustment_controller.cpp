/*
 * Sets up and opens the state behind a price page, and cleans up after it. The constructor
 * installs the bindings, the context setters choose the mode, and componentComplete copies the
 * configurator's adjustments into this object's own properties. From then on a change to a working
 * value, a typed text, the tank or a setting flows through currentPricingState into the figures.
 * The context setters must run before componentComplete, because an open state ignores them. The
 * destructor of an opened state queues a reset of the configurator's adjustments.
 */
#include "features/offers/controllers/price_adjustment_controller.h"

#include "core/stores/app_settings.h"
#include "core/utils/locale_number_helper.h"
#include "core/utils/user_edit_policy.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/services/tank_pricing.h"
#include "features/offers/models/edit_offer_context.h"
#include "features/offers/utils/price_adjustment_percent_steps.h"
#include "features/offers/utils/price_adjustment_pricing.h"
#include "features/offers/utils/price_adjustment_texts.h"
#include "features/order_revisions/models/revision_offer_context.h"
#include "features/settings/models/payment_type_config.h"

#include <QTimer>

namespace quorvalin {

namespace {

// The text a stored amount starts its field with: empty for 0.
QString initialFieldText(const QString &numberLanguage, double value)
{
    if (value == 0)
        return QString();
    return LocaleNumberHelper::format(numberLanguage, value, 2);
}

bool isRevisionContext(const QVariant &context)
{
    // The stored type must match exactly: a pointer to the context, or a map with the same fields,
    // does not count.
    return context.isValid() && context.metaType() == QMetaType::fromType<RevisionOfferContext>();
}

bool isEditContext(const QVariant &context)
{
    return context.isValid() && context.metaType() == QMetaType::fromType<EditOfferContext>();
}

} // namespace

// The bindings exist before QML sets anything, so until the state opens they compute from the
// default working values, not from the configurator's adjustments.
PriceAdjustmentController::PriceAdjustmentController(QObject *parent)
    : PriceAdjustmentFigureProperties(parent), m_configurator(&TankConfiguratorController::instance())
{
    bindComputedValues();
}

PriceAdjustmentController::~PriceAdjustmentController()
{
    // The watch's callback uses this object. As a member declared before the bindable properties
    // it would be destroyed after them, so it is dropped first.
    m_localeWatch.reset();
    // A state that never opened took nothing from the configurator and leaves its adjustments
    // alone.
    if (!m_isOpen || !m_configurator)
        return;
    // After the frame that removed the page: the screens beneath are not changed while it is
    // built. Also when nothing was confirmed, so that no adjustment outlives the page.
    const QPointer<TankConfiguratorController> configurator = m_configurator;
    // The lambda holds the configurator and not this object, which is gone when the timer fires.
    // The configurator is also the timer's context, so the call is dropped if it is destroyed
    // first.
    QTimer::singleShot(0, configurator.data(), [configurator] {
        if (configurator)
            configurator->resetPriceAdjustments();
    });
}

void PriceAdjustmentController::bindComputedValues()
{
    AppSettings &settings = AppSettings::instance();

    // Kept apart from the figures so that typing an amount does not make the bill again. Without a
    // configurator the result is an empty bill, not a null pointer.
    m_bill.setBinding([this] {
        if (!m_configurator)
            return std::make_shared<const TankPricingBill>();
        return std::make_shared<const TankPricingBill>(TankPricing::billFor(m_configurator->pricingInput()));
    });
    m_figures.setBinding([this, &settings] {
        // The card texts are in the interface language: reading it makes them follow it.
        (void)settings.bindableLocale().value();
        // currentPricingState reads the properties inside this binding, and that makes each of
        // them a dependency of the figures.
        return PriceAdjustmentPricing::figures(currentPricingState());
    });

    m_vatRate.setBinding([&settings] { return settings.bindableKdvRate().value(); });
    m_displayUsdRate.setBinding([this] { return m_configurator ? m_configurator->bindableDisplayUsdRate().value() : 0.0; });
    m_displayEurRate.setBinding([this] { return m_configurator ? m_configurator->bindableDisplayEurRate().value() : 0.0; });

    m_canDiscountPlus.setBinding([this] {
        // Depends on the limit as well as the percent, so the button state also follows a change
        // of maxPercent().
        return PriceAdjustmentPercentSteps::canDiscountPlus(m_discountPercent.value(), maxPercent());
    });
    m_canDiscountMinus.setBinding(
        [this] { return PriceAdjustmentPercentSteps::canDiscountMinus(m_discountPercent.value()); });
    m_canMarginMinus.setBinding(
        [this] { return PriceAdjustmentPercentSteps::canMarginMinus(m_additionalMarginPercent.value()); });

    m_hasPaymentTypes.setBinding([&settings] { return !settings.bindablePaymentTypes().value().empty(); });
    // The whole list is built again when the types, the number language or the selection change.
    // An entry is matched to the selection by its label.
    m_paymentTypeOptions.setBinding([this, &settings] {
        const std::vector<PaymentTypeConfig> types = settings.bindablePaymentTypes().value();
        const QString language = m_numberLanguage.value();
        const QString selected = m_paymentType.value();
        QVariantList options;
        for (const PaymentTypeConfig &type : types) {
            options.append(QVariantMap{{QStringLiteral("label"), type.label()},
                                       {QStringLiteral("text"), PriceAdjustmentTexts::paymentTypeOptionText(type, language)},
                                       {QStringLiteral("adjustmentPercent"), type.adjustmentPercent()},
                                       {QStringLiteral("selected"), type.label() == selected}});
        }
        return options;
    });
    m_paymentTypeBadgeText.setBinding([this, &settings] {
        (void)settings.bindableLocale().value();
        return PriceAdjustmentTexts::paymentTypeBadgeText(m_numberLanguage.value(), m_paymentTypeAdjustmentPercent.value())
            .value_or(QString());
    });
    // An adjustment of -3 counts as a discount; 0 and 2 do not.
    m_paymentTypeBadgeIsDiscount.setBinding([this] { return m_paymentTypeAdjustmentPercent.value() < 0; });

    m_isSaving.setBinding([this] { return m_isSavingEditedOffer.value() || m_isSavingRevisionOffer.value(); });
    m_isManager.setBinding([&settings] { return settings.bindableIsManager().value(); });
    m_canSharePrice.setBinding([this] {
        if (!m_configurator)
            return false;
        // The user and the root user's address both come from the pricing input, so the permission
        // is worked out from the same data as the price.
        const TankPricingInput input = m_configurator->pricingInput();
        return UserEditPolicy::canShareConfiguratorPrice(input.user, input.settings.rootUserEmail);
    });
}

PriceAdjustmentPricingState PriceAdjustmentController::currentPricingState() const
{
    PriceAdjustmentPricingState state;
    if (m_configurator)
        state.pricing = m_configurator->pricingInput();
    // Must follow the copy of the configurator's input, which brings its own adjustments: the
    // page's unconfirmed values replace them here. In the other order the figures would ignore
    // what the page changed.
    state.pricing.adjustments = TankPriceAdjustments({.discountPercent = m_discountPercent.value(),
                                                      .discountAmountInclVat = m_discountAmountInclVat.value(),
                                                      .additionalMarginPercent = m_additionalMarginPercent.value(),
                                                      .additionalAmountInclVat = m_additionalAmountInclVat.value(),
                                                      .manualPriceInclVat = m_manualPriceInclVat.value(),
                                                      .paymentTypeAdjustmentPercent = m_paymentTypeAdjustmentPercent.value(),
                                                      .isShippingExcluded = m_isShippingExcluded.value(),
                                                      .isAssemblyExcluded = m_isAssemblyExcluded.value()});
    state.bill = m_bill.value();
    state.manualPriceEntry = m_manualPriceEntry.value();
    state.discountAmountText = m_discountAmountText.value();
    state.additionalAmountText = m_additionalAmountText.value();
    state.manualPriceText = m_manualPriceText.value();
    state.numberLanguage = m_numberLanguage.value();
    return state;
}

void PriceAdjustmentController::setEditOfferContext(const QVariant &context)
{
    // The context is fixed once the page is open; a later call changes nothing and emits nothing.
    if (m_isOpen)
        return;
    m_editOfferContext = context;
    Q_EMIT editOfferContextChanged();
    // Runs after the signal, so a handler of editOfferContextChanged still reads the previous
    // mode; modeChanged follows if the mode differs.
    updateMode();
}

void PriceAdjustmentController::setRevisionOfferContext(const QVariant &context)
{
    if (m_isOpen)
        return;
    m_revisionOfferContext = context;
    Q_EMIT revisionOfferContextChanged();
    updateMode();
}

void PriceAdjustmentController::updateMode()
{
    // A revision context wins over an edit context, whichever was set first. A value of another
    // type, or an invalid one, counts as no context.
    if (isRevisionContext(m_revisionOfferContext))
        m_mode = Mode::Revision;
    else if (isEditContext(m_editOfferContext))
        m_mode = Mode::Edit;
    else
        m_mode = Mode::Create;
}

void PriceAdjustmentController::componentComplete()
{
    // A second call would overwrite what the user has changed, so an open state returns at once.
    // Without a configurator the state stays closed.
    if (m_isOpen || !m_configurator)
        return;
    const TankConfiguratorController &configurator = *m_configurator;
    AppSettings &settings = AppSettings::instance();
    {
        // One change for the bindings over them.
        Qt::beginPropertyUpdateGroup();
        m_discountPercent = configurator.discountPercent();
        m_discountAmountInclVat = configurator.discountAmountInclVat();
        m_additionalMarginPercent = configurator.additionalMarginPercent();
        m_additionalAmountInclVat = configurator.additionalAmountInclVat();
        m_manualPriceInclVat = configurator.manualPriceInclVat();
        m_isShippingExcluded = configurator.isShippingExcluded();
        m_isAssemblyExcluded = configurator.isAssemblyExcluded();
        QString paymentType = configurator.paymentType();
        double paymentTypeAdjustmentPercent = configurator.paymentTypeAdjustmentPercent();
        // The page offers the first payment type; the configurator gets it only on confirmation.
        const std::vector<PaymentTypeConfig> types = settings.paymentTypes();
        // Only an empty label is replaced. A type already chosen keeps the percent stored in the
        // configurator, even if the settings now hold another one for that label.
        if (paymentType.isEmpty() && !types.empty()) {
            paymentType = types.front().label();
            paymentTypeAdjustmentPercent = types.front().adjustmentPercent();
        }
        m_paymentType = paymentType;
        m_paymentTypeAdjustmentPercent = paymentTypeAdjustmentPercent;

        const QString language = settings.numberLangCode();
        // The language is stored together with the texts formatted in it, because the pricing
        // state passes both on and the texts can be read only in the language they were written
        // in.
        m_numberLanguage = language;
        m_discountAmountText = initialFieldText(language, configurator.discountAmountInclVat());
        m_additionalAmountText = initialFieldText(language, configurator.additionalAmountInclVat());
        m_manualPriceText = initialFieldText(language, configurator.manualPriceInclVat());
        // The entry starts at 0 even when the configurator brings a manual price, which is held in
        // m_manualPriceInclVat.
        m_manualPriceEntry = 0;
        // Closes the group begun above; the bindings and change signals held back until now run
        // here, with all values in place. An early return between the two calls would leave
        // updates held back.
        Qt::endPropertyUpdateGroup();
    }
    // Only now do typed texts run their rules: opening the page activates nothing.
    m_isOpen = true;
    // A notifier reports later changes only, so the texts just written are not formatted a second
    // time here.
    m_localeWatch = std::make_unique<QPropertyNotifier>(settings.bindableNumberLangCode().addNotifier(
        [this, &settings] { reformatForNumberLanguage(settings.numberLangCode()); }));
}

} // namespace quorvalin
