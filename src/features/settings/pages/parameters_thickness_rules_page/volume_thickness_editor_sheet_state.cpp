/*
 * Turns one thickness value, fixed or a ladder over volume, into editable text fields and back
 * into a value that may be saved. Each ladder row holds a threshold and the thickness on either
 * side of it; neighbouring rows share a band, so one row's upper thickness is the next row's lower
 * one. Field edits arrive as contentChanged, and the checks then parse the texts afresh rather
 * than keep parsed numbers. Saving goes through canSave, which needs inventory thicknesses,
 * distinct positive thresholds and a difference from the opening value. All texts are written and
 * read in the one language given at construction.
 */
#include "features/settings/pages/parameters_thickness_rules_page/volume_thickness_editor_sheet_state.h"

#include "core/utils/label_translation.h"
#include "core/utils/volume_threshold_rules_resolver.h"
#include "features/settings/utils/thickness_recipe_texts.h"

#include <algorithm>
#include <cmath>

namespace quorvalin {

namespace {

constexpr double kLadderProposedThresholdM3 = 40;
constexpr double kLadderTierStepM3 = 40;
constexpr double kLadderSeedWithoutInventoryMm = 1.5;
constexpr double kLadderTierSeedWithoutInventoryMm = 1.2;
// Margin in mm that a thickness must exceed to count as the next one, so rounding noise does not
// return the same sheet again.
constexpr double kLadderMmStep = 0.001;
constexpr double kLadderThresholdTolerance = 0.001;

// The first inventory thickness above mm; else mm for an inventory of fewer than two, else
// the one at `fallbackIndex`.
double nextLadderThickness(const std::vector<double> &inventory, double mm, size_t fallbackIndex)
{
    // Relies on ascending order: the first hit is then the nearest thicker sheet. With 1, 1.2 and
    // 1.5 in stock, 1.2 gives 1.5.
    for (const double candidate : inventory) {
        if (candidate > mm + kLadderMmStep)
            return candidate;
    }
    if (inventory.size() < 2)
        return mm;
    // Reached when nothing thicker exists. The index is clamped, so a fallback past the end gives
    // the thickest: for 1, 1.2 and 1.5, index 1 gives 1.2 and index 9 gives 1.5.
    return inventory[std::min(fallbackIndex, inventory.size() - 1)];
}

} // namespace

// The three fields are children of the row and are deleted with it. Their texts must be parsed in
// the same language they are formatted in here.
BaseVolumeRuleControllers::BaseVolumeRuleControllers(const BaseVolumeThresholdRule &rule, const QString &lang,
                                                     QObject *parent)
    : QObject(parent), m_threshold(new TextFieldController(ThicknessRecipeTexts::format(rule.thresholdM3(), lang), this)),
      m_belowOrEqual(new TextFieldController(ThicknessRecipeTexts::format(rule.belowOrEqualMm(), lang), this)),
      m_above(new TextFieldController(ThicknessRecipeTexts::format(rule.aboveMm(), lang), this))
{
}

// m_byVolume reads m_initial, so m_initial has to be declared before it in the class. The initial
// rules are put in threshold order because hasChanges compares them with the rows by index.
VolumeThicknessEditorSheetState::VolumeThicknessEditorSheetState(QString lang, std::vector<double> inventoryMm,
                                                                 const VolumeAwareThickness &initial, QObject *parent)
    : QObject(parent), m_lang(std::move(lang)), m_inventoryMm(std::move(inventoryMm)),
      m_initial(initial.inThresholdOrder()), m_byVolume(m_initial.isLadder()), m_fixedMm(new TextFieldController({}, this))
{
    // The seed, nextLadderThickness and the indexes from inventoryIndexOf all depend on this
    // ascending order.
    std::sort(m_inventoryMm.begin(), m_inventoryMm.end());
    double seed = kLadderSeedWithoutInventoryMm;
    if (m_initial.isLadder())
        seed = m_initial.volumeRules().front().belowOrEqualMm();
    else if (m_initial.fixedMm())
        seed = *m_initial.fixedMm();
    else if (!m_inventoryMm.empty())
        seed = m_inventoryMm.front();
    // Set before the field is connected, so filling in the seed does not announce an edit.
    m_fixedMm->setText(formatted(seed));
    if (m_initial.isLadder()) {
        for (const BaseVolumeThresholdRule &rule : m_initial.volumeRules())
            appendRule(rule);
    } else {
        // A ladder row is prepared even for a fixed value, so switching modes has something to
        // show and the row list is not empty. A fixed 1.2 with 1, 1.2 and 1.5 in stock proposes
        // 40, 1.2, 1.5; a fixed 1.5 has nothing thicker and proposes 1.5 on both sides.
        const size_t thickest = m_inventoryMm.empty() ? 0 : m_inventoryMm.size() - 1;
        appendRule({kLadderProposedThresholdM3, seed, nextLadderThickness(m_inventoryMm, seed, thickest)});
    }
    connect(m_fixedMm, &TextFieldController::textChanged, this, &VolumeThicknessEditorSheetState::contentChanged);
    // Slots run in connection order, so the count has already moved on when listeners connected
    // after construction react.
    connect(this, &VolumeThicknessEditorSheetState::contentChanged, this, [this] { ++m_revision; });
}

QVariantList VolumeThicknessEditorSheetState::inventoryMmValues() const
{
    QVariantList values;
    for (const double mm : m_inventoryMm)
        values.append(mm);
    return values;
}

// Only the mode changes; the fixed field and the rows keep their texts, so switching back loses
// nothing.
void VolumeThicknessEditorSheetState::setByVolume(bool byVolume)
{
    if (m_byVolume == byVolume)
        return;
    m_byVolume = byVolume;
    Q_EMIT byVolumeChanged();
    Q_EMIT contentChanged();
}

QString VolumeThicknessEditorSheetState::formatted(double value) const
{
    return ThicknessRecipeTexts::format(value, m_lang);
}

std::optional<double> VolumeThicknessEditorSheetState::parsed(const QString &text) const
{
    return ThicknessRecipeTexts::parse(text, m_lang);
}

// Emits nothing itself: the constructor needs no signal, and addMiddleTier emits once the links
// are in place.
void VolumeThicknessEditorSheetState::appendRule(const BaseVolumeThresholdRule &rule)
{
    auto *controllers = new BaseVolumeRuleControllers(rule, m_lang, this);
    for (TextFieldController *field : {controllers->threshold(), controllers->belowOrEqual(), controllers->above()})
        connect(field, &TextFieldController::textChanged, this, &VolumeThicknessEditorSheetState::contentChanged);
    m_rules.push_back(controllers);
}

BaseVolumeRuleControllers *VolumeThicknessEditorSheetState::rule(int index) const
{
    if (index < 0 || size_t(index) >= m_rules.size())
        return nullptr;
    return m_rules[size_t(index)];
}

// Band 0 lies below the first threshold; band n is the upper side of row n - 1. Two rows therefore
// give bands 0 to 2, which is why band may equal the row count.
TextFieldController *VolumeThicknessEditorSheetState::bandController(int band) const
{
    if (band < 0 || size_t(band) > m_rules.size())
        return nullptr;
    if (band == 0)
        return m_rules.front()->belowOrEqual();
    return m_rules[size_t(band - 1)]->above();
}

QString VolumeThicknessEditorSheetState::bandRangeText(int band, int revision) const
{
    // The revision does not affect the text; a binding that passes it is evaluated again when the
    // count changes. Band 0 has no lower threshold and gets no text. With thresholds 40 and 80,
    // band 1 is a "from" 40 range and band 2 an "above" 80 range.
    Q_UNUSED(revision)
    if (band <= 0 || size_t(band) > m_rules.size())
        return {};
    const std::optional<double> threshold = parsed(m_rules[size_t(band - 1)]->threshold()->text());
    const QString value = threshold ? formatted(*threshold) : QStringLiteral("…");
    const QString key = size_t(band) == m_rules.size() ? QStringLiteral("thickness_rules_sheet_range_above")
                                                        : QStringLiteral("thickness_rules_sheet_range_from");
    return translate(key).replace(QStringLiteral("{v}"), value);
}

// Text that does not parse becomes 0, which canSave rejects as a threshold and as a thickness.
std::vector<BaseVolumeThresholdRule> VolumeThicknessEditorSheetState::buildRules() const
{
    std::vector<BaseVolumeThresholdRule> rules;
    rules.reserve(m_rules.size());
    for (const BaseVolumeRuleControllers *controllers : m_rules)
        rules.emplace_back(parsed(controllers->threshold()->text()).value_or(0),
                           parsed(controllers->belowOrEqual()->text()).value_or(0),
                           parsed(controllers->above()->text()).value_or(0));
    // The upper thickness of the previous row wins, even if the fields have not been synced: 40,
    // 1, 1.2 followed by 80, 1.5, 2 yields 80, 1.2, 2 for the second row.
    for (size_t j = 1; j < rules.size(); ++j)
        rules[j] = rules[j].withBelowOrEqualMm(rules[j - 1].aboveMm());
    return rules;
}

bool VolumeThicknessEditorSheetState::hasChanges() const
{
    // Past this check both sides have the same mode, so fixed is compared with fixed and ladder
    // with ladder.
    if (m_byVolume != m_initial.isLadder())
        return true;
    if (!m_byVolume) {
        const std::optional<double> value = parsed(m_fixedMm->text());
        // Without an opening value the proposed seed already counts as a change and can be saved
        // untouched.
        if (!value || !m_initial.fixedMm())
            return true;
        return !ThicknessRecipeTexts::mmEquals(*value, *m_initial.fixedMm());
    }
    const std::vector<BaseVolumeThresholdRule> rules = buildRules();
    const std::vector<BaseVolumeThresholdRule> &initial = m_initial.volumeRules();
    if (rules.size() != initial.size())
        return true;
    for (size_t i = 0; i < rules.size(); ++i) {
        if (std::abs(rules[i].thresholdM3() - initial[i].thresholdM3()) >= kLadderThresholdTolerance
            || !ThicknessRecipeTexts::mmEquals(rules[i].belowOrEqualMm(), initial[i].belowOrEqualMm())
            || !ThicknessRecipeTexts::mmEquals(rules[i].aboveMm(), initial[i].aboveMm()))
            return true;
    }
    return false;
}

bool VolumeThicknessEditorSheetState::canSave() const
{
    if (m_inventoryMm.empty())
        return false;
    // The test for above 0 keeps the 0 that stands for unparsable text from ever being matched.
    const auto inInventory = [this](double mm) {
        return mm > 0 && ThicknessRecipeTexts::inventoryMatch(m_inventoryMm, mm).has_value();
    };
    if (!m_byVolume)
        return inInventory(parsed(m_fixedMm->text()).value_or(0)) && hasChanges();
    const std::vector<BaseVolumeThresholdRule> rules = buildRules();
    if (rules.empty())
        return false;
    for (const BaseVolumeThresholdRule &rule : rules) {
        if (rule.thresholdM3() <= 0 || !inInventory(rule.belowOrEqualMm()) || !inInventory(rule.aboveMm()))
            return false;
    }
    // Rows may be typed in any order, so equal thresholds need not be neighbours: 80, 40, 80 sorts
    // to 40, 80, 80, and the last pair is refused.
    const std::vector<BaseVolumeThresholdRule> sorted = VolumeThresholdRulesResolver::sortedByThreshold(rules);
    for (size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i].thresholdM3() - sorted[i - 1].thresholdM3() < kLadderThresholdTolerance)
            return false;
    }
    return hasChanges();
}

std::optional<VolumeAwareThickness> VolumeThicknessEditorSheetState::result() const
{
    if (!canSave())
        return std::nullopt;
    if (m_byVolume)
        return VolumeAwareThickness::ladder(VolumeThresholdRulesResolver::linked(buildRules()));
    // canSave has already required this text to parse to a positive inventory thickness, so the 0
    // is not reached.
    return VolumeAwareThickness::fixed(parsed(m_fixedMm->text()).value_or(0));
}

void VolumeThicknessEditorSheetState::setFixedMmValue(double mm)
{
    m_fixedMm->setText(formatted(mm));
}

void VolumeThicknessEditorSheetState::setBandMm(int band, double mm)
{
    TextFieldController *field = bandController(band);
    if (field == nullptr)
        return;
    field->setText(formatted(mm));
    // A middle band is stored twice. Setting band 1 writes the upper field of row 0, and the sync
    // copies it to the lower field of row 1.
    syncLinks();
}

void VolumeThicknessEditorSheetState::syncLinks()
{
    // One pass is enough, since it writes lower fields and reads upper ones.
    for (size_t j = 1; j < m_rules.size(); ++j)
        m_rules[j]->belowOrEqual()->setText(m_rules[j - 1]->above()->text());
}

// The new row goes at the end, so the former open top band gains an upper limit. After a last row
// of 80, 1, 1.2 with 1, 1.2 and 1.5 in stock, it is 120, 1.2, 1.5; if the last threshold does not
// parse, the new one is 40 + 40 = 80.
void VolumeThicknessEditorSheetState::addMiddleTier()
{
    const BaseVolumeRuleControllers *last = m_rules.back();
    const double threshold = parsed(last->threshold()->text()).value_or(kLadderProposedThresholdM3) + kLadderTierStepM3;
    const double fallbackMm = m_inventoryMm.empty() ? kLadderTierSeedWithoutInventoryMm : m_inventoryMm.front();
    const double lower = parsed(last->above()->text()).value_or(fallbackMm);
    appendRule({threshold, lower, nextLadderThickness(m_inventoryMm, lower, 1)});
    syncLinks();
    Q_EMIT rulesChanged();
    Q_EMIT contentChanged();
}

void VolumeThicknessEditorSheetState::removeTier(int band)
{
    // Row 0 cannot be removed, so at least one row remains for the front and back calls elsewhere.
    if (m_rules.size() < 2 || band < 1 || size_t(band) >= m_rules.size())
        return;
    BaseVolumeRuleControllers *removed = m_rules[size_t(band)];
    m_rules.erase(m_rules.begin() + band);
    // Deletion waits for the event loop, so a handler still running on this row's fields does not
    // lose them midway.
    removed->deleteLater();
    syncLinks();
    Q_EMIT rulesChanged();
    Q_EMIT contentChanged();
}

QString VolumeThicknessEditorSheetState::mmLabel(double mm) const
{
    return ThicknessRecipeTexts::mmLabel(mm, m_lang);
}

bool VolumeThicknessEditorSheetState::mmEquals(double a, double b) const
{
    return ThicknessRecipeTexts::mmEquals(a, b);
}

// The index refers to the ascending list that inventoryMmValues returns; -1 means unparsable, not
// above 0 or not in stock.
int VolumeThicknessEditorSheetState::inventoryIndexOf(const QString &text) const
{
    const std::optional<double> mm = parsed(text);
    if (!mm || *mm <= 0)
        return -1;
    for (size_t i = 0; i < m_inventoryMm.size(); ++i) {
        if (ThicknessRecipeTexts::mmEquals(m_inventoryMm[i], *mm))
            return int(i);
    }
    return -1;
}

// Empty when the text passes. This judges one field alone; clashes between thresholds are found in
// canSave.
QString VolumeThicknessEditorSheetState::thresholdError(const QString &text) const
{
    return ThicknessRecipeTexts::positiveValidator(text, m_lang).value_or(QString());
}

} // namespace quorvalin
