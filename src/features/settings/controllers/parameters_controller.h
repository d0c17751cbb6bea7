#pragma once

#include "common/app_input/text_field_controller.h"
#include "features/calculator/models/bom_price_parameter.h"
#include "features/calculator/models/bom_unit_price_parameters.h"
#include "features/settings/models/material_thickness_profile.h"
#include "features/settings/models/payment_type_config.h"
#include "features/settings/models/thickness_rules.h"
#include "features/settings/controllers/volume_pricing_tier_list_model.h"
#include "features/settings/models/volume_pricing_tier.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <optional>
#include <vector>

namespace quorvalin {

class AppSettings;
class SerialStoreQueue;

// The working copy of the company's pricing parameters while one parameters screen is open: the
// hub's seven numeric texts, the thickness rules with the two steel sheet prices, the volume
// pricing tiers, the payment types and the production stages. Every screen makes its own and
// deletes it when it closes; instances share nothing. Drafts start from AppSettings when the
// controller is made and are written back only through AppSettings' organisation setters. A
// setter that answers false (the company did not store the change) makes the write fail with
// OrganizationSettingsNotSavedException.
//
// The tier, payment type and stage lists are stored one store at a time: a store asked for while
// one runs waits, and of several waiting only one more runs, on the list as it then stands.
class ParametersController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TextFieldController *fullModuleWidthController READ fullModuleWidthController CONSTANT)
    Q_PROPERTY(TextFieldController *fullModuleLengthController READ fullModuleLengthController CONSTANT)
    Q_PROPERTY(TextFieldController *halfModuleWidthController READ halfModuleWidthController CONSTANT)
    Q_PROPERTY(TextFieldController *halfModuleLengthController READ halfModuleLengthController CONSTANT)
    Q_PROPERTY(TextFieldController *kdvRateController READ kdvRateController CONSTANT)
    Q_PROPERTY(TextFieldController *usdRateController READ usdRateController CONSTANT)
    Q_PROPERTY(TextFieldController *eurRateController READ eurRateController CONSTANT)
    Q_PROPERTY(bool canSaveParameters READ canSaveParameters NOTIFY canSaveParametersChanged BINDABLE bindableCanSaveParameters)
    // The tier draft for QML, sorted by minimum volume.
    Q_PROPERTY(VolumePricingTierListModel *tempVolumePricingTiers READ tempVolumePricingTierModel CONSTANT)
    Q_PROPERTY(int volumePricingTierCount READ volumePricingTierCount NOTIFY tempVolumePricingTiersChanged)
    // The number language ("tr", "de" or "en") the seven texts were last written in.
    Q_PROPERTY(QString fieldNumberLang READ fieldNumberLang NOTIFY fieldNumberLangChanged)

public:
    static inline const QString kSteelStainlessKey = QStringLiteral("steel_stainless");
    static inline const QString kSteelGalvanizedKey = QStringLiteral("steel_galvanized");
    // The steel keys in the order they are always handled.
    static const QStringList &steelKeys();

    // Values taken for texts that do not parse when the hub saves.
    static constexpr double kFallbackFullModuleWidth = 1080;
    static constexpr double kFallbackFullModuleLength = 1080;
    static constexpr double kFallbackHalfModuleWidth = 540;
    static constexpr double kFallbackKdvRate = 20;
    static constexpr double kFallbackUsdRate = 46;
    static constexpr double kFallbackEurRate = 53;

    // The seven hub values as parsed; absent where a text does not parse.
    struct ParameterInputs {
        std::optional<double> eurRate;
        std::optional<double> fullModuleLength;
        std::optional<double> fullModuleWidth;
        std::optional<double> halfModuleLength;
        std::optional<double> halfModuleWidth;
        std::optional<double> kdvRate;
        std::optional<double> usdRate;
    };

    // On AppSettings::instance().
    explicit ParametersController(QObject *parent = nullptr);
    explicit ParametersController(AppSettings &settings, QObject *parent = nullptr);
    ~ParametersController() override;

    AppSettings &settings() const { return m_settings; }
    // The number language of the device, as AppSettings derives it now.
    QString numberLang() const;

    // Hub fields.
    TextFieldController *fullModuleWidthController() const { return m_fullModuleWidth; }
    TextFieldController *fullModuleLengthController() const { return m_fullModuleLength; }
    TextFieldController *halfModuleWidthController() const { return m_halfModuleWidth; }
    TextFieldController *halfModuleLengthController() const { return m_halfModuleLength; }
    TextFieldController *kdvRateController() const { return m_kdvRate; }
    TextFieldController *usdRateController() const { return m_usdRate; }
    TextFieldController *eurRateController() const { return m_eurRate; }
    bool canSaveParameters() const { return m_canSaveParameters.value(); }
    QBindable<bool> bindableCanSaveParameters() { return &m_canSaveParameters; }
    QString fieldNumberLang() const { return m_fieldNumberLang; }

    ParameterInputs parseParameterInputs(const QString &lang) const;
    // Every value present and in range, and one differs from the stored value.
    Q_INVOKABLE void validateInputs();
    // Writes the seven values (fallbacks for texts that do not parse; the half length is the
    // full length) through saveDimensionAndRateParameters; true once stored. The hub checks the
    // form first.
    QCoro::Task<bool> saveParameters();
    // The two rate texts from the stored rates; typed rates are dropped.
    Q_INVOKABLE void syncExchangeRateFields();

    // Thickness rules and steel sheet prices.
    const ThicknessRules &draftThicknessRules() const { return m_draftThicknessRules; }
    // Both steel keys, when AppSettings has them.
    const std::map<QString, BomPriceParameter> &draftSteelParams() const { return m_draftSteelParams; }
    std::optional<BomPriceParameter> draftSteelParam(const QString &key) const;
    bool draftSteelPriceValid(const QString &key) const { return m_draftSteelPriceValid.value(key, true); }
    // The thickness page rechecks the prices itself at each recipe change.
    void setDraftSteelPriceValid(const QString &key, bool valid);
    bool allDraftSteelPricesValid() const;
    // Replaces one material's profile (or both in one change), then gives the draft sheet prices a
    // slot for every thickness the draft rules use (slots are never removed).
    void updateDraftChromeProfile(const MaterialThicknessProfile &profile);
    void updateDraftGalvanizedProfile(const MaterialThicknessProfile &profile);
    void updateDraftProfiles(const MaterialThicknessProfile &chrome, const MaterialThicknessProfile &galvanized);
    // The key's draft parameter, valid again.
    void updateDraftSteelPrice(const QString &key, const BomPriceParameter &parameter);
    // The validator's message key without writing anything; otherwise stores the draft rules with
    // the current unit prices (the two steel parameters replaced by the drafts, slotted) and
    // answers nothing.
    QCoro::Task<std::optional<QString>> persistThicknessRules();

    // Volume pricing tiers, sorted by minimum volume.
    const std::vector<VolumePricingTier> &tempVolumePricingTiers() const { return m_tempTiers; }
    VolumePricingTierListModel *tempVolumePricingTierModel() const { return m_tierModel; }
    int volumePricingTierCount() const { return int(m_tempTiers.size()); }
    // Each edit changes the draft at once and starts a store without waiting for it. A tier at
    // 0 m³ is refused (the base tier is unique); an unknown id changes nothing.
    void insertBoundedVolumePricingTier(const VolumePricingTier &tier);
    void replaceVolumePricingTierById(const QString &id, const VolumePricingTier &tier);
    void removeVolumePricingTierById(const QString &id);
    // Stores the draft, ordered and with unique ids, when the validator accepts it; a refused
    // list is not stored: volumePricingTiersRefused tells its key and the draft goes back to the
    // stored tiers. A store replaces the draft with what it stored only when the draft did not
    // change meanwhile.
    QCoro::Task<void> persistVolumePricingTiers();

    // Payment types and production stages: the sub-pages edit the drafts in place, then store.
    std::vector<PaymentTypeConfig> &tempPaymentTypes() { return m_tempPaymentTypes; }
    QStringList &tempProductionStages() { return m_tempProductionStages; }
    QCoro::Task<void> persistPaymentTypes();
    QCoro::Task<void> persistProductionStages();

Q_SIGNALS:
    void canSaveParametersChanged();
    void fieldNumberLangChanged();
    void draftThicknessRulesChanged();
    void draftSteelParamsChanged();
    void tempVolumePricingTiersChanged();
    // The validator refused the tier list; the key of its message.
    void volumePricingTiersRefused(const QString &messageKey);
    // A store failed and the draft went back to the stored list.
    void tempPaymentTypesReset();
    void tempProductionStagesReset();

private:
    void initParametersControllerValues();
    void initThicknessRulesDraft();
    void setControllerFromValue(TextFieldController *field, int decimals, const QString &lang, double value);
    void syncHalfModuleLengthFromFull();
    void onFullModuleLengthChanged();
    bool hasParameterChanges() const;
    void reformatParametersControllerValues(const QString &newLang);
    // The stored unit prices with the two draft steel parameters in place.
    BomUnitPriceParameters priceParamsWithDraftSteel() const;
    void syncDraftSteelSlotsForRules();
    void setDraftThicknessRules(const ThicknessRules &rules);
    static std::vector<VolumePricingTier> prepareVolumePricingTiers(const std::vector<VolumePricingTier> &tiers);
    void setTempVolumePricingTiers(std::vector<VolumePricingTier> tiers);
    void startTierStore();
    QCoro::Task<void> storeVolumePricingTiers();
    QCoro::Task<void> storePaymentTypes();
    QCoro::Task<void> storeProductionStages();
    // Stores one of the plain drafts; when the company did not take it, the draft goes back to
    // the stored list and `reset` tells the page.
    template <typename List>
    QCoro::Task<void> storeDraftList(List &draft, QCoro::Task<bool> (AppSettings::*setter)(List),
                                     List (AppSettings::*stored)() const, void (ParametersController::*reset)());

    AppSettings &m_settings;
    TextFieldController *m_fullModuleWidth;
    TextFieldController *m_fullModuleLength;
    TextFieldController *m_halfModuleWidth;
    TextFieldController *m_halfModuleLength;
    TextFieldController *m_kdvRate;
    TextFieldController *m_usdRate;
    TextFieldController *m_eurRate;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(ParametersController, bool, m_canSaveParameters, false,
                                         &ParametersController::canSaveParametersChanged)
    QString m_fieldNumberLang;
    QPropertyNotifier m_localeCleanup;

    ThicknessRules m_draftThicknessRules;
    std::map<QString, BomPriceParameter> m_draftSteelParams;
    QHash<QString, bool> m_draftSteelPriceValid;

    std::vector<VolumePricingTier> m_tempTiers;
    // Counts the draft's changes, so that a finished store knows whether it still describes it.
    quint64 m_tierDraftVersion = 0;
    VolumePricingTierListModel *m_tierModel;
    std::vector<PaymentTypeConfig> m_tempPaymentTypes;
    QStringList m_tempProductionStages;
    SerialStoreQueue *m_tierStores;
    SerialStoreQueue *m_paymentTypeStores;
    SerialStoreQueue *m_productionStageStores;
};

} // namespace quorvalin
