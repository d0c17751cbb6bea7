/*
 * Holds the configurator state as a chain of Qt property bindings with three effects beside it. An
 * assignment to a module, flag, override or adjustment flows through tank parameters, settings and
 * thickness snapshots into one bill and one pricing result, and from there into the figures the
 * getters return. The constructor sets the bindings first and then starts the effects, which
 * compare layout and material with the last ones seen. Saving stays closed until
 * loadTankConfiguratorPreferences() has finished, so layout changes made before that call are not
 * stored.
 */
#include "features/calculator/controllers/tank_configurator_controller.h"

#include "core/stores/app_settings.h"
#include "core/utils/exchange_rate_rounding.h"
#include "core/utils/volume_pricing_tier_resolver.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/calculator/models/tank_configurator_preferences_model.h"
#include "features/calculator/models/tank_module_counts.h"
#include "features/calculator/services/tank_configurator_preferences_service.h"
#include "features/calculator/services/tank_pricing.h"
#include "features/calculator/services/tank_validator.h"
#include "features/calculator/utils/bom_dimensions_helper.h"
#include "features/calculator/utils/tank_height_area_policy.h"
#include "features/calculator/utils/thickness_rules_resolver.h"

#include <QJSEngine>
#include <QProperty>

#include <algorithm>
#include <utility>

namespace quorvalin {

namespace {

// Returns the slot itself rather than the controller, so instance() can fill it and
// replaceInstanceForTests() can swap or empty it.
std::unique_ptr<TankConfiguratorController> &sharedTankConfiguratorController()
{
    static std::unique_ptr<TankConfiguratorController> controller;
    return controller;
}

// Several assignments as one change: bindings that read more than one of them run once.
class ConfiguratorUpdateGroup {
public:
    // Inside a group new values are stored at once, but dependent bindings and notifications wait
    // for the outermost group to end. Groups may nest: the one in resetPriceAdjustments() ends
    // without effect while runDimensionEffect() still holds its own.
    ConfiguratorUpdateGroup() { Qt::beginPropertyUpdateGroup(); }
    ~ConfiguratorUpdateGroup() { Qt::endPropertyUpdateGroup(); }
    // A copy would end the group twice for one begin, and Qt requires the two calls to be paired.
    ConfiguratorUpdateGroup(const ConfiguratorUpdateGroup &) = delete;
    ConfiguratorUpdateGroup &operator=(const ConfiguratorUpdateGroup &) = delete;
};

} // namespace

TankConfiguratorController &TankConfiguratorController::instance()
{
    std::unique_ptr<TankConfiguratorController> &controller = sharedTankConfiguratorController();
    if (!controller)
        controller = std::make_unique<TankConfiguratorController>(Dependencies{});
    return *controller;
}

TankConfiguratorController *TankConfiguratorController::create(QQmlEngine *, QJSEngine *)
{
    TankConfiguratorController *controller = &instance();
    // The unique_ptr in the shared slot owns the controller. Without this mark the QML engine
    // would also treat the object as its own and delete it.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

void TankConfiguratorController::replaceInstanceForTests(std::unique_ptr<TankConfiguratorController> controller)
{
    // The assignment destroys the previous controller, so references taken from instance() earlier
    // end here.
    sharedTankConfiguratorController() = std::move(controller);
}

// The fallbacks are evaluated only for members left empty, so a fully supplied Dependencies never
// touches the process-wide objects. The references must be in place before the body runs, because
// the bindings read the settings and the user.
TankConfiguratorController::TankConfiguratorController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_settings(dependencies.settings ? *dependencies.settings : AppSettings::instance()),
      m_currentUser(dependencies.currentUser ? *dependencies.currentUser
                                             : AuthController::instance().bindableCurrentUser()),
      m_preferences(dependencies.preferences ? *dependencies.preferences
                                             : TankConfiguratorPreferencesService::instance())
{
    bindComputedValues();
    startEffects();
}

// Members are destroyed in reverse order of declaration: m_effects comes last in the class, so the
// notifiers are gone before the properties they watch.
TankConfiguratorController::~TankConfiguratorController() = default;

// Reading through the bindable registers the user as a dependency of whichever binding calls this,
// which is how pricing follows a sign-in or sign-out. A null pointer becomes an empty optional.
std::optional<AppUser> TankConfiguratorController::signedInUser() const
{
    const std::shared_ptr<const AppUser> user = m_currentUser.value();
    if (!user)
        return std::nullopt;
    return *user;
}

void TankConfiguratorController::bindComputedValues()
{
    // This binding has to come first: the ones below dereference the pointer, which is null until
    // then. Each evaluation makes a new object, and a new address never equals the old one, so
    // dependents run again even when the settings' contents are the same.
    m_pricingSettings.setBinding(
        [this] { return std::make_shared<const TankPricingSettings>(TankPricingSettings::fromSettings(m_settings)); });
    m_priceAdjustments.setBinding([this] {
        return TankPriceAdjustments({.discountPercent = m_discountPercent.value(),
                                     .discountAmountInclVat = m_discountAmountInclVat.value(),
                                     .additionalMarginPercent = m_additionalMarginPercent.value(),
                                     .additionalAmountInclVat = m_additionalAmountInclVat.value(),
                                     .manualPriceInclVat = m_manualPriceInclVat.value(),
                                     .paymentTypeAdjustmentPercent = m_paymentTypeAdjustmentPercent.value(),
                                     .isShippingExcluded = m_isShippingExcluded.value(),
                                     .isAssemblyExcluded = m_isAssemblyExcluded.value()});
    });

    m_hasThicknessOverrides.setBinding([this] { return m_thicknessOverrides.value().isNotEmpty(); });
    // The half modules are flags in the state but counts in the model: aFull 3 with aHalf true
    // becomes aFull 3 and aHalf 1.
    m_tankParams.setBinding([this] {
        return TankParametersModel({.aFull = m_aFull.value(),
                                    .bFull = m_bFull.value(),
                                    .hFull = m_hFull.value(),
                                    .aHalf = m_aHalf.value() ? 1 : 0,
                                    .bHalf = m_bHalf.value() ? 1 : 0,
                                    .hHalf = m_hHalf.value() ? 1 : 0,
                                    .isOfficial = m_isOfficial.value(),
                                    .isStainless = m_isStainless.value()});
    });
    m_volumeM3.setBinding(
        [this] { return BomDimensionsHelper::volumeM3(m_tankParams.value(), m_pricingSettings.value()->moduleSizes); });
    m_liveThicknessSnapshot.setBinding([this] {
        const TankParametersModel &tank = m_tankParams.value();
        return ThicknessRulesResolver::resolve(tank.hFull(), tank.hHalf(), tank.isOfficial(), tank.isStainless(),
                                               m_pricingSettings.value()->thicknessRules, m_volumeM3.value());
    });
    m_effectiveThicknessSnapshot.setBinding([this] {
        const ResolvedThicknessSnapshot &live = m_liveThicknessSnapshot.value();
        const int layerCount = static_cast<int>(live.layerMm().size());
        // Only the result is pruned to the current layers and laid over the live values;
        // m_thicknessOverrides itself is not assigned here.
        return m_thicknessOverrides.value().prunedToLayerCount(layerCount).applyOnto(live);
    });
    m_baseThickness.setBinding([this] { return m_effectiveThicknessSnapshot.value().baseMm(); });
    m_roofThickness.setBinding([this] { return m_effectiveThicknessSnapshot.value().roofMm(); });
    m_layerThicknesses.setBinding([this] {
        const std::vector<double> &layers = m_effectiveThicknessSnapshot.value().layerMm();
        return QList<double>(layers.begin(), layers.end());
    });

    m_lengthCm.setBinding(
        [this] { return BomDimensionsHelper::lengthCm(m_tankParams.value(), m_pricingSettings.value()->moduleSizes); });
    m_widthCm.setBinding(
        [this] { return BomDimensionsHelper::widthCm(m_tankParams.value(), m_pricingSettings.value()->moduleSizes); });
    m_heightCm.setBinding(
        [this] { return BomDimensionsHelper::heightCm(m_tankParams.value(), m_pricingSettings.value()->moduleSizes); });

    m_validationErrors.setBinding([this] {
        // The messages are in the interface language: reading it makes them follow it.
        (void)m_settings.bindableLocale().value();
        return TankValidator().validate(TankModuleCounts::of(m_tankParams.value()));
    });
    m_canProceedToPricing.setBinding([this] {
        // The policy reads the manager flag of the settings store itself.
        (void)m_settings.bindableIsManager().value();
        return TankHeightAreaPolicy::canProceedToPricing(TankModuleCounts::of(m_tankParams.value()),
                                                         signedInUser());
    });

    // Adjustments, manager flag and user are left neutral on purpose: the binding then depends
    // only on tank, thicknesses and settings. A new discount re-runs m_priceAdjustments and
    // m_pricing but leaves the bill as it is.
    m_bill.setBinding([this] {
        // Built whole: a default pricing input would first make the default price parameters.
        const TankPricingInput input{.tank = m_tankParams.value(),
                                     .thicknessSnapshot = calculatorThicknessSnapshot(),
                                     .settings = *m_pricingSettings.value(),
                                     .adjustments = {},
                                     .isManager = false,
                                     .user = std::nullopt};
        return std::make_shared<const TankPricingBill>(TankPricing::billFor(input));
    });
    // Needs m_bill bound before it, since it dereferences the bill. Everything pricingInput()
    // reads becomes a dependency of this binding.
    m_pricing.setBinding([this] { return TankPricing::price(pricingInput(), *m_bill.value()); });
    // Each figure is a property of its own, so it notifies only when its own number differs, not
    // whenever m_pricing gets a new result.
    m_totalCostTl.setBinding([this] { return m_pricing.value().totalCostTl; });
    m_finalPriceTl.setBinding([this] { return m_pricing.value().finalPriceTl; });

    m_usdRate.setBinding([this] { return m_pricingSettings.value()->displayUsdRate(); });
    // The tier follows both the settings' tier table and the volume, so a layout change can move
    // margin and discount limit without any settings change.
    m_volumePricingPolicy.setBinding([this] {
        return VolumePricingTierResolver::resolve(m_pricingSettings.value()->volumePricingTiers, m_volumeM3.value());
    });
    m_marginPercent.setBinding([this] { return m_volumePricingPolicy.value().marginPercent; });
    m_maxDiscountPercent.setBinding([this] { return m_volumePricingPolicy.value().maxDiscountPercent; });
    m_displayCurrency.setBinding([this] { return m_pricingSettings.value()->displayCurrency; });
    m_displayUsdRate.setBinding([this] { return m_pricingSettings.value()->displayUsdRate(); });
    m_displayEurRate.setBinding([this] { return m_pricingSettings.value()->displayEurRate(); });
    m_displayPriceExclVat.setBinding([this] { return m_pricing.value().displayPriceExclVat; });
    m_displayPriceInclVat.setBinding([this] { return m_pricing.value().displayPriceInclVat; });
}

TankPricingInput TankConfiguratorController::pricingInput() const
{
    return TankPricingInput{.tank = m_tankParams.value(),
                            .thicknessSnapshot = calculatorThicknessSnapshot(),
                            .settings = *m_pricingSettings.value(),
                            .adjustments = m_priceAdjustments.value(),
                            .isManager = m_settings.bindableIsManager().value(),
                            .user = signedInUser()};
}

std::optional<ResolvedThicknessSnapshot> TankConfiguratorController::calculatorThicknessSnapshot() const
{
    // The effective snapshot is read only when overrides exist. Without them the empty result
    // leaves the thicknesses to the calculator.
    if (m_thicknessOverrides.value().isEmpty())
        return std::nullopt;
    return m_effectiveThicknessSnapshot.value();
}

BomCalculatorService TankConfiguratorController::calculatorService() const
{
    return TankPricing::calculatorFor(pricingInput());
}

void TankConfiguratorController::startEffects()
{
    // Each effect runs once now and then after every change of a value it reads.
    const auto dimensionEffect = [this] { runDimensionEffect(); };
    // Notifiers do not fire when they are added, hence the direct calls below. They record the
    // starting layout and material; the persistence run returns at once because nothing has been
    // restored yet.
    const auto materialEffect = [this] { runMaterialEffect(); };
    const auto persistenceEffect = [this] { runPersistenceEffect(); };
    runDimensionEffect();
    runMaterialEffect();
    runPersistenceEffect();

    m_effects.reserve(22);
    for (QUntypedBindable module : {QUntypedBindable(&m_aFull), QUntypedBindable(&m_aHalf), QUntypedBindable(&m_bFull),
                                    QUntypedBindable(&m_bHalf), QUntypedBindable(&m_hFull), QUntypedBindable(&m_hHalf)}) {
        // A QPropertyNotifier unsubscribes when it is destroyed, so each one is kept in m_effects
        // for the controller's lifetime.
        m_effects.push_back(module.addNotifier(dimensionEffect));
        m_effects.push_back(module.addNotifier(persistenceEffect));
    }
    // The flags get the material effect and not the dimension effect: switching the material keeps
    // the price adjustments.
    for (QUntypedBindable flag : {QUntypedBindable(&m_isOfficial), QUntypedBindable(&m_isStainless)}) {
        m_effects.push_back(flag.addNotifier(materialEffect));
        m_effects.push_back(flag.addNotifier(persistenceEffect));
    }
}

void TankConfiguratorController::runDimensionEffect()
{
    const std::array<int, 6> dimensions{aFull(), int(aHalf()), bFull(), int(bHalf()), hFull(), int(hHalf())};
    // The first run has nothing to compare with and only records. After that, going from
    // {2,0,2,0,2,0} to {3,0,2,0,2,0} counts as a change and clears adjustments and overrides.
    const bool changed = m_previousDimensions && *m_previousDimensions != dimensions;
    m_previousDimensions = dimensions;
    if (!changed)
        return;
    // One change for everything the layout change clears, so the price is worked out once.
    const ConfiguratorUpdateGroup group;
    resetPriceAdjustments();
    resetThicknessOverrides();
}

void TankConfiguratorController::runMaterialEffect()
{
    const std::array<bool, 2> status{isOfficial(), isStainless()};
    const bool changed = m_previousMaterialStatus && *m_previousMaterialStatus != status;
    m_previousMaterialStatus = status;
    if (changed)
        resetThicknessOverrides();
}

void TankConfiguratorController::runPersistenceEffect()
{
    // Closed during construction and while a saved layout is being restored, when the state is
    // only partly set.
    if (!m_preferencesLoaded)
        return;
    // The flags go in as stainless, then official, the reverse of the order in
    // runMaterialEffect(). Both are bool, so the compiler would not notice a swap.
    m_preferences.save(TankConfiguratorPreferencesModel(aFull(), aHalf(), bFull(), bHalf(), hFull(), hHalf(),
                                                        isStainless(), isOfficial()));
}

void TankConfiguratorController::resetPriceAdjustments()
{
    const ConfiguratorUpdateGroup group;
    m_discountPercent.setValue(0);
    m_discountAmountInclVat.setValue(0);
    m_additionalMarginPercent.setValue(0);
    m_additionalAmountInclVat.setValue(0);
    m_manualPriceInclVat.setValue(0);
    m_paymentTypeAdjustmentPercent.setValue(0);
    // Pricing reads only the percentage above, never this text; both are cleared so that they stay
    // in step.
    m_paymentType.setValue(QString());
    m_isShippingExcluded.setValue(false);
    m_isAssemblyExcluded.setValue(false);
}

void TankConfiguratorController::resetThicknessOverrides() { m_thicknessOverrides.setValue(ThicknessComponentOverrides()); }

void TankConfiguratorController::setThicknessOverride(const ThicknessComponentTarget &target, double mm)
{
    // The set is replaced as a whole, since assigning the property is what makes the bindings run.
    // Overrides for other components are carried over from the current value.
    m_thicknessOverrides.setValue(m_thicknessOverrides.value().withOverride(target, mm));
}

void TankConfiguratorController::hydrateThicknessOverrides(const std::optional<ResolvedThicknessSnapshot> &stored)
{
    if (!stored) {
        resetThicknessOverrides();
        return;
    }
    // The difference is taken against the live thicknesses, which depend on layout and flags.
    // Changing those afterwards would also make the effects clear the overrides set here.
    m_thicknessOverrides.setValue(ThicknessComponentOverrides::fromSnapshotDiff(m_liveThicknessSnapshot.value(), *stored));
}

QList<double> TankConfiguratorController::inventoryThicknessMm() const
{
    const QString key = isStainless() ? QStringLiteral("steel_stainless") : QStringLiteral("steel_galvanized");
    const std::vector<double> keys = m_pricingSettings.value()->priceParams.byKey(key).valuesByThicknessMm().keys();
    QList<double> thicknesses(keys.begin(), keys.end());
    // Sorted here so that the ascending order does not depend on how the price table returns its
    // keys.
    std::sort(thicknesses.begin(), thicknesses.end());
    return thicknesses;
}

QCoro::Task<void> TankConfiguratorController::loadTankConfiguratorPreferences()
{
    // Each setter below fires the persistence effect. With the flag still true, restoring 3 and 4
    // for aFull and hFull over a layout of 2 and 2 would save the mixed state 3 and 2 on the way.
    m_preferencesLoaded = false;
    const std::optional<TankConfiguratorPreferencesModel> model = m_preferences.load();
    if (model) {
        // Module values first, then the flags: the reset effects of each run before the next.
        setAFull(model->aFull());
        setAHalf(model->aHalf());
        setBFull(model->bFull());
        setBHalf(model->bHalf());
        setHFull(model->hFull());
        setHHalf(model->hHalf());
        setIsStainless(model->isStainless());
        setIsOfficial(model->isOfficial());
    }
    // Opened even when nothing was stored, so the first layout change of a new user is saved too.
    // The flag is a plain bool: setting it does not itself cause a save.
    m_preferencesLoaded = true;
    co_return;
}

} // namespace quorvalin
