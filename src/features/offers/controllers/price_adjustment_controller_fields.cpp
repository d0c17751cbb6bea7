// PriceAdjustmentController: the typed amounts and their rules, the percent steps and presets,
// the inclusions, the payment type and display currency, and what clears what.
#include "features/offers/controllers/price_adjustment_controller.h"

#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "core/utils/locale_number_helper.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/share_preview/configurator_share_pricing_overlay.h"
#include "features/offers/utils/price_adjustment_exclusivity.h"
#include "features/offers/utils/price_adjustment_percent_steps.h"
#include "features/offers/utils/price_adjustment_pricing.h"
#include "features/settings/models/payment_type_config.h"

#include <optional>

namespace quorvalin {

namespace {

using Exclusivity = PriceAdjustmentExclusivity::Kind;

// A text that cannot be read counts as 0, so the rules below cannot tell it from a typed zero.
// Both mean that no amount is set.
double parsedOrZero(const QString &text, const QString &numberLanguage)
{
    return LocaleNumberHelper::tryParse(text, numberLanguage).value_or(0);
}

} // namespace

// The three text setters pass true, so a typed change also runs the field's rule; the clearing
// methods pass false.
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

// Single way in for the three texts. The text is stored first because the rule parses the stored
// property, not the argument. An unchanged text returns early and does not run its rule again.
void PriceAdjustmentController::setFieldText(Field field, const QString &text, bool runsRule)
{
    switch (field) {
    case Field::DiscountAmount:
        if (m_discountAmountText.value() == text)
            return;
        m_discountAmountText = text;
        // While m_isOpen is false only the text changes; the amount behind it keeps its value and
        // no other adjustment is cleared.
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

// Limits the amount used for pricing but leaves the text as typed: with a cap of 500, typing 800
// stores 500 and -20 stores -20. Zero is handled first, so a cap below zero cannot turn an empty
// field into a negative discount. The cap is taken before the new amount is stored.
void PriceAdjustmentController::onDiscountAmountChanged()
{
    const double typed = parsedOrZero(m_discountAmountText.value(), m_numberLanguage.value());
    const double cap = PriceAdjustmentPricing::discountAmountCap(currentPricingState());
    // A negative amount stays: the field is then invalid.
    const double value = typed == 0 ? 0 : (typed > cap ? cap : typed);
    m_discountAmountInclVat = value;
    activate(static_cast<int>(Exclusivity::DiscountAmount), value);
}

// No upper limit here, unlike the discount: the parsed value is stored as it is, even when
// negative.
void PriceAdjustmentController::onAmountChanged()
{
    const double typed = parsedOrZero(m_additionalAmountText.value(), m_numberLanguage.value());
    m_additionalAmountInclVat = typed;
    activate(static_cast<int>(Exclusivity::AdditionalAmount), typed);
}

// Keeps two numbers: the entry as typed, and the price used for pricing, which is raised to the
// lower bound. With a bound of 900, typing 700 gives an entry of 700 and a price of 900. Typing 0
// gives 0 for both, which means no manual price.
void PriceAdjustmentController::onManualPriceChanged()
{
    const double typed = parsedOrZero(m_manualPriceText.value(), m_numberLanguage.value());
    m_manualPriceEntry = typed;
    // Runs before the bound is computed, so that the bound comes from the state left after the
    // competing adjustments were cleared.
    if (typed > 0)
        activate(static_cast<int>(Exclusivity::ManualPrice), typed);
    const double lowerBound = PriceAdjustmentPricing::manualPriceLowerBound(currentPricingState());
    m_manualPriceInclVat = typed == 0 ? 0 : (typed < lowerBound ? lowerBound : typed);
}

// Applies the exclusivity rules after a value was set: clearsOnActivation decides from the kind
// and the value what has to go. The texts are emptied without running their rules, so one
// activation cannot set off another.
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

// Amount and text are reset together, since hasActivePriceAdjustments looks at both.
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

// Resets the limited price, the typed entry and the text; leaving one behind would still count as
// an active adjustment.
void PriceAdjustmentController::clearManualPrice()
{
    m_manualPriceInclVat = 0;
    m_manualPriceEntry = 0;
    setFieldText(Field::ManualPrice, QString(), false);
}

// Decides by the text alone: when it is empty, the two manual price numbers are left as they are.
void PriceAdjustmentController::clearManualPriceIfNotEmpty()
{
    if (!m_manualPriceText.value().isEmpty())
        clearManualPrice();
}

// The texts are tested besides the amounts because a text can be there without a positive amount:
// "-20" gives -20 and an unreadable text gives 0, yet both still have to be cleared.
bool PriceAdjustmentController::hasActivePriceAdjustments() const
{
    return m_discountPercent.value() > 0 || m_discountAmountInclVat.value() > 0
        || !m_discountAmountText.value().isEmpty() || m_additionalMarginPercent.value() > 0
        || m_additionalAmountInclVat.value() > 0 || !m_additionalAmountText.value().isEmpty()
        || m_manualPriceInclVat.value() > 0 || m_manualPriceEntry.value() > 0 || !m_manualPriceText.value().isEmpty();
}

// Clears percents, amounts and manual price, but leaves the inclusions, payment type and currency
// alone.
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
    return PriceAdjustmentPercentSteps::isDiscountPresetOffered(m_discountPercent.value(), preset, maxPercent());
}

// Stores the new percent first and then activates it, so the exclusivity rules get the stepped
// value. maxPercent() is the limit given to the step.
void PriceAdjustmentController::discountPlus()
{
    if (!canDiscountPlus())
        return;
    const double value = PriceAdjustmentPercentSteps::discountPlus(m_discountPercent.value(), maxPercent());
    m_discountPercent = value;
    activate(static_cast<int>(Exclusivity::DiscountPercent), value);
}

// Lowering activates nothing, so the other adjustments stay. The same holds for marginMinus and
// the two percent resets.
void PriceAdjustmentController::discountMinus()
{
    if (!canDiscountMinus())
        return;
    m_discountPercent = PriceAdjustmentPercentSteps::discountMinus(m_discountPercent.value());
}

// Adds to the current percent instead of replacing it: at 5, a preset of 10 gives 15. The offer
// test runs first because the sum is not limited afterwards.
void PriceAdjustmentController::applyDiscountPreset(double preset)
{
    if (!isDiscountPresetOffered(preset))
        return;
    const double value = m_discountPercent.value() + preset;
    m_discountPercent = value;
    activate(static_cast<int>(Exclusivity::DiscountPercent), value);
}

void PriceAdjustmentController::resetDiscountPercent() { m_discountPercent = 0; }

// Has no maximum and no guard, unlike discountPlus.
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

// Adds up like the discount preset, but without asking whether the preset is offered.
void PriceAdjustmentController::applyMarginPreset(double preset)
{
    const double value = m_additionalMarginPercent.value() + preset;
    m_additionalMarginPercent = value;
    activate(static_cast<int>(Exclusivity::AdditionalMargin), value);
}

void PriceAdjustmentController::resetMarginPercent() { m_additionalMarginPercent = 0; }

// The page speaks of included, the state of excluded, hence the negation. A manual price was typed
// for the former scope and is dropped; percents and amounts stay.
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

// The percent is looked up before the comparison, so choosing the same label again still takes
// effect when its configured adjustment has changed, say from 3 to 5. A real change drops all
// price adjustments.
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

// The parameters are taken by value because they must outlive the caller across the wait. The
// reset comes after storing, so a failure there leaves the typed amounts in place.
QCoro::Task<void> PriceAdjustmentController::changeDisplayCurrency(QPointer<PriceAdjustmentController> self, QString code)
{
    auto storing = AppSettings::instance().setDisplayCurrency(code);
    co_await storing;
    // Amounts typed in the old currency never carry over into the new one.
    if (self)
        self->resetPriceAdjustments();
}

// Rewrites the typed texts for another number format: 12,75 becomes 12.75 when the decimal sign
// changes from comma to point.
void PriceAdjustmentController::reformatForNumberLanguage(const QString &language)
{
    const QString previous = m_numberLanguage.value();
    if (language == previous)
        return;
    // Switched before the loop because the rules run by setFieldText parse with this property,
    // while the old texts are read with previous.
    m_numberLanguage = language;
    for (const Field field : {Field::DiscountAmount, Field::AdditionalAmount, Field::ManualPrice}) {
        // Read afresh in each round, since the rule of an earlier field may have emptied this one.
        const QString text = field == Field::DiscountAmount     ? m_discountAmountText.value()
                           : field == Field::AdditionalAmount ? m_additionalAmountText.value()
                                                              : m_manualPriceText.value();
        const std::optional<double> value = LocaleNumberHelper::tryParse(text, previous);
        // A text that does not read stays as typed.
        if (!value)
            continue;
        // The rule runs too, so the stored amount follows the text as formatted with 2 as the
        // digits argument.
        setFieldText(field, LocaleNumberHelper::format(language, *value, 2), true);
    }
}

// Carries the limited manual price, not the typed entry, and the payment type's percent without
// its label. The designated initializers have to follow the member order of the struct.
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

} // namespace quorvalin
