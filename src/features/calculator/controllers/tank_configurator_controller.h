/*
 * Declares the state object through which C++ and QML read and change the tank being configured.
 * Writable inputs sit in bindable properties, and read-only results sit in further properties
 * whose bindings are set once at construction. A setter stores its value, the bindings that read
 * it run again, and the properties announce their changes through signals that several results
 * share. Order matters for callers: set modules and material flags first, then overrides and
 * adjustments, because a changed module clears both and a changed flag clears the overrides.
 */
#pragma once

#include "features/auth/models/app_user.h"
#include "features/calculator/models/tank_parameters_model.h"
#include "features/calculator/models/tank_price_adjustments.h"
#include "features/calculator/models/tank_pricing_bill.h"
#include "features/calculator/models/tank_pricing_input.h"
#include "features/calculator/models/tank_pricing_result.h"
#include "features/calculator/models/tank_pricing_settings.h"
#include "features/calculator/models/thickness_component_overrides.h"
#include "features/calculator/models/thickness_component_target.h"
#include "features/calculator/services/bom_calculator_service.h"
#include "features/settings/models/resolved_thickness_snapshot.h"
#include "features/settings/models/volume_pricing_policy.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

// Forward declarations are enough here, since create() only names the engines as pointer
// parameters.
class QJSEngine;
class QQmlEngine;

namespace quorvalin {

// Used in this header only through pointers and references, so the full definitions are needed
// just where the members are called.
class AppSettings;
class TankConfiguratorPreferencesService;

// The one configurator state of the application: the tank being configured, its thickness
// overrides and price adjustments, and everything computed from them. Computed values are
// bindings over the state, the settings store, the interface language and the signed-in user,
// so they follow every change without a refresh. Effects run inside the assignment that
// changed what they read: a module change resets the price adjustments and the overrides, a
// material or project change the overrides, and every layout change is saved once the saved
// layout has been restored at start-up.
class TankConfiguratorController : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TankConfigController)
    QML_SINGLETON

    Q_PROPERTY(int aFull READ aFull WRITE setAFull NOTIFY aFullChanged BINDABLE bindableAFull)
    Q_PROPERTY(bool aHalf READ aHalf WRITE setAHalf NOTIFY aHalfChanged BINDABLE bindableAHalf)
    Q_PROPERTY(int bFull READ bFull WRITE setBFull NOTIFY bFullChanged BINDABLE bindableBFull)
    Q_PROPERTY(bool bHalf READ bHalf WRITE setBHalf NOTIFY bHalfChanged BINDABLE bindableBHalf)
    Q_PROPERTY(int hFull READ hFull WRITE setHFull NOTIFY hFullChanged BINDABLE bindableHFull)
    Q_PROPERTY(bool hHalf READ hHalf WRITE setHHalf NOTIFY hHalfChanged BINDABLE bindableHHalf)
    Q_PROPERTY(bool isOfficial READ isOfficial WRITE setIsOfficial NOTIFY isOfficialChanged BINDABLE bindableIsOfficial)
    Q_PROPERTY(bool isStainless READ isStainless WRITE setIsStainless NOTIFY isStainlessChanged BINDABLE bindableIsStainless)
    Q_PROPERTY(double discountPercent READ discountPercent WRITE setDiscountPercent NOTIFY discountPercentChanged BINDABLE bindableDiscountPercent)
    Q_PROPERTY(double discountAmountInclVat READ discountAmountInclVat WRITE setDiscountAmountInclVat NOTIFY discountAmountInclVatChanged BINDABLE bindableDiscountAmountInclVat)
    Q_PROPERTY(double additionalMarginPercent READ additionalMarginPercent WRITE setAdditionalMarginPercent NOTIFY additionalMarginPercentChanged BINDABLE bindableAdditionalMarginPercent)
    Q_PROPERTY(double additionalAmountInclVat READ additionalAmountInclVat WRITE setAdditionalAmountInclVat NOTIFY additionalAmountInclVatChanged BINDABLE bindableAdditionalAmountInclVat)
    Q_PROPERTY(double manualPriceInclVat READ manualPriceInclVat WRITE setManualPriceInclVat NOTIFY manualPriceInclVatChanged BINDABLE bindableManualPriceInclVat)
    Q_PROPERTY(QString paymentType READ paymentType WRITE setPaymentType NOTIFY paymentTypeChanged BINDABLE bindablePaymentType)
    Q_PROPERTY(double paymentTypeAdjustmentPercent READ paymentTypeAdjustmentPercent WRITE setPaymentTypeAdjustmentPercent NOTIFY paymentTypeAdjustmentPercentChanged BINDABLE bindablePaymentTypeAdjustmentPercent)
    Q_PROPERTY(bool isShippingExcluded READ isShippingExcluded WRITE setIsShippingExcluded NOTIFY isShippingExcludedChanged BINDABLE bindableIsShippingExcluded)
    Q_PROPERTY(bool isAssemblyExcluded READ isAssemblyExcluded WRITE setIsAssemblyExcluded NOTIFY isAssemblyExcludedChanged BINDABLE bindableIsAssemblyExcluded)

    Q_PROPERTY(bool hasThicknessOverrides READ hasThicknessOverrides NOTIFY thicknessChanged BINDABLE bindableHasThicknessOverrides)
    Q_PROPERTY(double baseThickness READ baseThickness NOTIFY thicknessChanged BINDABLE bindableBaseThickness)
    Q_PROPERTY(double roofThickness READ roofThickness NOTIFY thicknessChanged BINDABLE bindableRoofThickness)
    Q_PROPERTY(QList<double> layerThicknesses READ layerThicknesses NOTIFY thicknessChanged BINDABLE bindableLayerThicknesses)
    Q_PROPERTY(double lengthCm READ lengthCm NOTIFY dimensionsChanged BINDABLE bindableLengthCm)
    Q_PROPERTY(double widthCm READ widthCm NOTIFY dimensionsChanged BINDABLE bindableWidthCm)
    Q_PROPERTY(double heightCm READ heightCm NOTIFY dimensionsChanged BINDABLE bindableHeightCm)
    Q_PROPERTY(double volumeM3 READ volumeM3 NOTIFY dimensionsChanged BINDABLE bindableVolumeM3)
    Q_PROPERTY(QStringList validationErrors READ validationErrors NOTIFY validationChanged BINDABLE bindableValidationErrors)
    Q_PROPERTY(bool canProceedToPricing READ canProceedToPricing NOTIFY validationChanged BINDABLE bindableCanProceedToPricing)
    Q_PROPERTY(double totalCostTl READ totalCostTl NOTIFY pricingChanged BINDABLE bindableTotalCostTl)
    Q_PROPERTY(double finalPriceTl READ finalPriceTl NOTIFY pricingChanged BINDABLE bindableFinalPriceTl)
    Q_PROPERTY(double usdRate READ usdRate NOTIFY currencyChanged BINDABLE bindableUsdRate)
    Q_PROPERTY(double marginPercent READ marginPercent NOTIFY pricingChanged BINDABLE bindableMarginPercent)
    Q_PROPERTY(double maxDiscountPercent READ maxDiscountPercent NOTIFY pricingChanged BINDABLE bindableMaxDiscountPercent)
    Q_PROPERTY(QString displayCurrency READ displayCurrency NOTIFY currencyChanged BINDABLE bindableDisplayCurrency)
    Q_PROPERTY(double displayUsdRate READ displayUsdRate NOTIFY currencyChanged BINDABLE bindableDisplayUsdRate)
    Q_PROPERTY(double displayEurRate READ displayEurRate NOTIFY currencyChanged BINDABLE bindableDisplayEurRate)
    Q_PROPERTY(double displayPriceExclVat READ displayPriceExclVat NOTIFY pricingChanged BINDABLE bindableDisplayPriceExclVat)
    Q_PROPERTY(double displayPriceInclVat READ displayPriceInclVat NOTIFY pricingChanged BINDABLE bindableDisplayPriceInclVat)

    // Process-wide, not part of a configuration: true while an order revision request is being
    // submitted from the configurator.
    Q_PROPERTY(bool tankConfiguratorRevisionSubmitting READ tankConfiguratorRevisionSubmitting WRITE setTankConfiguratorRevisionSubmitting NOTIFY tankConfiguratorRevisionSubmittingChanged BINDABLE bindableTankConfiguratorRevisionSubmitting)

public:
    // The user the computed values are for; the caller keeps the property alive.
    using UserBindable = QBindable<std::shared_ptr<const AppUser>>;

    // Empty members take the process-wide settings store, the sign-in controller's user and the
    // preferences service.
    struct Dependencies {
        // Not owned. The controller keeps a reference to the object, so it must outlive the
        // controller.
        AppSettings *settings = nullptr;
        // Optional, so that leaving it out can be told apart from supplying a property whose user
        // is null, which means signed out.
        std::optional<UserBindable> currentUser;
        // Not owned, and kept as a reference like the settings. Loading and saving both go through
        // this const object.
        const TankConfiguratorPreferencesService *preferences = nullptr;
    };

    // No default constructor: QML would make its own state with it instead of calling create().
    explicit TankConfiguratorController(Dependencies dependencies, QObject *parent = nullptr);
    // Defined in the source file; the order of the members below matters for it, with m_effects
    // declared last.
    ~TankConfiguratorController() override;

    // Makes the controller on first use with empty Dependencies. The reference stays good until
    // replaceInstanceForTests() puts something else in the slot.
    static TankConfiguratorController &instance();
    // The QML engine calls this for the singleton and gets the same object as C++ callers of
    // instance(), so both sides share one state.
    static TankConfiguratorController *create(QQmlEngine *, QJSEngine *);
    // Puts another state in place (tests), before any QML engine has taken the old one; nullptr:
    // the next instance() makes a new one.
    static void replaceInstanceForTests(std::unique_ptr<TankConfiguratorController> controller);

    // The getters go through value(), so a binding that calls one depends on that property and
    // runs again when it changes.
    int aFull() const { return m_aFull.value(); }
    bool aHalf() const { return m_aHalf.value(); }
    int bFull() const { return m_bFull.value(); }
    bool bHalf() const { return m_bHalf.value(); }
    // The height modules go straight into the thickness rules as well as into the dimensions,
    // whereas the a and b modules reach those rules only through the volume.
    int hFull() const { return m_hFull.value(); }
    bool hHalf() const { return m_hHalf.value(); }
    // Part of the tank parameters, so it reaches the thickness rules and the bill. A change drops
    // the thickness overrides but keeps the price adjustments.
    bool isOfficial() const { return m_isOfficial.value(); }
    // Also selects which price table inventoryThicknessMm() lists.
    bool isStainless() const { return m_isStainless.value(); }
    // The overrides as chosen, before they are limited to the current number of layers. This is a
    // copy: changes to it take effect only through one of the setters.
    ThicknessComponentOverrides thicknessOverrides() const { return m_thicknessOverrides.value(); }
    double discountPercent() const { return m_discountPercent.value(); }
    double discountAmountInclVat() const { return m_discountAmountInclVat.value(); }
    double additionalMarginPercent() const { return m_additionalMarginPercent.value(); }
    double additionalAmountInclVat() const { return m_additionalAmountInclVat.value(); }
    double manualPriceInclVat() const { return m_manualPriceInclVat.value(); }
    // Kept for display and callers; no computed value reads it. The effect on the price comes from
    // paymentTypeAdjustmentPercent().
    QString paymentType() const { return m_paymentType.value(); }
    double paymentTypeAdjustmentPercent() const { return m_paymentTypeAdjustmentPercent.value(); }
    bool isShippingExcluded() const { return m_isShippingExcluded.value(); }
    bool isAssemblyExcluded() const { return m_isAssemblyExcluded.value(); }

    // Storing the value already held does nothing: setAFull(2) on a layout with aFull 2 keeps
    // adjustments and overrides. A different value clears both before the setter returns, or when
    // the outermost update group ends. Either way a binding placed on the property from outside is
    // removed.
    void setAFull(int value) { m_aFull.setValue(value); }
    void setAHalf(bool value) { m_aHalf.setValue(value); }
    void setBFull(int value) { m_bFull.setValue(value); }
    void setBHalf(bool value) { m_bHalf.setValue(value); }
    void setHFull(int value) { m_hFull.setValue(value); }
    void setHHalf(bool value) { m_hHalf.setValue(value); }
    // The flag setters trigger the material effect, so a real change clears the thickness
    // overrides before any later call sees them.
    void setIsOfficial(bool value) { m_isOfficial.setValue(value); }
    void setIsStainless(bool value) { m_isStainless.setValue(value); }
    // Replaces the whole set, while setThicknessOverride() changes one component. Call it after
    // the module and flag setters, whose effects would otherwise clear it again.
    void setThicknessOverrides(const ThicknessComponentOverrides &value) { m_thicknessOverrides.setValue(value); }
    // The adjustment setters store what they are given, without a range check.
    // maxDiscountPercent() is published beside them and not consulted here, so a caller that needs
    // the limit compares the two.
    void setDiscountPercent(double value) { m_discountPercent.setValue(value); }
    void setDiscountAmountInclVat(double value) { m_discountAmountInclVat.setValue(value); }
    void setAdditionalMarginPercent(double value) { m_additionalMarginPercent.setValue(value); }
    void setAdditionalAmountInclVat(double value) { m_additionalAmountInclVat.setValue(value); }
    void setManualPriceInclVat(double value) { m_manualPriceInclVat.setValue(value); }
    // Changes no price on its own; callers set the matching percentage with the next setter.
    void setPaymentType(const QString &value) { m_paymentType.setValue(value); }
    void setPaymentTypeAdjustmentPercent(double value) { m_paymentTypeAdjustmentPercent.setValue(value); }
    // The exclusions travel with the price adjustments, so switching one reprices the tank from
    // the existing bill instead of building a new one.
    void setIsShippingExcluded(bool value) { m_isShippingExcluded.setValue(value); }
    void setIsAssemblyExcluded(bool value) { m_isAssemblyExcluded.setValue(value); }

    // The handles point at the members and must not be used after the controller is gone. A
    // binding set through one replaces the stored value until the matching setter is called, which
    // removes the binding.
    QBindable<int> bindableAFull() { return &m_aFull; }
    QBindable<bool> bindableAHalf() { return &m_aHalf; }
    QBindable<int> bindableBFull() { return &m_bFull; }
    QBindable<bool> bindableBHalf() { return &m_bHalf; }
    QBindable<int> bindableHFull() { return &m_hFull; }
    QBindable<bool> bindableHHalf() { return &m_hHalf; }
    QBindable<bool> bindableIsOfficial() { return &m_isOfficial; }
    QBindable<bool> bindableIsStainless() { return &m_isStainless; }
    // There is no Q_PROPERTY for the override set, so this handle and the getter serve C++
    // callers; QML sees the resulting thicknesses instead.
    QBindable<ThicknessComponentOverrides> bindableThicknessOverrides() { return &m_thicknessOverrides; }
    QBindable<double> bindableDiscountPercent() { return &m_discountPercent; }
    QBindable<double> bindableDiscountAmountInclVat() { return &m_discountAmountInclVat; }
    QBindable<double> bindableAdditionalMarginPercent() { return &m_additionalMarginPercent; }
    QBindable<double> bindableAdditionalAmountInclVat() { return &m_additionalAmountInclVat; }
    QBindable<double> bindableManualPriceInclVat() { return &m_manualPriceInclVat; }
    QBindable<QString> bindablePaymentType() { return &m_paymentType; }
    QBindable<double> bindablePaymentTypeAdjustmentPercent() { return &m_paymentTypeAdjustmentPercent; }
    QBindable<bool> bindableIsShippingExcluded() { return &m_isShippingExcluded; }
    QBindable<bool> bindableIsAssemblyExcluded() { return &m_isAssemblyExcluded; }

    // Computed values.
    bool hasThicknessOverrides() const { return m_hasThicknessOverrides.value(); }
    // The layout and flags as one value, with each half module as a count of 0 or 1. Dimensions,
    // validation, thicknesses and bill all start from it.
    TankParametersModel tankParams() const { return m_tankParams.value(); }
    // A calculator over the tank, the settings' rules and prices and, with overrides, the
    // effective thicknesses. Cheap to make; the bill page reads its lines.
    BomCalculatorService calculatorService() const;
    // Taken from the effective snapshot, so it shows the user's override where there is one and
    // the rule's value otherwise.
    double baseThickness() const { return m_baseThickness.value(); }
    double roofThickness() const { return m_roofThickness.value(); }
    // One entry per layer in the snapshot's order, as a QList because that is the type the QML
    // property carries.
    QList<double> layerThicknesses() const { return m_layerThicknesses.value(); }
    // The thicknesses an offer stores with the tank.
    ResolvedThicknessSnapshot effectiveThicknessSnapshot() const { return m_effectiveThicknessSnapshot.value(); }
    // The outer sizes come from the layout and the module sizes in the settings, so they can
    // change without any module being touched.
    double lengthCm() const { return m_lengthCm.value(); }
    double widthCm() const { return m_widthCm.value(); }
    double heightCm() const { return m_heightCm.value(); }
    // More than a display value: the volume also helps select the thickness rules and picks the
    // pricing tier.
    double volumeM3() const { return m_volumeM3.value(); }
    // The messages are produced in the interface language and rebuilt when it changes, so compare
    // neither their text nor a stored copy.
    QStringList validationErrors() const { return m_validationErrors.value(); }
    // Decided by the height and area policy from the layout, the manager flag and the signed-in
    // user. It does not look at validationErrors(), so a caller that needs both conditions asks
    // for both.
    bool canProceedToPricing() const { return m_canProceedToPricing.value(); }
    // Comes from the same pricing result as finalPriceTl() and the display prices, so the figures
    // belong to one state of the tank.
    double totalCostTl() const { return m_totalCostTl.value(); }
    double finalPriceTl() const { return m_finalPriceTl.value(); }
    // Reads the same settings value as displayUsdRate(); the two are equal.
    double usdRate() const { return m_usdRate.value(); }
    // The whole tier for C++ callers. marginPercent() and maxDiscountPercent() are its two numbers
    // unpacked for QML.
    VolumePricingPolicy volumePricingPolicy() const { return m_volumePricingPolicy.value(); }
    // The margin of the volume tier, separate from additionalMarginPercent(), which is an
    // adjustment set by callers.
    double marginPercent() const { return m_marginPercent.value(); }
    double maxDiscountPercent() const { return m_maxDiscountPercent.value(); }
    QString displayCurrency() const { return m_displayCurrency.value(); }
    double displayUsdRate() const { return m_displayUsdRate.value(); }
    double displayEurRate() const { return m_displayEurRate.value(); }
    // Taken ready-made from the pricing result; this class does no conversion with the display
    // rates.
    double displayPriceExclVat() const { return m_displayPriceExclVat.value(); }
    double displayPriceInclVat() const { return m_displayPriceInclVat.value(); }

    // Use the handles of computed values for reading and observing. Setting a value through one
    // would end the binding from bindComputedValues(), and the figure would stop following the
    // state.
    QBindable<bool> bindableHasThicknessOverrides() { return &m_hasThicknessOverrides; }
    // Notifies for material and project flags too, as they are part of the tank parameters.
    QBindable<TankParametersModel> bindableTankParams() { return &m_tankParams; }
    QBindable<double> bindableBaseThickness() { return &m_baseThickness; }
    QBindable<double> bindableRoofThickness() { return &m_roofThickness; }
    QBindable<QList<double>> bindableLayerThicknesses() { return &m_layerThicknesses; }
    // The common source of base, roof and layer thicknesses; observe this one to get a single
    // notification for a change that touches several of them.
    QBindable<ResolvedThicknessSnapshot> bindableEffectiveThicknessSnapshot() { return &m_effectiveThicknessSnapshot; }
    QBindable<double> bindableLengthCm() { return &m_lengthCm; }
    QBindable<double> bindableWidthCm() { return &m_widthCm; }
    QBindable<double> bindableHeightCm() { return &m_heightCm; }
    QBindable<double> bindableVolumeM3() { return &m_volumeM3; }
    QBindable<QStringList> bindableValidationErrors() { return &m_validationErrors; }
    QBindable<bool> bindableCanProceedToPricing() { return &m_canProceedToPricing; }
    QBindable<double> bindableTotalCostTl() { return &m_totalCostTl; }
    QBindable<double> bindableFinalPriceTl() { return &m_finalPriceTl; }
    QBindable<double> bindableUsdRate() { return &m_usdRate; }
    // For C++ observers that want margin and discount limit together; the policy type has no
    // Q_PROPERTY here.
    QBindable<VolumePricingPolicy> bindableVolumePricingPolicy() { return &m_volumePricingPolicy; }
    QBindable<double> bindableMarginPercent() { return &m_marginPercent; }
    QBindable<double> bindableMaxDiscountPercent() { return &m_maxDiscountPercent; }
    QBindable<QString> bindableDisplayCurrency() { return &m_displayCurrency; }
    QBindable<double> bindableDisplayUsdRate() { return &m_displayUsdRate; }
    QBindable<double> bindableDisplayEurRate() { return &m_displayEurRate; }
    QBindable<double> bindableDisplayPriceExclVat() { return &m_displayPriceExclVat; }
    QBindable<double> bindableDisplayPriceInclVat() { return &m_displayPriceInclVat; }

    // The pricing input of the current state: what TankPricing computes the figures from.
    TankPricingInput pricingInput() const;

    // Nothing else in the class reads this flag: the resets, the saved preferences and the
    // computed values leave it alone, so whoever sets it must also clear it.
    bool tankConfiguratorRevisionSubmitting() const { return m_revisionSubmitting.value(); }
    void setTankConfiguratorRevisionSubmitting(bool value) { m_revisionSubmitting.setValue(value); }
    QBindable<bool> bindableTankConfiguratorRevisionSubmitting() { return &m_revisionSubmitting; }

    // Every price adjustment back to its default.
    Q_INVOKABLE void resetPriceAdjustments();
    // Also run by the effects after a module, material or project change. Price adjustments stay
    // as they are.
    Q_INVOKABLE void resetThicknessOverrides();
    // Adds to the overrides already set. The entry lasts until a reset, another call for the same
    // target, or a change of module or flag.
    void setThicknessOverride(const ThicknessComponentTarget &target, double mm);
    // The overrides that reproduce a stored snapshot under the current rules; none: no overrides.
    // Callers set the module values and flags first.
    void hydrateThicknessOverrides(const std::optional<ResolvedThicknessSnapshot> &stored);
    // The sheet thicknesses of the current material that have a price, ascending.
    Q_INVOKABLE QList<double> inventoryThicknessMm() const;

    // Restores the saved layout at start-up; from then on every layout change is saved.
    QCoro::Task<void> loadTankConfiguratorPreferences();

Q_SIGNALS:
    // The signals of the inputs are emitted by the properties themselves, which get them as
    // callbacks, so the setters contain no emit. Inside an update group they are held back until
    // the group ends.
    void aFullChanged();
    void aHalfChanged();
    void bFullChanged();
    void bHalfChanged();
    void hFullChanged();
    void hHalfChanged();
    void isOfficialChanged();
    void isStainlessChanged();
    // Not the NOTIFY signal of any Q_PROPERTY; it is there for C++ connections to the override
    // set.
    void thicknessOverridesChanged();
    void discountPercentChanged();
    void discountAmountInclVatChanged();
    void additionalMarginPercentChanged();
    void additionalAmountInclVatChanged();
    void manualPriceInclVatChanged();
    void paymentTypeChanged();
    void paymentTypeAdjustmentPercentChanged();
    void isShippingExcludedChanged();
    void isAssemblyExcludedChanged();

    // Shared by five properties, so one action can emit it several times. A first override for the
    // base sheet that differs from the rule changes the override flag, the effective snapshot and
    // the base thickness: three emissions. Handlers must bear repetition.
    void thicknessChanged();
    // Comes from the tank parameters as well as from the sizes and the volume, so switching the
    // material emits it although no dimension has changed.
    void dimensionsChanged();
    // Covers both the error list and canProceedToPricing(), so it can also follow a change of
    // language, manager flag or user.
    void validationChanged();
    // Emitted separately by cost, prices, tier, margin and discount limit. A handler that reads
    // several figures may therefore run more than once for one change.
    void pricingChanged();
    // A new dollar rate emits this twice, once for usdRate and once for displayUsdRate.
    void currencyChanged();
    void tankConfiguratorRevisionSubmittingChanged();

private:
    // Called once, by the constructor. Inside it, a property that holds a pointer is bound before
    // the bindings that dereference it.
    void bindComputedValues();
    // Records the starting layout and material, then subscribes the three effects below to the six
    // modules and two flags.
    void startEffects();
    // Compares all six module values with the last ones seen and clears adjustments and overrides
    // when they differ.
    void runDimensionEffect();
    // The same comparison for the two flags, clearing only the overrides.
    void runMaterialEffect();
    // Saves modules and flags, not adjustments or overrides, so those two do not survive a restart
    // through the preferences.
    void runPersistenceEffect();
    // A copy of the user, or nothing when signed out. Inside a binding the call also subscribes
    // that binding to the user.
    std::optional<AppUser> signedInUser() const;
    // The effective thicknesses when the user chose any; none: the rules decide.
    std::optional<ResolvedThicknessSnapshot> calculatorThicknessSnapshot() const;
    // The value of the snapshot properties before their bindings first run.
    static ResolvedThicknessSnapshot noThicknessSnapshot() { return ResolvedThicknessSnapshot(0, 0, {}, 0, 0); }

    // The three sources below are used by the bindings and effects, so they are set in the
    // constructor's initialiser list before either starts.
    AppSettings &m_settings;
    // A handle to a property owned elsewhere, not a copy of the user, so each read gives the
    // current one.
    UserBindable m_currentUser;
    const TankConfiguratorPreferencesService &m_preferences;

    // Empty until the first effect run, so the starting state does not count as a change. The
    // order is a, b, h, each full before half, with the half flag as 0 or 1.
    std::optional<std::array<int, 6>> m_previousDimensions;
    // Project flag first, then material, matching the array built in runMaterialEffect().
    std::optional<std::array<bool, 2>> m_previousMaterialStatus;
    // Gates saving. False from construction and again during each restore, true once a restore has
    // finished.
    bool m_preferencesLoaded = false;

    // A new state has two full modules in each direction, no half modules and stainless steel.
    // Properties without an explicit value start at their type's default: 0, false or empty. These
    // starting values do not emit the change signals.
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(TankConfiguratorController, int, m_aFull, 2, &TankConfiguratorController::aFullChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, bool, m_aHalf, &TankConfiguratorController::aHalfChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(TankConfiguratorController, int, m_bFull, 2, &TankConfiguratorController::bFullChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, bool, m_bHalf, &TankConfiguratorController::bHalfChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(TankConfiguratorController, int, m_hFull, 2, &TankConfiguratorController::hFullChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, bool, m_hHalf, &TankConfiguratorController::hHalfChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, bool, m_isOfficial, &TankConfiguratorController::isOfficialChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(TankConfiguratorController, bool, m_isStainless, true, &TankConfiguratorController::isStainlessChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, ThicknessComponentOverrides, m_thicknessOverrides, &TankConfiguratorController::thicknessOverridesChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_discountPercent, &TankConfiguratorController::discountPercentChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_discountAmountInclVat, &TankConfiguratorController::discountAmountInclVatChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_additionalMarginPercent, &TankConfiguratorController::additionalMarginPercentChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_additionalAmountInclVat, &TankConfiguratorController::additionalAmountInclVatChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_manualPriceInclVat, &TankConfiguratorController::manualPriceInclVatChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, QString, m_paymentType, &TankConfiguratorController::paymentTypeChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_paymentTypeAdjustmentPercent, &TankConfiguratorController::paymentTypeAdjustmentPercentChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, bool, m_isShippingExcluded, &TankConfiguratorController::isShippingExcludedChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, bool, m_isAssemblyExcluded, &TankConfiguratorController::isAssemblyExcludedChanged)

    // What pricing reads of the settings, as one value: a new one at every settings change.
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, std::shared_ptr<const TankPricingSettings>, m_pricingSettings)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, TankPriceAdjustments, m_priceAdjustments)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(TankConfiguratorController, ResolvedThicknessSnapshot, m_liveThicknessSnapshot, noThicknessSnapshot())
    // The bill is computed once per change and shared by cost, price and the display prices.
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, std::shared_ptr<const TankPricingBill>, m_bill)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, TankPricingResult, m_pricing)

    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, bool, m_hasThicknessOverrides, &TankConfiguratorController::thicknessChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, TankParametersModel, m_tankParams, &TankConfiguratorController::dimensionsChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(TankConfiguratorController, ResolvedThicknessSnapshot, m_effectiveThicknessSnapshot, noThicknessSnapshot(), &TankConfiguratorController::thicknessChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_baseThickness, &TankConfiguratorController::thicknessChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_roofThickness, &TankConfiguratorController::thicknessChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, QList<double>, m_layerThicknesses, &TankConfiguratorController::thicknessChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_lengthCm, &TankConfiguratorController::dimensionsChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_widthCm, &TankConfiguratorController::dimensionsChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_heightCm, &TankConfiguratorController::dimensionsChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_volumeM3, &TankConfiguratorController::dimensionsChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, QStringList, m_validationErrors, &TankConfiguratorController::validationChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, bool, m_canProceedToPricing, &TankConfiguratorController::validationChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_totalCostTl, &TankConfiguratorController::pricingChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_finalPriceTl, &TankConfiguratorController::pricingChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_usdRate, &TankConfiguratorController::currencyChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, VolumePricingPolicy, m_volumePricingPolicy, &TankConfiguratorController::pricingChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_marginPercent, &TankConfiguratorController::pricingChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_maxDiscountPercent, &TankConfiguratorController::pricingChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, QString, m_displayCurrency, &TankConfiguratorController::currencyChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_displayUsdRate, &TankConfiguratorController::currencyChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_displayEurRate, &TankConfiguratorController::currencyChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_displayPriceExclVat, &TankConfiguratorController::pricingChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, double, m_displayPriceInclVat, &TankConfiguratorController::pricingChanged)

    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorController, bool, m_revisionSubmitting, &TankConfiguratorController::tankConfiguratorRevisionSubmittingChanged)

    std::vector<QPropertyNotifier> m_effects;
};

// The configurator state, made on first use.
inline TankConfiguratorController &tankConfigController() { return TankConfiguratorController::instance(); }

} // namespace quorvalin
