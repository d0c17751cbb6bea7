/*
 * Turns the configurator state into list rows and a total weight text. Every followed signal leads
 * to refresh(), which rebuilds the rows from scratch, compares them with the stored ones and
 * reports only the differences, so views keep their items. Rows and override flags sit in two
 * parallel vectors that must stay the same length, since data() reads both with one index.
 */
#include "features/calculator/widgets/thickness_table_model.h"

#include "core/stores/app_settings.h"
#include "core/utils/locale_number_helper.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/utils/bom_sheets_helper.h"
#include "features/calculator/utils/thickness_table_rows.h"
#include "features/calculator/utils/total_sheet_weight_display.h"

namespace quorvalin {

ThicknessTableModel::ThicknessTableModel(QObject *parent)
    : ThicknessTableModel(TankConfiguratorController::instance(), parent)
{
}

ThicknessTableModel::ThicknessTableModel(TankConfiguratorController &controller, QObject *parent)
    : QAbstractListModel(parent)
    , m_controller(&controller)
{
    // One generic lambda serves both sender types. Having the model as receiver ends the
    // connections when it is destroyed.
    const auto follow = [this](auto *sender, auto signal) { connect(sender, signal, this, &ThicknessTableModel::refresh); };
    follow(&controller, &TankConfiguratorController::thicknessChanged);
    follow(&controller, &TankConfiguratorController::dimensionsChanged);
    follow(&controller, &TankConfiguratorController::thicknessOverridesChanged);
    AppSettings &settings = AppSettings::instance();
    follow(&settings, &AppSettings::numberLangCodeChanged);
    follow(&settings, &AppSettings::localeChanged);
    follow(&settings, &AppSettings::fullModuleWidthChanged);
    follow(&settings, &AppSettings::fullModuleLengthChanged);
    follow(&settings, &AppSettings::halfModuleWidthChanged);
    // Fills the model at once, so it isn't empty until the first signal.
    refresh();
}

int ThicknessTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : count();
}

QVariant ThicknessTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const ThicknessTableRow &row = m_rows[static_cast<size_t>(index.row())];
    switch (role) {
    case LabelRole:
        return row.label;
    case QuantityTextRole:
        return row.quantityText;
    case ThicknessMmRole:
        return row.thicknessMm;
    case ThicknessTextRole:
        // Uses the language stored by the last refresh, so the text agrees with the rows beside
        // it.
        return thicknessText(m_numberLanguage, row.thicknessMm);
    case OverriddenRole:
        // vector<bool> may hand out a proxy object; the cast gives QVariant a plain bool.
        return bool(m_overridden[static_cast<size_t>(index.row())]);
    case TargetKindRole:
        return static_cast<int>(row.target.kind());
    case LayerIndexRole:
        return row.target.layerIndex().value_or(-1);
    default:
        return {};
    }
}

QHash<int, QByteArray> ThicknessTableModel::roleNames() const
{
    return {
        {LabelRole, "label"},
        {QuantityTextRole, "quantityText"},
        {ThicknessMmRole, "thicknessMm"},
        {ThicknessTextRole, "thicknessText"},
        {OverriddenRole, "overridden"},
        {TargetKindRole, "targetKind"},
        {LayerIndexRole, "layerIndex"},
    };
}

QString ThicknessTableModel::thicknessText(const QString &numberLanguage, double mm)
{
    return LocaleNumberHelper::format(numberLanguage, mm, 1) + QStringLiteral(" mm");
}

void ThicknessTableModel::refresh()
{
    // Once the controller is destroyed, the model keeps its last rows.
    if (!m_controller)
        return;
    const TankConfiguratorController &controller = *m_controller;
    const QString numberLanguage = AppSettings::instance().numberLangCode();
    const ThicknessTableRows::Input input{
        .tank = controller.tankParams(),
        .roofMm = controller.roofThickness(),
        .baseMm = controller.baseThickness(),
        .layerMm = controller.layerThicknesses(),
        .numberLanguage = numberLanguage,
    };
    const std::vector<ThicknessTableRow> rows = ThicknessTableRows::build(input, ThicknessTableRows::Texts::current());
    const ThicknessComponentOverrides overrides = controller.thicknessOverrides();
    std::vector<bool> overridden;
    overridden.reserve(rows.size());
    for (const ThicknessTableRow &row : rows)
        overridden.push_back(overrides.isOverridden(row.target));

    // Must be compared before the member is overwritten. A new language changes the thickness text
    // even where the row's own values are equal, so it forces an update of all rows.
    const bool languageChanged = numberLanguage != m_numberLanguage;
    m_numberLanguage = numberLanguage;

    // Layers come and go right after the roof row; the rows below keep their items.
    const auto oldCount = static_cast<int>(m_rows.size());
    const auto newCount = static_cast<int>(rows.size());
    if (newCount > oldCount) {
        // Going from 3 rows to 5 gives first = 1 and inserts rows 1 to 2, so the roof stays at 0
        // and the old last row moves from 2 to 4. An empty model has no roof row to keep and fills
        // from 0.
        const int first = oldCount == 0 ? 0 : 1;
        beginInsertRows({}, first, first + newCount - oldCount - 1);
        m_rows.insert(m_rows.begin() + first, rows.begin() + first, rows.begin() + first + (newCount - oldCount));
        m_overridden.insert(m_overridden.begin() + first, overridden.begin() + first,
                            overridden.begin() + first + (newCount - oldCount));
        // Views may read data as soon as this is called, so both vectors must have grown by now.
        endInsertRows();
    } else if (newCount < oldCount) {
        // The reverse of the insertion: going from 5 rows to 3 removes rows 1 to 2, and going to
        // none removes from 0.
        const int first = newCount == 0 ? 0 : 1;
        beginRemoveRows({}, first, first + oldCount - newCount - 1);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + first + (oldCount - newCount));
        m_overridden.erase(m_overridden.begin() + first, m_overridden.begin() + first + (oldCount - newCount));
        endRemoveRows();
    }
    // Inserted rows already hold their values; the others change in place.
    for (int i = 0; i < newCount; ++i) {
        const auto at = static_cast<size_t>(i);
        if (!languageChanged && m_rows[at] == rows[at] && m_overridden[at] == overridden[at])
            continue;
        m_rows[at] = rows[at];
        m_overridden[at] = overridden[at];
        const QModelIndex changed = index(i);
        // Without a list of roles, views treat every role of the row as changed.
        Q_EMIT dataChanged(changed, changed);
    }
    // Sent after the rows are final, so a handler sees the new count together with matching data.
    if (newCount != oldCount)
        Q_EMIT countChanged();

    // The weight comes from the calculator's quantity inputs, not from the rows above, so it is
    // worked out even when no row changed. The formatted texts are compared, so a change too small
    // to show emits nothing.
    const QString weight = TotalSheetWeightDisplay::format(
        numberLanguage, BomSheetsHelper::totalSheetWeightKg(controller.calculatorService().quantityInputs()));
    if (weight != m_weightText) {
        m_weightText = weight;
        Q_EMIT weightTextChanged();
    }
}

} // namespace quorvalin
