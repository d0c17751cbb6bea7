/*
 * Drives the bill-of-materials page from a calculator captured at construction. A change of rate,
 * language or zero-line filter leads to one full refresh, which computes the items again,
 * distributes them over the section models and then updates the summary figures. Without viewing
 * access nothing is followed or computed, so the sections stay empty and the figures keep their
 * initial values.
 */
#include "features/calculator/pages/bom_and_cost/bom_and_cost_page_model.h"

#include "core/stores/app_settings.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/pages/bom_and_cost/bom_summary_texts.h"
#include "features/calculator/utils/bom_access_policy.h"
#include "features/calculator/utils/bom_body_counts.h"
#include "features/calculator/utils/bom_display_section_grouper.h"
#include "features/calculator/utils/bom_line_row_texts.h"
#include "features/calculator/utils/bom_sheets_helper.h"
#include "features/calculator/utils/total_sheet_weight_display.h"

#include <vector>

namespace quorvalin {

namespace {

// Reads the user once as a value but passes the rate and language as bindables, so only those two
// can notify the page later.
BomAndCostPageModel::Sources bomPageApplicationSources()
{
    TankConfiguratorController &configurator = tankConfigController();
    return {.calculator = configurator.calculatorService(),
            .user = AuthController::instance().currentUser(),
            .usdRate = configurator.bindableUsdRate(),
            .numberLanguage = AppSettings::instance().bindableNumberLangCode()};
}

} // namespace

BomAndCostPageModel::BomAndCostPageModel(QObject *parent) : BomAndCostPageModel(bomPageApplicationSources(), parent)
{
    // Names are translated when the lines are made: a new interface language makes them anew.
    connect(&AppSettings::instance(), &AppSettings::localeChanged, this, &BomAndCostPageModel::refresh);
}

BomAndCostPageModel::BomAndCostPageModel(Sources sources, QObject *parent)
    : QObject(parent), m_calculator(std::move(sources.calculator)), m_canView(BomAccessPolicy::canViewBomCost(sources.user)),
      m_usdRate(sources.usdRate), m_numberLanguage(sources.numberLanguage)
{
    // The section's enum value is its array index. The models are created before the first
    // refresh, which writes into them, and also without access, so that sectionRows has a model to
    // return. Their parent is this object, which deletes them.
    for (BomDisplaySection section : kBomDisplaySections)
        m_sections[static_cast<size_t>(section)] = new BomLineRowsModel(section, this);
    follow();
    refresh();
}

void BomAndCostPageModel::follow()
{
    if (!m_canView)
        return;
    // A notifier stays registered only as long as its QPropertyNotifier lives, hence the members.
    // An invalid bindable is skipped and refresh uses a fallback value for it.
    if (m_usdRate.isValid())
        m_usdRateNotifier = m_usdRate.addNotifier([this] { refresh(); });
    if (m_numberLanguage.isValid())
        m_numberLanguageNotifier = m_numberLanguage.addNotifier([this] { refresh(); });
}

void BomAndCostPageModel::setShowZeroLines(bool show)
{
    if (m_showZeroLines == show)
        return;
    m_showZeroLines = show;
    // The rows are rebuilt before the signal, so its listeners already see the filtered lines.
    refresh();
    Q_EMIT showZeroLinesChanged();
}

BomLineRowsModel *BomAndCostPageModel::sectionRows(int section) const
{
    // An index outside the sections, such as -1 or 4, gives null instead of reading past the
    // array.
    if (section < 0 || section >= static_cast<int>(m_sections.size()))
        return nullptr;
    return m_sections[static_cast<size_t>(section)];
}

void BomAndCostPageModel::refresh()
{
    if (!m_canView)
        return;
    const double usdRate = m_usdRate.isValid() ? m_usdRate.value() : 0;
    const QString language = m_numberLanguage.isValid() ? m_numberLanguage.value() : QStringLiteral("en");

    const std::vector<BomItem> items = m_calculator.getBomItems(usdRate);
    for (const auto &[section, positions] : BomDisplaySectionGrouper::groupPositions(items)) {
        std::vector<BomLineRowsModel::Row> rows;
        for (int position : positions) {
            // The position is the item's index in the complete bill, not in its section. It
            // therefore stays the same when zero lines are hidden, and the row model can use it as
            // identity.
            const BomItem &item = items[static_cast<size_t>(position)];
            if (m_showZeroLines || item.quantity() > 0)
                rows.push_back({.position = position, .texts = BomLineRowTexts::of(item, language)});
        }
        m_sections[static_cast<size_t>(section)]->setRows(std::move(rows));
    }

    // The counts and the total cost cover all items, including the lines the filter hides, so
    // toggling zero lines leaves them unchanged.
    const BomBodyCounts counts = BomBodyCounts::of(items);
    const TankParametersModel &tank = m_calculator.tankParameters();
    double totalCost = 0;
    for (const BomItem &item : items)
        totalCost += item.totalPriceTl();
    m_volumeLine = BomSummaryTexts::volumeLine(language, m_calculator.volumeM3(), tank);
    m_dimensionsLine = BomSummaryTexts::dimensionsLine(language, m_calculator.lengthCm(), m_calculator.widthCm(),
                                                       m_calculator.heightCm(), tank.isOfficial());
    m_sheetWeightText = TotalSheetWeightDisplay::format(language, BomSheetsHelper::totalSheetWeightKg(m_calculator.quantityInputs()));
    m_steelPartCount = counts.steelParts;
    m_inUseCount = counts.inUse;
    m_totalCount = counts.total;
    m_notInUseCount = counts.notInUse;
    m_totalCostText = BomLineRowTexts::money(totalCost);
    // One signal serves all the figures, so it goes out after the last of them is assigned;
    // otherwise bindings could read a mix of old and new values.
    Q_EMIT figuresChanged();
}

} // namespace quorvalin
