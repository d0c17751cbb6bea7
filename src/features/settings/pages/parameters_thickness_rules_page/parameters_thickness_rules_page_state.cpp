/*
 * Runs the page that edits the sheet thickness recipe and the priced inventory of two steel
 * materials, stainless and galvanized. Recipe edits go to a material's texts first, and rebuild()
 * then parses both materials into the controller's draft; inventory edits go straight to the
 * draft's steel parameters. Either way refreshDerived() must run before contentChanged is emitted,
 * because it computes the cached save and reset flags. The editor sheets work on copies and hand
 * their result back through the finish methods. save() persists the draft through the save flow,
 * and only while the save flag is set.
 */
#include "features/settings/pages/parameters_thickness_rules_page/parameters_thickness_rules_page_state.h"

#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "features/settings/utils/thickness_recipe_texts.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace quorvalin {

namespace {

const QString kChromeMaterialKey = QStringLiteral("thickness_rules_material_chrome");
const QString kGalvanizedMaterialKey = QStringLiteral("thickness_rules_material_galvanized");
// Must not exceed the layer count that MaterialRecipeTexts builds slots for; otherwise the layer
// rows would name slots that have no text.
constexpr int kThicknessPageMaxLayerCount = 4;

// Keys brought to their sheet thickness slot; of two keys of one slot the later entry counts.
template <typename V> std::map<double, V> canonicalThicknessMap(const ThicknessKeyedMap<V> &map)
{
    // Entries are written in the order of the map, so when two keys normalize to the same slot the
    // second overwrites the first and the result has one entry fewer.
    std::map<double, V> canonical;
    for (const auto &[mm, value] : map.entries())
        canonical[normalizeDynamicSheetThicknessPriceMm(mm)] = value;
    return canonical;
}

bool pricesAreValid(const BomPriceParameter &parameter)
{
    const auto &entries = parameter.valuesByThicknessMm().entries();
    // Zero is an accepted price; negative, infinite and NaN prices are not. A parameter without
    // entries passes.
    return std::all_of(entries.begin(), entries.end(),
                       [](const auto &entry) { return std::isfinite(entry.second) && entry.second >= 0; });
}

// A free function that takes its arguments by value, so the coroutine frame owns the guarded
// pointer and a share of the result holder however long the write takes.
QCoro::Task<void> persistThicknessPageDrafts(QPointer<ParametersController> controller,
                                             std::shared_ptr<std::optional<QString>> refusal)
{
    if (!controller)
        co_return;
    auto persisting = controller->persistThicknessRules();
    const std::optional<QString> message = co_await persisting;
    *refusal = message;
}

// The guarded pointer is tested when the task starts, since the page may have been destroyed by
// then.
QCoro::Task<void> runThicknessPageSave(QPointer<ParametersThicknessRulesPageState> state)
{
    if (!state)
        co_return;
    auto saving = state->save();
    co_await saving;
}

} // namespace

ParametersThicknessRulesPageState::ParametersThicknessRulesPageState(QObject *parent)
    : ParametersThicknessRulesPageState(AppSettings::instance(), SettingsSaveFlow::Effects(), parent)
{
}

// The text language and both baselines are read from m_controller, and members are initialized in
// declaration order, so the class must declare the controller before them. The baselines are what
// hasThicknessRulesChanges() compares the draft with.
ParametersThicknessRulesPageState::ParametersThicknessRulesPageState(AppSettings &settings,
                                                                     SettingsSaveFlow::Effects effects, QObject *parent)
    : QObject(parent), m_settings(settings), m_controller(new ParametersController(settings, this)),
      m_saveFlow(new SettingsSaveFlow(std::move(effects), this)), m_textLang(m_controller->numberLang()),
      m_baselineRules(m_controller->draftThicknessRules().clone()), m_baselineSteelParams(m_controller->draftSteelParams())
{
    // The texts are written before anything listens: opening the page changes no draft.
    const ThicknessRules &draft = m_controller->draftThicknessRules();
    m_chrome = MaterialRecipeTexts::fromProfile(draft.chrome(), m_textLang);
    m_galvanized = MaterialRecipeTexts::fromProfile(draft.galvanized(), m_textLang);
    refreshDerived();
    connect(m_saveFlow, &SettingsSaveFlow::isSavingChanged, this, &ParametersThicknessRulesPageState::isSavingChanged);
    // The notifier object must be kept in a member: the callback is unregistered as soon as that
    // object is destroyed.
    m_numberLangNotifier = m_settings.bindableNumberLangCode().addNotifier([this] { onNumberLangChanged(); });
    // The labels are texts of the interface language.
    m_localeNotifier = m_settings.bindableLocale().addNotifier([this] { Q_EMIT contentChanged(); });
}

ParametersThicknessRulesPageState::~ParametersThicknessRulesPageState() = default;

void ParametersThicknessRulesPageState::setView(QQuickItem *view)
{
    if (m_presence.setView(view))
        Q_EMIT viewChanged();
}

void ParametersThicknessRulesPageState::setIsStainless(bool isStainless)
{
    if (m_isStainless == isStainless)
        return;
    m_isStainless = isStainless;
    // The reset flag is about the shown material, so it is recomputed before the signals make the
    // view read it.
    refreshDerived();
    Q_EMIT isStainlessChanged();
    Q_EMIT contentChanged();
}

void ParametersThicknessRulesPageState::setSelectedLayerCount(int count)
{
    // A count of 0 becomes 1 and a count of 7 becomes 4. The save and reset flags do not depend on
    // the count, so they are not recomputed.
    count = std::clamp(count, 1, kThicknessPageMaxLayerCount);
    if (m_selectedLayerCount == count)
        return;
    m_selectedLayerCount = count;
    Q_EMIT selectedLayerCountChanged();
    Q_EMIT contentChanged();
}

const QString &ParametersThicknessRulesPageState::currentSteelKey() const
{
    return m_isStainless ? ParametersController::kSteelStainlessKey : ParametersController::kSteelGalvanizedKey;
}

// Slots whose text does not parse take the built-in default of the material, not the value that
// was last stored.
MaterialThicknessProfile ParametersThicknessRulesPageState::rebuiltProfile(bool isStainless) const
{
    return texts(isStainless).buildProfile(
        isStainless ? ThicknessRules::defaultChromeProfile() : ThicknessRules::defaultGalvanizedProfile(), m_textLang);
}

void ParametersThicknessRulesPageState::rebuild()
{
    // The draft has to be updated first, because refreshDerived() compares the draft with the
    // baseline and the defaults. Both materials are rebuilt, whichever one is shown.
    m_controller->updateDraftProfiles(rebuiltProfile(true), rebuiltProfile(false));
    for (const QString &key : ParametersController::steelKeys()) {
        // A steel without a draft parameter keeps the validity flag it had.
        if (const std::optional<BomPriceParameter> parameter = m_controller->draftSteelParam(key))
            m_controller->setDraftSteelPriceValid(key, pricesAreValid(*parameter));
    }
    refreshDerived();
    Q_EMIT contentChanged();
}

void ParametersThicknessRulesPageState::refreshDerived()
{
    // Saving needs a change, valid prices, and an inventory that stocks each thickness the recipes
    // use. Both materials are checked, so a gap in the hidden one blocks saving too. With 1 and 2
    // in stock, a recipe using 1.5 keeps the flag false.
    m_canSave = hasThicknessRulesChanges() && m_controller->allDraftSteelPricesValid()
                && profileUsesOnlyInventory(rebuiltProfile(true), m_controller->draftSteelParam(ParametersController::kSteelStainlessKey))
                && profileUsesOnlyInventory(rebuiltProfile(false), m_controller->draftSteelParam(ParametersController::kSteelGalvanizedKey));
    const MaterialThicknessProfile &defaults =
        m_isStainless ? ThicknessRules::defaultChromeProfile() : ThicknessRules::defaultGalvanizedProfile();
    m_canReset = !(currentDraftProfile() == defaults);
}

void ParametersThicknessRulesPageState::onNumberLangChanged()
{
    const QString lang = m_settings.numberLangCode();
    if (lang == m_textLang)
        return;
    // Both sets of texts are rewritten before m_textLang changes, since the old language is needed
    // to parse them. Leaving them would make the next rebuild read them by the wrong number rules.
    m_chrome.reformat(m_textLang, lang);
    m_galvanized.reformat(m_textLang, lang);
    m_textLang = lang;
    refreshDerived();
    Q_EMIT contentChanged();
}

void ParametersThicknessRulesPageState::showAlert(const QString &key)
{
    m_saveFlow->effects().showSnackBar(view(), translate(key), AppSnackBarType::Alert);
}

bool ParametersThicknessRulesPageState::steelParamsEqual(const std::optional<BomPriceParameter> &a,
                                                         const std::optional<BomPriceParameter> &b)
{
    // Two absent parameters are equal; one absent and one present are not.
    if (!a || !b)
        return !a && !b;
    if (a->value() != b->value() || a->currency() != b->currency())
        return false;
    // Prices are compared by normalized thickness, so keys that differ only in how the thickness
    // was written do not count as a change.
    const std::map<double, double> pricesA = canonicalThicknessMap(a->valuesByThicknessMm());
    const std::map<double, double> pricesB = canonicalThicknessMap(b->valuesByThicknessMm());
    // With equal sizes, finding each thickness of the first map in the second is enough to prove
    // that the key sets match.
    if (pricesA.size() != pricesB.size())
        return false;
    for (const auto &[mm, price] : pricesA) {
        const auto theirs = pricesB.find(mm);
        if (theirs == pricesB.end() || theirs->second != price)
            return false;
    }
    const std::map<double, PriceCurrency> currenciesA = canonicalThicknessMap(a->currenciesByThicknessMm());
    const std::map<double, PriceCurrency> currenciesB = canonicalThicknessMap(b->currenciesByThicknessMm());
    for (const auto &[mm, price] : pricesA) {
        const auto ours = currenciesA.find(mm);
        const auto theirs = currenciesB.find(mm);
        // A thickness without its own currency is priced in the parameter's. An explicit Tl entry
        // thus equals a missing one when the parameter is in Tl. Currencies of thicknesses that
        // have no price are ignored.
        const PriceCurrency currencyA = ours == currenciesA.end() ? a->currency() : ours->second;
        const PriceCurrency currencyB = theirs == currenciesB.end() ? b->currency() : theirs->second;
        if (currencyA != currencyB)
            return false;
    }
    return true;
}

bool ParametersThicknessRulesPageState::profileUsesOnlyInventory(const MaterialThicknessProfile &profile,
                                                                 const std::optional<BomPriceParameter> &parameter)
{
    // Without a parameter there is no inventory to match, which blocks saving even for a recipe
    // that uses no thickness.
    if (!parameter)
        return false;
    const std::vector<double> keys = parameter->valuesByThicknessMm().keys();
    const std::vector<double> used = profile.collectThicknessMmValues();
    return std::all_of(used.begin(), used.end(),
                       [&keys](double mm) { return ThicknessRecipeTexts::inventoryMatch(keys, mm).has_value(); });
}

std::vector<double> ParametersThicknessRulesPageState::inventoryMmSorted(const std::optional<BomPriceParameter> &parameter)
{
    if (!parameter)
        return {};
    std::vector<double> keys = parameter->valuesByThicknessMm().keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool ParametersThicknessRulesPageState::hasThicknessRulesChanges() const
{
    if (!(m_controller->draftThicknessRules() == m_baselineRules))
        return true;
    for (const QString &key : ParametersController::steelKeys()) {
        const auto baseline = m_baselineSteelParams.find(key);
        // A key missing from the baseline becomes an empty optional, so a parameter added since
        // then counts as a change and one absent on both sides does not.
        const std::optional<BomPriceParameter> baselineParameter =
            baseline == m_baselineSteelParams.end() ? std::nullopt : std::make_optional(baseline->second);
        if (!steelParamsEqual(m_controller->draftSteelParam(key), baselineParameter))
            return true;
    }
    return false;
}

std::vector<double> ParametersThicknessRulesPageState::currentInventoryMm() const
{
    return inventoryMmSorted(m_controller->draftSteelParam(currentSteelKey()));
}

bool ParametersThicknessRulesPageState::isMmUsedInCurrentRecipe(double mm) const
{
    // Looks at the draft of the shown material only; the other material has its own inventory.
    const std::vector<double> used = currentDraftProfile().collectThicknessMmValues();
    return std::any_of(used.begin(), used.end(), [mm](double value) { return ThicknessRecipeTexts::mmEquals(value, mm); });
}

QVariantMap ParametersThicknessRulesPageState::recipeViews() const
{
    QVariantMap views;
    const MaterialRecipeTexts &current = texts(m_isStainless);
    for (const QString &key : MaterialRecipeTexts::slotKeys()) {
        // The official roof and layer values get no view; they stay in the texts and pass through
        // buildProfile().
        if (MaterialRecipeTexts::isVolumeAwareSlot(key))
            views.insert(key, current.view(key, m_textLang).toVariantMap());
    }
    return views;
}

QVariantList ParametersThicknessRulesPageState::inventoryChips() const
{
    QVariantList chips;
    const std::optional<BomPriceParameter> parameter = m_controller->draftSteelParam(currentSteelKey());
    // An absent parameter gives an empty list, so the loop body, which dereferences it, does not
    // run.
    for (const double mm : inventoryMmSorted(parameter)) {
        const QString priceLine = ThicknessRecipeTexts::format(parameter->priceForThicknessMm(mm), m_textLang)
                                  + ThicknessRecipeTexts::priceSuffix(parameter->currencyForThicknessMm(mm));
        chips.append(QVariantMap{{QStringLiteral("mm"), mm},
                                 {QStringLiteral("label"), ThicknessRecipeTexts::mmLabel(mm, m_textLang)},
                                 {QStringLiteral("priceLine"), priceLine}});
    }
    return chips;
}

QVariantList ParametersThicknessRulesPageState::layerRows() const
{
    QVariantList rows;
    const QString layerLabel = LabelTranslation::translateTitleCase(QStringLiteral("thickness_rules_layer_middle"));
    // Rows run from the highest layer down to layer 1, with the base last. A count of 3 gives
    // normalLayer_3_3, normalLayer_3_2, normalLayer_3_1 and then baseK3.
    for (int n = m_selectedLayerCount; n >= 1; --n) {
        // The label is copied for each row because replace() changes the string in place and would
        // use up the placeholder on the first pass.
        rows.append(QVariantMap{{QStringLiteral("label"), QString(layerLabel).replace(QStringLiteral("{n}"), QString::number(n))},
                                {QStringLiteral("slotKey"), MaterialRecipeTexts::normalLayerSlotKey(m_selectedLayerCount, n)}});
    }
    // Counts 1 and 2 share this base slot; 3 and 4 have their own. The literals must match the
    // slot keys of MaterialRecipeTexts.
    QString baseKey = QStringLiteral("baseLow");
    if (m_selectedLayerCount == 3)
        baseKey = QStringLiteral("baseK3");
    else if (m_selectedLayerCount == 4)
        baseKey = QStringLiteral("baseK4");
    rows.append(QVariantMap{{QStringLiteral("label"), LabelTranslation::translateTitleCase(QStringLiteral("thickness_rules_section_base"))},
                            {QStringLiteral("slotKey"), baseKey}});
    return rows;
}

QString ParametersThicknessRulesPageState::currentMaterialLabel() const
{
    return translate(m_isStainless ? kChromeMaterialKey : kGalvanizedMaterialKey);
}

QString ParametersThicknessRulesPageState::materialText(const QString &key) const
{
    return translate(key).replace(QStringLiteral("{material}"), currentMaterialLabel());
}

QString ParametersThicknessRulesPageState::labelWithMaterial(const QString &key) const
{
    // Title case is applied after the material name has been inserted, so the name is cased along
    // with the rest.
    return LabelTranslation::toTitleCaseLocale(materialText(key), m_settings.languageCode());
}

VolumeThicknessEditorSheetState *ParametersThicknessRulesPageState::makeLadderSheet(const QString &slotKey)
{
    // The editor works on volume-aware values, so an official slot gets no sheet and the caller
    // must expect null.
    if (!MaterialRecipeTexts::isVolumeAwareSlot(slotKey))
        return nullptr;
    const std::vector<double> inventory = currentInventoryMm();
    auto *sheet = new VolumeThicknessEditorSheetState(m_textLang, inventory,
                                                      texts(m_isStainless).readSlot(slotKey, m_textLang, inventory), this);
    // The sheet is modal: its value goes to the slot and material it was opened for.
    m_ladderTargets[sheet] = {slotKey, m_isStainless};
    // Drops the entry of a sheet destroyed without being finished, so that a later sheet allocated
    // at the same address cannot meet a stale target.
    connect(sheet, &QObject::destroyed, this, [this, sheet] { m_ladderTargets.erase(sheet); });
    return sheet;
}

void ParametersThicknessRulesPageState::finishLadderSheet(VolumeThicknessEditorSheetState *sheet, bool saved)
{
    const auto target = m_ladderTargets.find(sheet);
    // A sheet that was already finished has no target any more, so a second call for it does
    // nothing.
    if (target == m_ladderTargets.end())
        return;
    // Copied out first, because erasing the entry invalidates the iterator.
    const LadderSheetTarget opened = target->second;
    m_ladderTargets.erase(target);
    // A sheet that shows the state deletes it with itself.
    if (sheet->parent() == this)
        sheet->deleteLater();
    if (!saved || !isShown())
        return;
    // The sheet can still be read after deleteLater(), which defers the deletion until control is
    // back in the event loop.
    const std::optional<VolumeAwareThickness> value = sheet->result();
    if (!value)
        return;
    (opened.isStainless ? m_chrome : m_galvanized).applySlot(opened.slotKey, *value, m_textLang);
    rebuild();
}

// Writes to the material shown now, unlike finishLadderSheet(), which uses the one noted when its
// sheet was opened.
void ParametersThicknessRulesPageState::applyVolumeAwareSlot(const QString &slotKey, const VolumeAwareThickness &value)
{
    if (!MaterialRecipeTexts::isVolumeAwareSlot(slotKey))
        return;
    currentTexts().applySlot(slotKey, value, m_textLang);
    rebuild();
}

InventoryEditSheetState *ParametersThicknessRulesPageState::makeInventorySheet(const QVariant &existingMm)
{
    const std::optional<BomPriceParameter> parameter = m_controller->draftSteelParam(currentSteelKey());
    if (!parameter)
        return nullptr;
    InventoryEditSheetState::Inputs inputs;
    inputs.lang = m_textLang;
    inputs.addTitle = labelWithMaterial(QStringLiteral("thickness_rules_inventory_add"));
    inputs.isStainless = m_isStainless;
    bool isNumber = false;
    const double mm = existingMm.toDouble(&isNumber);
    // An unset variant, a value that is not a number and anything not above 0 all open the sheet
    // for adding; this includes the -1 that existingMmValue() gives for no thickness.
    if (existingMm.isValid() && isNumber && mm > 0) {
        inputs.existingMm = mm;
        inputs.initialPrice = parameter->priceForThicknessMm(mm);
        inputs.initialCurrency = parameter->currencyForThicknessMm(mm);
        // A thickness still used by the recipe offers no delete; deleteInventoryMm() checks this
        // again when called.
        inputs.canDelete = !isMmUsedInCurrentRecipe(mm);
    } else {
        // A new thickness starts from the parameter's general price and currency.
        inputs.initialPrice = parameter->value();
        inputs.initialCurrency = parameter->currency();
    }
    return new InventoryEditSheetState(std::move(inputs), this);
}

void ParametersThicknessRulesPageState::finishInventorySheet(InventoryEditSheetState *sheet, bool saved)
{
    if (sheet == nullptr)
        return;
    if (sheet->parent() == this)
        sheet->deleteLater();
    if (!saved || !isShown())
        return;
    // Material and number language come from the sheet, not the page, because either may have
    // changed on the page since the sheet opened.
    applyInventoryEdit(sheet->isStainless(), sheet->existingMm(), sheet->mm()->text(), sheet->price()->text(),
                       sheet->currency(), sheet->lang());
}

void ParametersThicknessRulesPageState::applyInventoryEdit(bool isStainless, const std::optional<double> &existingMm,
                                                           const QString &mmText, const QString &priceText,
                                                           PriceCurrency currency, const QString &lang)
{
    const QString &steelKey = isStainless ? ParametersController::kSteelStainlessKey : ParametersController::kSteelGalvanizedKey;
    const std::optional<BomPriceParameter> parameter = m_controller->draftSteelParam(steelKey);
    if (!parameter)
        return;
    const std::optional<double> mm = ThicknessRecipeTexts::parse(mmText, lang);
    const std::optional<double> price = ThicknessRecipeTexts::parse(priceText, lang);
    // Input that cannot be stored is dropped without a message. A price of 0 is accepted, a
    // thickness of 0 is not.
    if (!mm || *mm <= 0 || !price || *price < 0)
        return;
    const std::vector<double> keys = parameter->valuesByThicknessMm().keys();
    // New entries are stored under the normalized thickness, and the duplicate check uses that
    // same key.
    double key = normalizeDynamicSheetThicknessPriceMm(*mm);
    if (!existingMm) {
        if (ThicknessRecipeTexts::inventoryMatch(keys, key)) {
            showAlert(QStringLiteral("thickness_rules_inventory_duplicate"));
            return;
        }
    } else {
        // An edit writes to the key the inventory already holds, so the typed thickness does not
        // move the entry. Only when that entry no longer exists is the typed thickness used as the
        // key.
        key = ThicknessRecipeTexts::inventoryMatch(keys, *existingMm).value_or(key);
    }
    // Both maps are copies; the draft changes only through updateDraftSteelPrice() below.
    ThicknessKeyedMap<double> prices = parameter->valuesByThicknessMm();
    ThicknessKeyedMap<PriceCurrency> currencies = parameter->currenciesByThicknessMm();
    prices.set(key, *price);
    currencies.set(key, currency);
    // The general price follows the first entry. The map cannot be empty here, as a price has just
    // been set.
    const double value = prices.entries().front().second;
    m_controller->updateDraftSteelPrice(steelKey, parameter->copyWith(value, std::nullopt, prices, currencies));
    // The recipe texts are unchanged, so the profiles need no rebuild, but the new inventory can
    // change whether saving is possible.
    refreshDerived();
    Q_EMIT contentChanged();
}

void ParametersThicknessRulesPageState::deleteInventoryMm(double mm)
{
    // Checked against the current draft, since the recipe may have started using the thickness
    // after a sheet offered to delete it.
    if (isMmUsedInCurrentRecipe(mm)) {
        showAlert(QStringLiteral("thickness_rules_inventory_in_use"));
        return;
    }
    const std::optional<BomPriceParameter> parameter = m_controller->draftSteelParam(currentSteelKey());
    if (!parameter)
        return;
    // Prices and currencies are filtered with the same comparison, so no currency is left behind
    // for a thickness whose price has gone.
    ThicknessKeyedMap<double> prices;
    for (const auto &[key, price] : parameter->valuesByThicknessMm().entries()) {
        if (!ThicknessRecipeTexts::mmEquals(key, mm))
            prices.set(key, price);
    }
    ThicknessKeyedMap<PriceCurrency> currencies;
    for (const auto &[key, currency] : parameter->currenciesByThicknessMm().entries()) {
        if (!ThicknessRecipeTexts::mmEquals(key, mm))
            currencies.set(key, currency);
    }
    // When the last thickness is deleted there is no first entry to read, so the general price
    // stays as it was.
    const double value = prices.isEmpty() ? parameter->value() : prices.entries().front().second;
    m_controller->updateDraftSteelPrice(currentSteelKey(), parameter->copyWith(value, std::nullopt, prices, currencies));
    refreshDerived();
    Q_EMIT contentChanged();
}

void ParametersThicknessRulesPageState::resetCurrentMaterialToDefaults()
{
    if (!isShown())
        return;
    const MaterialThicknessProfile &defaults =
        m_isStainless ? ThicknessRules::defaultChromeProfile() : ThicknessRules::defaultGalvanizedProfile();
    // Only the recipe of the shown material is replaced, and only in the draft. The inventory
    // stays as it is, so if the defaults use a thickness that is not stocked, saving remains
    // blocked until it is added.
    currentTexts() = MaterialRecipeTexts::fromProfile(defaults, m_textLang);
    rebuild();
}

QCoro::Task<bool> ParametersThicknessRulesPageState::save()
{
    // A second request during a running save is refused without a message, so the draft is not
    // written twice at once.
    if (m_saveFlow->isSaving())
        co_return false;
    if (!m_canSave) {
        showAlert(QStringLiteral("thickness_rules_chip_required"));
        co_return false;
    }
    // The page can be destroyed while the save is suspended, so the callbacks hold guarded
    // pointers instead of capturing this.
    const QPointer<ParametersThicknessRulesPageState> self(this);
    const QPointer<ParametersController> controller(m_controller);
    // Shared between two callbacks: the write puts the controller's message here and the refusal
    // callback reads it. Shared ownership keeps it alive for as long as either of them exists.
    auto refusal = std::make_shared<std::optional<QString>>();
    SettingsSaveFlow::Request request;
    // The m_canSave test above has already covered the input.
    request.inputValid = true;
    request.write = [controller, refusal] { return persistThicknessPageDrafts(controller, refusal); };
    request.refusal = [refusal] { return *refusal; };
    request.savedMessageKey = QStringLiteral("thickness_rules_saved");
    request.isPageShown = [self] { return self && self->isShown(); };
    // Gives null once the page has gone, so the flow must accept a missing context.
    request.context = [self]() -> QQuickItem * { return self ? self->view() : nullptr; };
    auto running = m_saveFlow->run(std::move(request));
    const bool saved = co_await running;
    // After the wait only a local value is used, because the page itself may no longer exist.
    co_return saved;
}

void ParametersThicknessRulesPageState::startSave()
{
    // Nobody waits for the result; the outcome reaches the user through messages on the page.
    DetachedTask::start(runThicknessPageSave(QPointer<ParametersThicknessRulesPageState>(this)));
}

} // namespace quorvalin
