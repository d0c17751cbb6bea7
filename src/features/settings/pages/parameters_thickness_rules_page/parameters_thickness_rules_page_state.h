#pragma once

#include "common/utils/page_presence.h"
#include "features/calculator/models/bom_price_parameter.h"
#include "features/settings/controllers/parameters_controller.h"
#include "features/settings/controllers/settings_save_flow.h"
#include "features/settings/models/thickness_rules.h"
#include "features/settings/pages/parameters_thickness_rules_page/inventory_edit_sheet_state.h"
#include "features/settings/pages/parameters_thickness_rules_page/material_recipe_texts.h"
#include "features/settings/pages/parameters_thickness_rules_page/volume_thickness_editor_sheet_state.h"

#include <QCoroTask>
#include <QObject>
#include <QProperty>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <optional>
#include <vector>

namespace quorvalin {

class AppSettings;

// The working state of the sheet thickness page: for stainless and galvanized sheet, every
// recipe value as text (no field binds them: the page sets them from the ladder editor, the
// reset and the number language), the drafts of its own parameters controller, the baseline
// taken at opening, and the inventory and recipe edits. Each user action ends in one rebuild:
// the drafts follow the texts, then contentChanged.
class ParametersThicknessRulesPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(ParametersController *controller READ controller CONSTANT)
    Q_PROPERTY(bool isStainless READ isStainless WRITE setIsStainless NOTIFY isStainlessChanged)
    Q_PROPERTY(int selectedLayerCount READ selectedLayerCount WRITE setSelectedLayerCount NOTIFY selectedLayerCountChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY contentChanged)
    Q_PROPERTY(bool canResetCurrentMaterialToDefaults READ canResetCurrentMaterialToDefaults NOTIFY contentChanged)
    Q_PROPERTY(QString numberLang READ numberLang NOTIFY contentChanged)
    // { slot key: { isLadder, fixedLabel, bandLines: [{ rangeLabel, valueLabel }], isEmpty } } of
    // the shown material.
    Q_PROPERTY(QVariantMap recipeViews READ recipeViews NOTIFY contentChanged)
    // [{ mm, label, priceLine }] of the shown material, ascending.
    Q_PROPERTY(QVariantList inventoryChips READ inventoryChips NOTIFY contentChanged)
    // [{ label, slotKey }]: the wall layers of the chosen layer count from the top, then the base.
    Q_PROPERTY(QVariantList layerRows READ layerRows NOTIFY contentChanged)
    Q_PROPERTY(QString currentMaterialLabel READ currentMaterialLabel NOTIFY contentChanged)
    Q_PROPERTY(QString inventoryAddLabel READ inventoryAddLabel NOTIFY contentChanged)
    Q_PROPERTY(QString resetLabel READ resetLabel NOTIFY contentChanged)

public:
    explicit ParametersThicknessRulesPageState(QObject *parent = nullptr);
    ParametersThicknessRulesPageState(AppSettings &settings, SettingsSaveFlow::Effects effects, QObject *parent = nullptr);
    ~ParametersThicknessRulesPageState() override;

    QQuickItem *view() const { return m_presence.view(); }
    void setView(QQuickItem *view);
    // The navigator removed the page: whatever arrives afterwards changes nothing.
    Q_INVOKABLE void markGone() { m_presence.markGone(); }
    bool isShown() const { return m_presence.isShown(); }

    ParametersController *controller() const { return m_controller; }
    bool isStainless() const { return m_isStainless; }
    void setIsStainless(bool isStainless);
    int selectedLayerCount() const { return m_selectedLayerCount; }
    void setSelectedLayerCount(int count);
    bool isSaving() const { return m_saveFlow->isSaving(); }
    // The language the texts are written in: the device's number language.
    const QString &numberLang() const { return m_textLang; }

    const MaterialRecipeTexts &texts(bool isStainless) const { return isStainless ? m_chrome : m_galvanized; }
    const ThicknessRules &baselineRules() const { return m_baselineRules; }
    // The material's profile rebuilt from its texts.
    MaterialThicknessProfile rebuiltProfile(bool isStainless) const;
    MaterialThicknessProfile currentDraftProfile() const { return rebuiltProfile(m_isStainless); }

    bool hasThicknessRulesChanges() const;
    bool canSave() const { return m_canSave; }
    bool canResetCurrentMaterialToDefaults() const { return m_canReset; }

    // Equal value and currency, and equal prices and currencies once each thickness key is its
    // sheet thickness slot (of two keys of one slot the later counts). Names are not compared.
    static bool steelParamsEqual(const std::optional<BomPriceParameter> &a, const std::optional<BomPriceParameter> &b);
    // Every thickness the profile uses is a key of the parameter.
    static bool profileUsesOnlyInventory(const MaterialThicknessProfile &profile, const std::optional<BomPriceParameter> &parameter);
    static std::vector<double> inventoryMmSorted(const std::optional<BomPriceParameter> &parameter);

    std::vector<double> currentInventoryMm() const;
    bool isMmUsedInCurrentRecipe(double mm) const;
    QVariantMap recipeViews() const;
    QVariantList inventoryChips() const;
    QVariantList layerRows() const;
    QString currentMaterialLabel() const;
    // The translated key with "{material}" filled in, title-cased.
    QString labelWithMaterial(const QString &key) const;
    QString inventoryAddLabel() const { return labelWithMaterial(QStringLiteral("thickness_rules_inventory_add")); }
    QString resetLabel() const { return labelWithMaterial(QStringLiteral("thickness_rules_reset_defaults")); }
    // The translated key with "{material}" filled in (the reset question).
    Q_INVOKABLE QString materialText(const QString &key) const;

    // The ladder editor of one slot of the shown material, made for the sheet and deleted by
    // finishLadderSheet.
    Q_INVOKABLE quorvalin::VolumeThicknessEditorSheetState *makeLadderSheet(const QString &slotKey);
    // Applies a saved sheet's value to the slot it was opened for; the state goes with its sheet.
    Q_INVOKABLE void finishLadderSheet(quorvalin::VolumeThicknessEditorSheetState *sheet, bool saved);
    // Replaces one slot of the shown material and rebuilds.
    void applyVolumeAwareSlot(const QString &slotKey, const VolumeAwareThickness &value);

    // The inventory sheet: adding with a negative or absent thickness, else editing it.
    Q_INVOKABLE quorvalin::InventoryEditSheetState *makeInventorySheet(const QVariant &existingMm);
    Q_INVOKABLE void finishInventorySheet(quorvalin::InventoryEditSheetState *sheet, bool saved);
    // Adds or edits an inventory thickness of one material from texts in `lang`: nothing for
    // texts that do not parse, a thickness not above 0 or a negative price; an added thickness
    // already in the inventory shows "thickness_rules_inventory_duplicate".
    void applyInventoryEdit(bool isStainless, const std::optional<double> &existingMm, const QString &mmText,
                            const QString &priceText, PriceCurrency currency, const QString &lang);
    // Removes the thickness from the shown material's inventory, unless the recipe uses it
    // ("thickness_rules_inventory_in_use").
    Q_INVOKABLE void deleteInventoryMm(double mm);

    // The shown material's recipe back to its defaults (the caller has asked first).
    Q_INVOKABLE void resetCurrentMaterialToDefaults();

    // The save button: the flow's busy state, snack bars and leaving.
    QCoro::Task<bool> save();
    Q_INVOKABLE void startSave();

Q_SIGNALS:
    void viewChanged();
    void isStainlessChanged();
    void selectedLayerCountChanged();
    void isSavingChanged();
    // The page shows something new: a rebuild, another material or layer count, a language.
    void contentChanged();

private:
    MaterialRecipeTexts &currentTexts() { return m_isStainless ? m_chrome : m_galvanized; }
    const QString &currentSteelKey() const;
    // The drafts from the texts, the prices' validity, then one contentChanged.
    void rebuild();
    void refreshDerived();
    void onNumberLangChanged();
    void showAlert(const QString &key);

    struct LadderSheetTarget {
        QString slotKey;
        bool isStainless = true;
    };

    AppSettings &m_settings;
    ParametersController *m_controller;
    SettingsSaveFlow *m_saveFlow;
    PagePresence m_presence;
    bool m_isStainless = true;
    int m_selectedLayerCount = 1;
    QString m_textLang;
    MaterialRecipeTexts m_chrome;
    MaterialRecipeTexts m_galvanized;
    ThicknessRules m_baselineRules;
    std::map<QString, BomPriceParameter> m_baselineSteelParams;
    bool m_canSave = false;
    bool m_canReset = false;
    std::map<const VolumeThicknessEditorSheetState *, LadderSheetTarget> m_ladderTargets;
    QPropertyNotifier m_numberLangNotifier;
    QPropertyNotifier m_localeNotifier;
};

} // namespace quorvalin
