#pragma once

#include "features/settings/models/volume_pricing_tier.h"
#include "features/settings/pages/parameters_lists/parameters_entry_editor_state.h"
#include "features/settings/utils/volume_pricing_tier_editor_rules.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace quorvalin {

// One opening of the pricing tier sheet: the three number texts, their messages (keys; the
// fields translate them) and the tier it stores. The base tier has no minimum field.
class VolumePricingTierEditorState : public ParametersEntryEditorState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the volume pricing page")
    Q_PROPERTY(bool isBaseTier READ isBaseTier CONSTANT)
    Q_PROPERTY(QString lang READ lang CONSTANT)
    Q_PROPERTY(QString percentSuffix READ percentSuffix CONSTANT)
    Q_PROPERTY(QString minVolumeText READ minVolumeText WRITE setMinVolumeText NOTIFY minVolumeTextChanged)
    Q_PROPERTY(QString marginText READ marginText WRITE setMarginText NOTIFY marginTextChanged)
    Q_PROPERTY(QString discountText READ discountText WRITE setDiscountText NOTIFY discountTextChanged)
    Q_PROPERTY(QString minVolumeError READ minVolumeError NOTIFY draftChanged)
    Q_PROPERTY(QString marginError READ marginError NOTIFY draftChanged)
    Q_PROPERTY(QString discountError READ discountError NOTIFY draftChanged)

public:
    // Stores the tier; may fail (the sheet then stays open).
    using Submit = std::function<QCoro::Task<void>(VolumePricingTier)>;

    struct Opening {
        QString id = {};
        VolumePricingTierEditorRules::Initial initial = {};
        // The sorted tiers when the sheet opened.
        std::vector<VolumePricingTier> tiers = {};
        QString lang = {};
    };

    VolumePricingTierEditorState(Setup setup, Opening opening, Submit onSubmit, QObject *parent = nullptr);

    bool isBaseTier() const { return m_opening.initial.isBaseTier; }
    QString lang() const { return m_opening.lang; }
    QString percentSuffix() const;
    QString minVolumeText() const { return m_fields.minVolume; }
    void setMinVolumeText(const QString &text);
    QString marginText() const { return m_fields.margin; }
    void setMarginText(const QString &text);
    QString discountText() const { return m_fields.discount; }
    void setDiscountText(const QString &text);
    // Empty for none.
    QString minVolumeError() const;
    QString marginError() const;
    QString discountError() const;
    bool canConfirm() const override;
    bool hasChanges() const;

Q_SIGNALS:
    void minVolumeTextChanged();
    void marginTextChanged();
    void discountTextChanged();

protected:
    Action confirmAction() const override;

private:
    Opening m_opening;
    VolumePricingTierEditorRules::Fields m_fields;
    Submit m_onSubmit;
};

} // namespace quorvalin
