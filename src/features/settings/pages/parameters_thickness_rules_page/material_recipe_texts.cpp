/*
 * Keeps the recipe of one sheet material as editable texts and converts between them and a
 * thickness profile. fromProfile() writes a text for each slot key, the page changes single slots
 * through applySlot(), and buildProfile() parses everything back, filling gaps from a fallback
 * profile. A slot lives in one of two maps, fixed texts or ladders, and the writers clear the
 * other map so that the two cannot disagree. The texts carry no language of their own: the caller
 * must pass the one they were written in, and call reformat() when it changes.
 */
#include "features/settings/pages/parameters_thickness_rules_page/material_recipe_texts.h"

#include "core/utils/volume_threshold_rules_resolver.h"

#include <QVariantList>

#include <algorithm>

namespace quorvalin {

namespace {

const QString kRecipeRoofNormal = QStringLiteral("roofNormal");
const QString kRecipeRoofOfficial = QStringLiteral("roofOfficial");
// The page's layer rows spell the three base keys out as literals, so a key changed here must be
// changed there too.
const QString kRecipeBaseLow = QStringLiteral("baseLow");
const QString kRecipeBaseK3 = QStringLiteral("baseK3");
const QString kRecipeBaseK4 = QStringLiteral("baseK4");
const QString kRecipeTension = QStringLiteral("tension");
const QString kRecipePost = QStringLiteral("post");
// slotKeys() and buildProfile() both loop up to this count; if they differed, layers would be
// written that are not read back, or the reverse.
constexpr int kRecipeMaxLayerCount = 4;
constexpr double kRecipeSeedWithoutInventoryMm = 1.5;


double recipeParsedOrZero(const QString &text, const QString &lang)
{
    return ThicknessRecipeTexts::parse(text, lang).value_or(0);
}

// The profile's volume-aware value of a slot; nullptr for a plain-number slot.
const VolumeAwareThickness *recipeVolumeAwareOf(const MaterialThicknessProfile &profile, const QString &key)
{
    if (key == kRecipeRoofNormal)
        return &profile.roofNormalMm();
    if (key == kRecipeBaseLow)
        return &profile.baseForLowK();
    if (key == kRecipeBaseK3)
        return &profile.baseForK3Mm();
    if (key == kRecipeBaseK4)
        return &profile.baseForK4Mm();
    if (key == kRecipeTension)
        return &profile.tensionThicknessMm();
    if (key == kRecipePost)
        return &profile.postThicknessMm();
    return nullptr;
}

// Reads layer n of the wall with k layers, where n counts from 1: k = 3, n = 2 reads index 1 of
// the row for 3. A missing row, an n below 1 or an n past the end of a short row gives the
// caller's missing value.
template <typename T> T recipeLayerEntry(const ThicknessLayerTable<T> &table, int k, int n, T missing)
{
    const std::vector<T> *layers = table.find(k);
    if (layers == nullptr || n < 1 || size_t(n) > layers->size())
        return missing;
    return (*layers)[size_t(n - 1)];
}

void reformatRecipeText(QString &text, const QString &oldLang, const QString &newLang)
{
    // The text has to be read in the language it was written in; one that does not parse is left
    // as typed, so the user's input is not lost.
    if (const std::optional<double> value = ThicknessRecipeTexts::parse(text, oldLang))
        text = ThicknessRecipeTexts::format(*value, newLang);
}

} // namespace

QVariantMap RecipeValueView::toVariantMap() const
{
    QVariantList lines;
    for (const RecipeBandLine &line : bandLines)
        lines.append(line.toVariantMap());
    return {{QStringLiteral("isLadder"), isLadder},
            {QStringLiteral("fixedLabel"), fixedLabel},
            {QStringLiteral("bandLines"), lines},
            {QStringLiteral("isEmpty"), isEmpty()}};
}

const std::vector<QString> &MaterialRecipeTexts::slotKeys()
{
    // Built once on first use and shared afterwards. With four layer counts there are 1 + 2 + 3 +
    // 4 = 10 wall layers, each with a normal and an official key, which with two roof keys and
    // five others makes 27.
    static const std::vector<QString> keys = [] {
        std::vector<QString> list{kRecipeRoofNormal, kRecipeRoofOfficial};
        for (int k = 1; k <= kRecipeMaxLayerCount; ++k) {
            for (int n = 1; n <= k; ++n) {
                list.push_back(normalLayerSlotKey(k, n));
                list.push_back(officialLayerSlotKey(k, n));
            }
        }
        for (const QString &key : {kRecipeBaseLow, kRecipeBaseK3, kRecipeBaseK4, kRecipeTension, kRecipePost})
            list.push_back(key);
        return list;
    }();
    return keys;
}

QString MaterialRecipeTexts::normalLayerSlotKey(int k, int n)
{
    // fromProfile() splits the key at its underscores and reads k and n from parts 1 and 2, so
    // normalLayer_3_2 is layer 2 of 3. The prefix itself must therefore stay free of underscores.
    return QStringLiteral("normalLayer_%1_%2").arg(k).arg(n);
}

QString MaterialRecipeTexts::officialLayerSlotKey(int k, int n)
{
    return QStringLiteral("officialLayer_%1_%2").arg(k).arg(n);
}

bool MaterialRecipeTexts::isVolumeAwareSlot(const QString &key)
{
    // Decided by exclusion: a key that slotKeys() does not list also counts as volume-aware.
    return key != kRecipeRoofOfficial && !key.startsWith(QStringLiteral("officialLayer_"));
}

std::vector<BaseVolumeThresholdRule> MaterialRecipeTexts::rulesOf(const std::vector<LadderBandTexts> &bands,
                                                                  const QString &lang)
{
    std::vector<BaseVolumeThresholdRule> rules;
    rules.reserve(bands.size());
    for (const LadderBandTexts &band : bands)
        rules.emplace_back(recipeParsedOrZero(band.threshold, lang), recipeParsedOrZero(band.belowOrEqual, lang),
                           recipeParsedOrZero(band.above, lang));
    return VolumeThresholdRulesResolver::linked(rules);
}

std::vector<LadderBandTexts> MaterialRecipeTexts::bandsOf(const std::vector<BaseVolumeThresholdRule> &rules,
                                                          const QString &lang)
{
    std::vector<LadderBandTexts> bands;
    // The rules are linked before formatting, so the stored texts already show the thicknesses
    // that rulesOf() will give back.
    for (const BaseVolumeThresholdRule &rule : VolumeThresholdRulesResolver::linked(rules))
        bands.push_back({ThicknessRecipeTexts::format(rule.thresholdM3(), lang),
                         ThicknessRecipeTexts::format(rule.belowOrEqualMm(), lang),
                         ThicknessRecipeTexts::format(rule.aboveMm(), lang)});
    return bands;
}

MaterialRecipeTexts MaterialRecipeTexts::fromProfile(const MaterialThicknessProfile &profile, const QString &lang)
{
    MaterialRecipeTexts texts;
    for (const QString &key : slotKeys()) {
        // Covers the roof, base, tension and post slots. The normal wall layers are volume-aware
        // as well but sit in a table by layer count, so they fall through to the last branch
        // below.
        if (const VolumeAwareThickness *value = recipeVolumeAwareOf(profile, key)) {
            texts.applySlot(key, *value, lang);
            continue;
        }
        double plain = 0;
        if (key == kRecipeRoofOfficial) {
            plain = profile.roofOfficialMm();
        } else if (key.startsWith(QStringLiteral("officialLayer_"))) {
            const QStringList parts = key.split(QLatin1Char('_'));
            plain = recipeLayerEntry(profile.officialLayerMmByK(), parts.at(1).toInt(), parts.at(2).toInt(), 0.0);
        } else {
            const QStringList parts = key.split(QLatin1Char('_'));
            // A layer the profile lacks becomes a default-constructed value, which applySlot()
            // then stores like the others.
            const VolumeAwareThickness layer = recipeLayerEntry(profile.normalLayerMmByK(), parts.at(1).toInt(),
                                                          parts.at(2).toInt(), VolumeAwareThickness());
            texts.applySlot(key, layer, lang);
            continue;
        }
        texts.m_fixed[key] = ThicknessRecipeTexts::format(plain, lang);
    }
    return texts;
}

void MaterialRecipeTexts::applySlot(const QString &key, const VolumeAwareThickness &value, const QString &lang)
{
    // Both maps are cleared first, so a slot that changes from ladder to fixed, or back, leaves no
    // old value behind for readTexts() to find.
    m_ladders.erase(key);
    m_fixed.erase(key);
    if (value.isLadder()) {
        m_ladders[key] = bandsOf(value.inThresholdOrder().volumeRules(), lang);
        return;
    }
    // A value with neither a ladder nor a fixed thickness is stored as the text for 0, which
    // view() shows as empty.
    m_fixed[key] = ThicknessRecipeTexts::format(value.fixedMm().value_or(0), lang);
}

std::optional<VolumeAwareThickness> MaterialRecipeTexts::readTexts(const QString &key, const QString &lang) const
{
    const auto ladder = m_ladders.find(key);
    // A non-empty ladder wins and gives a value even if some of its texts do not parse, because
    // rulesOf() reads those as 0. An empty ladder is passed over in favour of the fixed text.
    if (ladder != m_ladders.end() && !ladder->second.empty())
        return VolumeAwareThickness::ladder(rulesOf(ladder->second, lang));
    const auto fixed = m_fixed.find(key);
    const std::optional<double> parsed =
        fixed == m_fixed.end() ? std::nullopt : ThicknessRecipeTexts::parse(fixed->second, lang);
    if (parsed)
        return VolumeAwareThickness::fixed(*parsed);
    return std::nullopt;
}

VolumeAwareThickness MaterialRecipeTexts::buildVolumeAware(const QString &key, const VolumeAwareThickness &fallback,
                                                           const QString &lang) const
{
    if (const std::optional<VolumeAwareThickness> read = readTexts(key, lang))
        return *read;
    // A fallback ladder is reduced to the one thickness it gives at volume 0, so a fixed slot with
    // an unreadable text does not turn into a ladder.
    if (fallback.isLadder())
        return VolumeAwareThickness::fixed(fallback.resolve(0));
    return VolumeAwareThickness(fallback.fixedMm(), {});
}

double MaterialRecipeTexts::buildPlain(const QString &key, double fallback, const QString &lang) const
{
    // A slot without a text and a slot whose text does not parse both end at the fallback.
    const auto fixed = m_fixed.find(key);
    if (fixed == m_fixed.end())
        return fallback;
    return ThicknessRecipeTexts::parse(fixed->second, lang).value_or(fallback);
}

MaterialThicknessProfile MaterialRecipeTexts::buildProfile(const MaterialThicknessProfile &fallback,
                                                           const QString &lang) const
{
    // Starts from empty fields, so each slot has to be filled below; one left out would lose its
    // value on the next rebuild rather than keep the fallback's.
    MaterialThicknessProfile::Fields fields;
    fields.roofNormalMm = buildVolumeAware(kRecipeRoofNormal, fallback.roofNormalMm(), lang);
    // The official values come from their texts too, so that a recipe edit keeps the stored ones.
    fields.roofOfficialMm = buildPlain(kRecipeRoofOfficial, fallback.roofOfficialMm(), lang);
    for (int k = 1; k <= kRecipeMaxLayerCount; ++k) {
        std::vector<VolumeAwareThickness> normal;
        std::vector<double> official;
        // Entries are pushed in rising n, which puts layer n at index n - 1, where
        // recipeLayerEntry() looks for it.
        for (int n = 1; n <= k; ++n) {
            normal.push_back(buildVolumeAware(normalLayerSlotKey(k, n),
                                              recipeLayerEntry(fallback.normalLayerMmByK(), k, n, VolumeAwareThickness()), lang));
            official.push_back(buildPlain(officialLayerSlotKey(k, n), recipeLayerEntry(fallback.officialLayerMmByK(), k, n, 0.0), lang));
        }
        fields.normalLayerMmByK.set(k, std::move(normal));
        fields.officialLayerMmByK.set(k, std::move(official));
    }
    fields.baseForLowK = buildVolumeAware(kRecipeBaseLow, fallback.baseForLowK(), lang);
    fields.baseForK3Mm = buildVolumeAware(kRecipeBaseK3, fallback.baseForK3Mm(), lang);
    fields.baseForK4Mm = buildVolumeAware(kRecipeBaseK4, fallback.baseForK4Mm(), lang);
    fields.tensionThicknessMm = buildVolumeAware(kRecipeTension, fallback.tensionThicknessMm(), lang);
    fields.postThicknessMm = buildVolumeAware(kRecipePost, fallback.postThicknessMm(), lang);
    return MaterialThicknessProfile(std::move(fields));
}

VolumeAwareThickness MaterialRecipeTexts::readSlot(const QString &key, const QString &lang,
                                                   const std::vector<double> &inventoryMm) const
{
    if (const std::optional<VolumeAwareThickness> read = readTexts(key, lang))
        return *read;
    // Taking the smallest stocked thickness starts the editor on a value the inventory has: with
    // 2, 1 and 1.5 in stock it opens on 1.
    if (inventoryMm.empty())
        return VolumeAwareThickness::fixed(kRecipeSeedWithoutInventoryMm);
    return VolumeAwareThickness::fixed(*std::min_element(inventoryMm.begin(), inventoryMm.end()));
}

RecipeValueView MaterialRecipeTexts::view(const QString &key, const QString &lang) const
{
    RecipeValueView view;
    const auto ladder = m_ladders.find(key);
    if (ladder != m_ladders.end() && !ladder->second.empty()) {
        view.bandLines = ThicknessRecipeTexts::volumeBandLines(rulesOf(ladder->second, lang), lang);
        // If the ladder yields no lines, the view stays empty; the fixed text is not consulted.
        view.isLadder = !view.bandLines.empty();
        return view;
    }
    const auto fixed = m_fixed.find(key);
    const double value = fixed == m_fixed.end() ? 0 : recipeParsedOrZero(fixed->second, lang);
    // Zero, negative and unreadable values leave the label empty, and the cell then reports
    // isEmpty().
    if (value > 0)
        view.fixedLabel = ThicknessRecipeTexts::mmLabel(value, lang);
    return view;
}

void MaterialRecipeTexts::reformat(const QString &oldLang, const QString &newLang)
{
    // Skips parsing and formatting again when nothing changes, which leaves the texts exactly as
    // they were written.
    if (oldLang == newLang)
        return;
    for (auto &[key, text] : m_fixed)
        reformatRecipeText(text, oldLang, newLang);
    for (auto &[key, bands] : m_ladders) {
        for (LadderBandTexts &band : bands) {
            reformatRecipeText(band.threshold, oldLang, newLang);
            reformatRecipeText(band.belowOrEqual, oldLang, newLang);
            reformatRecipeText(band.above, oldLang, newLang);
        }
    }
}

void MaterialRecipeTexts::setFixedText(const QString &key, const QString &text)
{
    m_ladders.erase(key);
    m_fixed[key] = text;
}

void MaterialRecipeTexts::setLadder(const QString &key, std::vector<LadderBandTexts> bands)
{
    m_fixed.erase(key);
    // Bands are stored as given, without sorting or linking; that happens when rulesOf() reads
    // them. An empty list leaves the slot without a value.
    m_ladders[key] = std::move(bands);
}

} // namespace quorvalin
