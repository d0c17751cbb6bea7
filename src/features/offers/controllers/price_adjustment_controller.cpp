#include "features/offers/controllers/price_adjustment_controller.h"

#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "core/utils/ui_yield.h"
#include "core/utils/user_edit_policy.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/services/tank_pricing.h"
#include "features/calculator/share_preview/configurator_share_pricing_overlay.h"
#include "features/offers/controllers/edit_offer_controller.h"
#include "features/offers/models/edit_offer_context.h"
#include "features/offers/services/price_adjustment_confirm_actions.h"
#include "features/offers/utils/price_adjustment_exclusivity.h"
#include "features/offers/utils/price_adjustment_percent_steps.h"
#include "features/offers/utils/price_adjustment_pricing.h"
#include "features/offers/utils/price_adjustment_texts.h"
#include "features/offers/utils/revision_offer_conflict_exception.h"
#include "features/order_revisions/models/revision_offer_context.h"
#include "features/settings/models/payment_type_config.h"
#include "platform/errors/attempt.h"

#include <QTimer>

#include <exception>
#include <optional>

namespace quorvalin {

namespace {

using Exclusivity = PriceAdjustmentExclusivity::Kind;

// The text a stored amount starts its field with: empty for 0.
QString initialFieldText(const QString &numberLanguage, double value)
{
    if (value == 0)
        return QString();
    return LocaleNumberHelper::format(numberLanguage, value, 2);
}

double parsedOrZero(const QString &text, const QString &numberLanguage)
{
    return LocaleNumberHelper::tryParse(text, numberLanguage).value_or(0);
}

bool isRevisionContext(const QVariant &context)
{
    return context.isValid() && context.metaType() == QMetaType::fromType<RevisionOfferContext>();
}

bool isEditContext(const QVariant &context)
{
    return context.isValid() && context.metaType() == QMetaType::fromType<EditOfferContext>();
}

} // namespace

PriceAdjustmentController::PriceAdjustmentController(QObject *parent)
    : QObject(parent), m_configurator(&TankConfiguratorController::instance())
{
    bindComputedValues();
}

PriceAdjustmentController::~PriceAdjustmentController()
{
    m_localeWatch.reset();
    if (!m_isOpen || !m_configurator)
        return;
    // After the frame that removed the page: the screens beneath are not changed while it is
    // built. Also when nothing was confirmed, so that no adjustment outlives the page.
    const QPointer<TankConfiguratorController> configurator = m_configurator;
    QTimer::singleShot(0, configurator.data(), [configurator] {
        if (configurator)
            configurator->resetPriceAdjustments();
    });
}

void PriceAdjustmentController::bindComputedValues()
{
    AppSettings &settings = AppSettings::instance();

    m_bill.setBinding([this] {
        if (!m_configurator)
            return std::make_shared<const TankPricingBill>();
        return std::make_shared<const TankPricingBill>(TankPricing::billFor(m_configurator->pricingInput()));
    });
    m_figures.setBinding([this, &settings] {
        // The card texts are in the interface language: reading it makes them follow it.
        (void)settings.bindableLocale().value();
        return PriceAdjustmentPricing::figures(currentPricingState());
    });

    m_previewExclVat.setBinding([this] { return m_figures.value().preview.exclVat; });
    m_previewInclVat.setBinding([this] { return m_figures.value().preview.inclVat; });
    m_previewFinalPriceTl.setBinding([this] { return m_figures.value().preview.finalPriceTl; });
    m_currency.setBinding([this] { return m_figures.value().view.currency; });
    m_currencySymbol.setBinding([this] { return m_figures.value().view.currencySymbol; });
    m_priceExclVat.setBinding([this] { return m_figures.value().view.priceExclVat; });
    m_priceInclVat.setBinding([this] { return m_figures.value().view.priceInclVat; });
    m_isBelowCost.setBinding([this] { return m_figures.value().view.isBelowCost; });
    m_vatRate.setBinding([&settings] { return settings.bindableKdvRate().value(); });
    m_displayUsdRate.setBinding([this] { return m_configurator ? m_configurator->bindableDisplayUsdRate().value() : 0.0; });
    m_displayEurRate.setBinding([this] { return m_configurator ? m_configurator->bindableDisplayEurRate().value() : 0.0; });

    m_maxPercent.setBinding([this] { return m_figures.value().discount.maxPercent; });
    m_maxAmountInclVat.setBinding([this] { return m_figures.value().discount.maxAmountInclVat; });
    m_discountExceedsMax.setBinding([this] { return m_figures.value().discount.exceedsMax; });
    m_discountHasError.setBinding([this] { return m_figures.value().discount.hasError; });
    m_discountErrorText.setBinding([this] { return m_figures.value().discountErrorText; });

    m_minAllowedInclVat.setBinding([this] { return m_figures.value().manual.minAllowedInclVat; });
    m_maxDiscountFraction.setBinding([this] { return m_figures.value().manual.maxDiscountFraction; });
    m_manualIsBelowMin.setBinding([this] { return m_figures.value().manual.isBelowMin; });
    m_manualHasError.setBinding([this] { return m_figures.value().manual.hasError; });
    m_manualComparisonText.setBinding([this] { return m_figures.value().manual.comparisonText.value_or(QString()); });
    m_manualIsActive.setBinding([this] { return m_figures.value().manual.isActive; });
    m_manualMinLabel.setBinding([this] { return m_figures.value().manualMinLabel; });
    m_manualErrorText.setBinding([this] { return m_figures.value().manualErrorText; });

    m_isDiscountAmountValid.setBinding([this] { return m_figures.value().isDiscountAmountValid; });
    m_isAmountValid.setBinding([this] { return m_figures.value().isAmountValid; });
    m_isManualPriceValid.setBinding([this] { return m_figures.value().isManualPriceValid; });
    m_isAllValid.setBinding([this] { return m_figures.value().isAllValid(); });

    m_canDiscountPlus.setBinding([this] {
        return PriceAdjustmentPercentSteps::canDiscountPlus(m_discountPercent.value(), m_maxPercent.value());
    });
    m_canDiscountMinus.setBinding(
        [this] { return PriceAdjustmentPercentSteps::canDiscountMinus(m_discountPercent.value()); });
    m_canMarginMinus.setBinding(
        [this] { return PriceAdjustmentPercentSteps::canMarginMinus(m_additionalMarginPercent.value()); });

    m_hasPaymentTypes.setBinding([&settings] { return !settings.bindablePaymentTypes().value().empty(); });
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
    m_paymentTypeBadgeIsDiscount.setBinding([this] { return m_paymentTypeAdjustmentPercent.value() < 0; });

    m_isSaving.setBinding([this] { return m_isSavingEditedOffer.value() || m_isSavingRevisionOffer.value(); });
    m_isManager.setBinding([&settings] { return settings.bindableIsManager().value(); });
    m_canSharePrice.setBinding([this] {
        if (!m_configurator)
            return false;
        const TankPricingInput input = m_configurator->pricingInput();
        return UserEditPolicy::canShareConfiguratorPrice(input.user, input.settings.rootUserEmail);
    });
}

PriceAdjustmentPricingState PriceAdjustmentController::currentPricingState() const
{
    PriceAdjustmentPricingState state;
    if (m_configurator)
        state.pricing = m_configurator->pricingInput();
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
    if (m_isOpen)
        return;
    m_editOfferContext = context;
    Q_EMIT editOfferContextChanged();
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
    if (isRevisionContext(m_revisionOfferContext))
        m_mode = Mode::Revision;
    else if (isEditContext(m_editOfferContext))
        m_mode = Mode::Edit;
    else
        m_mode = Mode::Create;
}

void PriceAdjustmentController::componentComplete()
{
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
        if (paymentType.isEmpty() && !types.empty()) {
            paymentType = types.front().label();
            paymentTypeAdjustmentPercent = types.front().adjustmentPercent();
        }
        m_paymentType = paymentType;
        m_paymentTypeAdjustmentPercent = paymentTypeAdjustmentPercent;

        const QString language = settings.numberLangCode();
        m_numberLanguage = language;
        m_discountAmountText = initialFieldText(language, configurator.discountAmountInclVat());
        m_additionalAmountText = initialFieldText(language, configurator.additionalAmountInclVat());
        m_manualPriceText = initialFieldText(language, configurator.manualPriceInclVat());
        m_manualPriceEntry = 0;
        Qt::endPropertyUpdateGroup();
    }
    // Only now do typed texts run their rules: opening the page activates nothing.
    m_isOpen = true;
    m_localeWatch = std::make_unique<QPropertyNotifier>(settings.bindableNumberLangCode().addNotifier(
        [this, &settings] { reformatForNumberLanguage(settings.numberLangCode()); }));
}

void PriceAdjustmentController::setDiscountAmountText(const QString &text)
{
    setFieldText(Field::DiscountAmount, text, true);
}

void PriceAdjustmentController::setAdditionalAmountText(const QString &text)
{
    setFieldText(Field::AdditionalAmount, text, true);
}

void PriceAdjustmentController::setManualPriceText(const QString &text)
{
    setFieldText(Field::ManualPrice, text, true);
}

void PriceAdjustmentController::setFieldText(Field field, const QString &text, bool runsRule)
{
    switch (field) {
    case Field::DiscountAmount:
        if (m_discountAmountText.value() == text)
            return;
        m_discountAmountText = text;
        if (runsRule && m_isOpen)
            onDiscountAmountChanged();
        return;
    case Field::AdditionalAmount:
        if (m_additionalAmountText.value() == text)
            return;
        m_additionalAmountText = text;
        if (runsRule && m_isOpen)
            onAmountChanged();
        return;
    case Field::ManualPrice:
        if (m_manualPriceText.value() == text)
            return;
        m_manualPriceText = text;
        if (runsRule && m_isOpen)
            onManualPriceChanged();
        return;
    }
}

void PriceAdjustmentController::onDiscountAmountChanged()
{
    const double typed = parsedOrZero(m_discountAmountText.value(), m_numberLanguage.value());
    const double cap = PriceAdjustmentPricing::discountAmountCap(currentPricingState());
    // A negative amount stays: the field is then invalid.
    const double value = typed == 0 ? 0 : (typed > cap ? cap : typed);
    m_discountAmountInclVat = value;
    activate(static_cast<int>(Exclusivity::DiscountAmount), value);
}

void PriceAdjustmentController::onAmountChanged()
{
    const double typed = parsedOrZero(m_additionalAmountText.value(), m_numberLanguage.value());
    m_additionalAmountInclVat = typed;
    activate(static_cast<int>(Exclusivity::AdditionalAmount), typed);
}

void PriceAdjustmentController::onManualPriceChanged()
{
    const double typed = parsedOrZero(m_manualPriceText.value(), m_numberLanguage.value());
    m_manualPriceEntry = typed;
    if (typed > 0)
        activate(static_cast<int>(Exclusivity::ManualPrice), typed);
    const double lowerBound = PriceAdjustmentPricing::manualPriceLowerBound(currentPricingState());
    m_manualPriceInclVat = typed == 0 ? 0 : (typed < lowerBound ? lowerBound : typed);
}

void PriceAdjustmentController::activate(int kind, double value)
{
    const PriceAdjustmentExclusivity::Clears clears =
        PriceAdjustmentExclusivity::clearsOnActivation(static_cast<Exclusivity>(kind), value);
    if (clears.manualPrice)
        clearManualPriceIfNotEmpty();
    if (clears.discountPercent)
        m_discountPercent = 0;
    if (clears.discountAmount)
        clearDiscountAmount();
    if (clears.additionalMargin)
        m_additionalMarginPercent = 0;
    if (clears.additionalAmount)
        clearAdditionalAmount();
}

void PriceAdjustmentController::clearDiscountAmount()
{
    m_discountAmountInclVat = 0;
    // Emptied by the page: the field's rule does not run for it.
    setFieldText(Field::DiscountAmount, QString(), false);
}

void PriceAdjustmentController::clearAdditionalAmount()
{
    m_additionalAmountInclVat = 0;
    setFieldText(Field::AdditionalAmount, QString(), false);
}

void PriceAdjustmentController::clearManualPrice()
{
    m_manualPriceInclVat = 0;
    m_manualPriceEntry = 0;
    setFieldText(Field::ManualPrice, QString(), false);
}

void PriceAdjustmentController::clearManualPriceIfNotEmpty()
{
    if (!m_manualPriceText.value().isEmpty())
        clearManualPrice();
}

bool PriceAdjustmentController::hasActivePriceAdjustments() const
{
    return m_discountPercent.value() > 0 || m_discountAmountInclVat.value() > 0
        || !m_discountAmountText.value().isEmpty() || m_additionalMarginPercent.value() > 0
        || m_additionalAmountInclVat.value() > 0 || !m_additionalAmountText.value().isEmpty()
        || m_manualPriceInclVat.value() > 0 || m_manualPriceEntry.value() > 0 || !m_manualPriceText.value().isEmpty();
}

void PriceAdjustmentController::resetPriceAdjustments()
{
    if (!hasActivePriceAdjustments())
        return;
    m_discountPercent = 0;
    clearDiscountAmount();
    m_additionalMarginPercent = 0;
    clearAdditionalAmount();
    clearManualPrice();
}

bool PriceAdjustmentController::isDiscountPresetOffered(double preset) const
{
    return PriceAdjustmentPercentSteps::isDiscountPresetOffered(m_discountPercent.value(), preset, m_maxPercent.value());
}

void PriceAdjustmentController::discountPlus()
{
    if (!canDiscountPlus())
        return;
    const double value = PriceAdjustmentPercentSteps::discountPlus(m_discountPercent.value(), m_maxPercent.value());
    m_discountPercent = value;
    activate(static_cast<int>(Exclusivity::DiscountPercent), value);
}

void PriceAdjustmentController::discountMinus()
{
    if (!canDiscountMinus())
        return;
    m_discountPercent = PriceAdjustmentPercentSteps::discountMinus(m_discountPercent.value());
}

void PriceAdjustmentController::applyDiscountPreset(double preset)
{
    if (!isDiscountPresetOffered(preset))
        return;
    const double value = m_discountPercent.value() + preset;
    m_discountPercent = value;
    activate(static_cast<int>(Exclusivity::DiscountPercent), value);
}

void PriceAdjustmentController::resetDiscountPercent() { m_discountPercent = 0; }

void PriceAdjustmentController::marginPlus()
{
    const double value = PriceAdjustmentPercentSteps::marginPlus(m_additionalMarginPercent.value());
    m_additionalMarginPercent = value;
    activate(static_cast<int>(Exclusivity::AdditionalMargin), value);
}

void PriceAdjustmentController::marginMinus()
{
    if (!canMarginMinus())
        return;
    m_additionalMarginPercent = PriceAdjustmentPercentSteps::marginMinus(m_additionalMarginPercent.value());
}

void PriceAdjustmentController::applyMarginPreset(double preset)
{
    const double value = m_additionalMarginPercent.value() + preset;
    m_additionalMarginPercent = value;
    activate(static_cast<int>(Exclusivity::AdditionalMargin), value);
}

void PriceAdjustmentController::resetMarginPercent() { m_additionalMarginPercent = 0; }

void PriceAdjustmentController::setShippingIncluded(bool included)
{
    m_isShippingExcluded = !included;
    clearManualPriceIfNotEmpty();
}

void PriceAdjustmentController::setAssemblyIncluded(bool included)
{
    m_isAssemblyExcluded = !included;
    clearManualPriceIfNotEmpty();
}

void PriceAdjustmentController::selectPaymentType(const QString &label)
{
    const double percent = PaymentTypeConfig::adjustmentForLabel(AppSettings::instance().paymentTypes(), label);
    if (label == m_paymentType.value() && percent == m_paymentTypeAdjustmentPercent.value())
        return;
    m_paymentType = label;
    m_paymentTypeAdjustmentPercent = percent;
    resetPriceAdjustments();
}

void PriceAdjustmentController::selectDisplayCurrency(const QString &code)
{
    if (!m_configurator || code == m_configurator->displayCurrency())
        return;
    DetachedTask::start(changeDisplayCurrency(QPointer<PriceAdjustmentController>(this), code));
}

QCoro::Task<void> PriceAdjustmentController::changeDisplayCurrency(QPointer<PriceAdjustmentController> self, QString code)
{
    auto storing = AppSettings::instance().setDisplayCurrency(code);
    co_await storing;
    // Amounts typed in the old currency never carry over into the new one.
    if (self)
        self->resetPriceAdjustments();
}

void PriceAdjustmentController::reformatForNumberLanguage(const QString &language)
{
    const QString previous = m_numberLanguage.value();
    if (language == previous)
        return;
    m_numberLanguage = language;
    for (const Field field : {Field::DiscountAmount, Field::AdditionalAmount, Field::ManualPrice}) {
        const QString text = field == Field::DiscountAmount     ? m_discountAmountText.value()
                           : field == Field::AdditionalAmount ? m_additionalAmountText.value()
                                                              : m_manualPriceText.value();
        const std::optional<double> value = LocaleNumberHelper::tryParse(text, previous);
        // A text that does not read stays as typed.
        if (!value)
            continue;
        setFieldText(field, LocaleNumberHelper::format(language, *value, 2), true);
    }
}

QVariantMap PriceAdjustmentController::sharePricingOverlay() const
{
    const ConfiguratorSharePricingOverlay overlay{.discountPercent = m_discountPercent.value(),
                                                  .discountAmountInclVat = m_discountAmountInclVat.value(),
                                                  .additionalMarginPercent = m_additionalMarginPercent.value(),
                                                  .additionalAmountInclVat = m_additionalAmountInclVat.value(),
                                                  .manualPriceInclVat = m_manualPriceInclVat.value(),
                                                  .isShippingExcluded = m_isShippingExcluded.value(),
                                                  .isAssemblyExcluded = m_isAssemblyExcluded.value(),
                                                  .paymentTypeAdjustmentPercent = m_paymentTypeAdjustmentPercent.value()};
    return overlay.toVariantMap();
}

void PriceAdjustmentController::applyToConfigurator()
{
    if (!m_configurator)
        return;
    TankConfiguratorController &configurator = *m_configurator;
    // The limited manual price goes in, never the typed entry.
    configurator.setDiscountPercent(m_discountPercent.value());
    configurator.setDiscountAmountInclVat(m_discountAmountInclVat.value());
    configurator.setAdditionalMarginPercent(m_additionalMarginPercent.value());
    configurator.setAdditionalAmountInclVat(m_additionalAmountInclVat.value());
    configurator.setManualPriceInclVat(m_manualPriceInclVat.value());
    configurator.setIsShippingExcluded(m_isShippingExcluded.value());
    configurator.setIsAssemblyExcluded(m_isAssemblyExcluded.value());
    configurator.setPaymentType(m_paymentType.value());
    configurator.setPaymentTypeAdjustmentPercent(m_paymentTypeAdjustmentPercent.value());
}

void PriceAdjustmentController::markPageRemoved() { m_pageRemoved = true; }

bool PriceAdjustmentController::isPageShown(const QPointer<QQuickItem> &page) const
{
    return page && !m_pageRemoved;
}

void PriceAdjustmentController::confirm(QQuickItem *page) { DetachedTask::start(confirmAndWait(page)); }

QCoro::Task<void> PriceAdjustmentController::confirmAndWait(QQuickItem *page)
{
    // The confirm button is disabled then; a call that still arrives writes nothing.
    if (isSaving() || !isAllValid())
        co_return;
    const QPointer<PriceAdjustmentController> self(this);
    const QPointer<QQuickItem> shownPage(page);
    switch (mode()) {
    case Mode::Create: {
        applyToConfigurator();
        const double finalPriceTl = PriceAdjustmentPricing::calculatePreview(currentPricingState()).finalPriceTl;
        const PriceAdjustmentConfirmActions actions = PriceAdjustmentConfirmActions::current();
        auto showing = actions.openCreateOfferPage(page, finalPriceTl);
        co_await showing;
        co_return;
    }
    case Mode::Edit: {
        applyToConfigurator();
        auto saving = saveEditedOfferAndPop(self, shownPage);
        co_await saving;
        co_return;
    }
    case Mode::Revision: {
        const double finalPriceTl = m_figures.value().preview.finalPriceTl;
        applyToConfigurator();
        auto saving = saveRevisionOfferAndPop(self, shownPage, finalPriceTl);
        co_await saving;
        co_return;
    }
    }
}

QCoro::Task<void> PriceAdjustmentController::saveEditedOfferAndPop(QPointer<PriceAdjustmentController> self,
                                                                   QPointer<QQuickItem> page)
{
    if (!self || self->isSavingEditedOffer())
        co_return;
    self->m_isSavingEditedOffer = true;
    auto yielding = yieldToUi();
    co_await yielding;
    if (!self || !self->isPageShown(page))
        co_return;

    const PriceAdjustmentPreview preview = PriceAdjustmentPricing::calculatePreview(self->currentPricingState());
    const EditOfferContext context = self->m_editOfferContext.value<EditOfferContext>();
    // A copy: the actions are read again after the waits below.
    const PriceAdjustmentConfirmActions actions = PriceAdjustmentConfirmActions::current();

    std::optional<DiscountRequest> request;
    std::exception_ptr failure;
    if (context.discountRequestId) {
        auto reading = attempt(actions.readDiscountRequest(*context.discountRequestId));
        Attempt<std::optional<DiscountRequest>> read = co_await reading;
        if (read.failure)
            failure = read.failure;
        else
            request = *read.value;
    }
    std::optional<Offer> saved;
    if (!failure) {
        try {
            Offer updated =
                EditOfferController::buildUpdatedOffer(context.offer, context.discountReason, preview.exclVat, preview.inclVat);
            auto saving = attempt(actions.saveEditedOffer(std::move(updated), request));
            Attempt<Offer> outcome = co_await saving;
            if (outcome.failure)
                failure = outcome.failure;
            else
                saved = *outcome.value;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        // The page stays open with its values; the user may confirm again.
        if (self)
            self->m_isSavingEditedOffer = false;
        std::rethrow_exception(failure);
    }
    if (self && self->isPageShown(page))
        Q_EMIT self->closeRequested(QVariant::fromValue(*saved));
    if (self)
        self->m_isSavingEditedOffer = false;
}

QCoro::Task<void> PriceAdjustmentController::saveRevisionOfferAndPop(QPointer<PriceAdjustmentController> self,
                                                                     QPointer<QQuickItem> page, double finalPriceTl)
{
    if (!self || self->isSavingRevisionOffer())
        co_return;
    self->m_isSavingRevisionOffer = true;
    auto yielding = yieldToUi();
    co_await yielding;
    if (!self || !self->isPageShown(page))
        co_return;

    const RevisionOfferContext context = self->m_revisionOfferContext.value<RevisionOfferContext>();
    // A copy: the actions are read again after the waits below.
    const PriceAdjustmentConfirmActions actions = PriceAdjustmentConfirmActions::current();
    auto saving = attempt(actions.saveRevisionOffer(finalPriceTl, context));
    Attempt<Offer> saved = co_await saving;
    std::exception_ptr failure = saved.failure;
    if (!failure) {
        auto attaching = attempt(actions.attachRevisionOffer(context.revision, *saved.value, context));
        const Attempt<void> attached = co_await attaching;
        failure = attached.failure;
    }
    if (failure) {
        bool isConflict = false;
        try {
            std::rethrow_exception(failure);
        } catch (const RevisionOfferConflictException &) {
            isConflict = true;
        } catch (...) {
            // Any other failure goes on unchanged, below.
        }
        if (self) {
            if (isConflict && self->isPageShown(page))
                actions.showAlert(page, translate(QStringLiteral("order_revision_offer_conflict")));
            self->m_isSavingRevisionOffer = false;
        }
        if (isConflict)
            co_return;
        std::rethrow_exception(failure);
    }
    if (self && self->isPageShown(page))
        Q_EMIT self->closeRequested(QVariant::fromValue(*saved.value));
    if (self)
        self->m_isSavingRevisionOffer = false;
}

} // namespace quorvalin
