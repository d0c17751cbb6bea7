/*
 * Turns one pricing tier into editable texts and back into a tier. The constructor formats the
 * opening numbers in the sheet's language, then parses those texts again to get the baseline for
 * later checks. The setters change the texts and emit draftChanged, on which the error messages
 * are read again. Confirming builds the tier from the texts and hands it to the submit callback.
 */
#include "features/settings/pages/parameters_lists/volume_pricing_tier_editor_state.h"

namespace quorvalin {

VolumePricingTierEditorState::VolumePricingTierEditorState(Setup setup, Opening opening, Submit onSubmit, QObject *parent)
    : ParametersEntryEditorState(std::move(setup), parent), m_opening(std::move(opening)), m_onSubmit(std::move(onSubmit))
{
    // This refers into m_opening, so the three texts must be made before the lines below overwrite
    // the numbers they come from.
    const VolumePricingTierEditorRules::Initial &initial = m_opening.initial;
    m_fields.minVolume = initial.isBaseTier ? QString() : VolumePricingTierEditorRules::minVolumeText(m_opening.lang, initial.minVolumeM3);
    // An unset margin or discount is formatted as if it were 0.
    m_fields.margin = VolumePricingTierEditorRules::ratioText(m_opening.lang, initial.marginPercent.value_or(0));
    m_fields.discount = VolumePricingTierEditorRules::ratioText(m_opening.lang, initial.maxDiscountPercent.value_or(0));
    // What the fields show is the baseline: a stored 12.345 shown as 12.35 is unchanged.
    m_opening.initial.minVolumeM3 = VolumePricingTierEditorRules::parsed(m_fields.minVolume, m_opening.lang);
    m_opening.initial.marginPercent = VolumePricingTierEditorRules::parsed(m_fields.margin, m_opening.lang);
    m_opening.initial.maxDiscountPercent = VolumePricingTierEditorRules::parsed(m_fields.discount, m_opening.lang);
}

QString VolumePricingTierEditorState::percentSuffix() const
{
    // German puts a space before the percent sign, "12 %" against "12%". Only the exact code "de"
    // gets it; "de_DE" would not.
    return m_opening.lang == QLatin1String("de") ? QStringLiteral(" %") : QStringLiteral("%");
}

void VolumePricingTierEditorState::setMinVolumeText(const QString &text)
{
    if (m_fields.minVolume == text)
        return;
    m_fields.minVolume = text;
    Q_EMIT minVolumeTextChanged();
    Q_EMIT draftChanged();
}

void VolumePricingTierEditorState::setMarginText(const QString &text)
{
    if (m_fields.margin == text)
        return;
    m_fields.margin = text;
    Q_EMIT marginTextChanged();
    Q_EMIT draftChanged();
}

void VolumePricingTierEditorState::setDiscountText(const QString &text)
{
    if (m_fields.discount == text)
        return;
    m_fields.discount = text;
    Q_EMIT discountTextChanged();
    Q_EMIT draftChanged();
}

QString VolumePricingTierEditorState::minVolumeError() const
{
    // The base tier's minimum text starts empty by design, so it is not validated.
    if (isBaseTier())
        return {};
    // The index and tiers date from the opening, so the minimum is checked against the list as it
    // was then.
    return VolumePricingTierEditorRules::validateMinVolume(m_fields.minVolume, m_opening.lang, m_opening.initial.sortedIndex,
                                                           m_opening.tiers)
        .value_or(QString());
}

QString VolumePricingTierEditorState::marginError() const
{
    return VolumePricingTierEditorRules::validateRatio(m_fields.margin, m_opening.lang).value_or(QString());
}

QString VolumePricingTierEditorState::discountError() const
{
    return VolumePricingTierEditorRules::validateRatio(m_fields.discount, m_opening.lang).value_or(QString());
}

bool VolumePricingTierEditorState::canConfirm() const
{
    return VolumePricingTierEditorRules::canConfirm(m_opening.initial, m_fields, m_opening.lang, m_opening.tiers);
}

bool VolumePricingTierEditorState::hasChanges() const
{
    return VolumePricingTierEditorRules::hasChanges(m_opening.initial, m_fields, m_opening.lang);
}

ParametersEntryEditorState::Action VolumePricingTierEditorState::confirmAction() const
{
    // canConfirm holds, so every field parses.
    const VolumePricingTier tier = *VolumePricingTierEditorRules::draft(m_opening.id, m_opening.initial, m_fields, m_opening.lang);
    const Submit onSubmit = m_onSubmit;
    // Tier and callback are captured by value, so typing after this call does not change what is
    // stored.
    return [onSubmit, tier] { return onSubmit(tier); };
}

} // namespace quorvalin
