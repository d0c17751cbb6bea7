/*
 * Holds what the user types into the sheet for one inventory thickness and decides whether it may
 * be confirmed. The constructor fills the two text fields from the inputs in the sheet's number
 * language, and each later edit of a text or the currency emits contentChanged, on which
 * canConfirm() is read again. The inputs stay untouched as the baseline for hasChanges(). Nothing
 * is written to the inventory here: the page reads the texts back once the sheet is finished.
 */
#include "features/settings/pages/parameters_thickness_rules_page/inventory_edit_sheet_state.h"

#include "features/settings/utils/price_parameter_value_validator.h"
#include "features/settings/utils/thickness_recipe_texts.h"

namespace quorvalin {

InventoryEditSheetState::InventoryEditSheetState(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)),
      m_mm(new TextFieldController(
          m_inputs.existingMm ? ThicknessRecipeTexts::format(*m_inputs.existingMm, m_inputs.lang) : QString(), this)),
      m_price(new TextFieldController(ThicknessRecipeTexts::format(m_inputs.initialPrice, m_inputs.lang), this)),
      m_currency(m_inputs.initialCurrency)
{
    connect(m_mm, &TextFieldController::textChanged, this, &InventoryEditSheetState::contentChanged);
    connect(m_price, &TextFieldController::textChanged, this, &InventoryEditSheetState::contentChanged);
}

void InventoryEditSheetState::setCurrency(PriceCurrency currency)
{
    if (m_currency == currency)
        return;
    m_currency = currency;
    Q_EMIT currencyChanged();
    Q_EMIT contentChanged();
}

void InventoryEditSheetState::setCurrencyIndex(int index)
{
    // Casting relies on the enum running without gaps from Usd to Tl; an index outside that range,
    // such as -1 for no selection, leaves the currency as it is.
    if (index >= int(PriceCurrency::Usd) && index <= int(PriceCurrency::Tl))
        setCurrency(static_cast<PriceCurrency>(index));
}

QString InventoryEditSheetState::priceSuffix() const
{
    return ThicknessRecipeTexts::priceSuffix(m_currency);
}

void InventoryEditSheetState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

bool InventoryEditSheetState::hasChanges() const
{
    if (m_currency != m_inputs.initialCurrency)
        return true;
    const std::optional<double> price = ThicknessRecipeTexts::parse(m_price->text(), lang());
    // A price that does not parse counts as a change too, so canConfirm() has to check
    // priceError() as well.
    if (!price || *price != m_inputs.initialPrice)
        return true;
    // When editing, the thickness text is not compared, since only price and currency can be
    // changed.
    if (isEdit())
        return false;
    // When adding with the suggested price and currency untouched, a readable thickness is enough
    // to count as a change.
    return ThicknessRecipeTexts::parse(m_mm->text(), lang()).has_value();
}

bool InventoryEditSheetState::canConfirm() const
{
    return mmError(m_mm->text()).isEmpty() && priceError(m_price->text()).isEmpty() && hasChanges();
}

QString InventoryEditSheetState::mmError(const QString &text) const
{
    return ThicknessRecipeTexts::positiveValidator(text, lang()).value_or(QString());
}

QString InventoryEditSheetState::priceError(const QString &text) const
{
    // A paste too long to be a price is refused before the validator reads it.
    if (!text.isEmpty() && !ThicknessRecipeTexts::parse(text, lang()))
        return QStringLiteral("invalid_value");
    return PriceParameterValueValidator::validateKey(text, lang()).value_or(QString());
}

} // namespace quorvalin
