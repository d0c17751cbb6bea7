#pragma once

#include "features/settings/models/material_thickness_profile.h"
#include "features/settings/models/volume_aware_thickness.h"
#include "features/settings/utils/thickness_recipe_texts.h"

#include <QString>
#include <QVariantMap>

#include <map>
#include <optional>
#include <vector>

namespace quorvalin {

// The three texts of one ladder band: its threshold and the thicknesses at or below and above it.
struct LadderBandTexts {
    QString threshold;
    QString belowOrEqual;
    QString above;

    bool operator==(const LadderBandTexts &other) const = default;
};

// What a recipe cell shows of one slot: a ladder's band lines, a fixed thickness, or nothing yet.
struct RecipeValueView {
    bool isLadder = false;
    QString fixedLabel;
    std::vector<RecipeBandLine> bandLines;

    bool isEmpty() const { return !isLadder && fixedLabel.isEmpty(); }
    QVariantMap toVariantMap() const;
};

// Every recipe value of one sheet material as the thickness page holds it between rebuilds: one
// text per fixed slot, three per ladder band. A volume-aware slot is either a fixed text or a
// non-empty ladder; the official roof and wall-layer slots are always texts. Ladders are held
// in threshold order with each band's lower thickness the upper one of the band below.
class MaterialRecipeTexts {
public:
    // Every slot key in the order the page visits them.
    static const std::vector<QString> &slotKeys();
    static QString normalLayerSlotKey(int k, int n);
    static QString officialLayerSlotKey(int k, int n);
    static bool isVolumeAwareSlot(const QString &key);

    MaterialRecipeTexts() = default;
    static MaterialRecipeTexts fromProfile(const MaterialThicknessProfile &profile, const QString &lang);

    // The profile the texts describe; a text that does not parse takes the fallback's value of
    // its slot (a fallback ladder at volume 0), a band number 0.
    MaterialThicknessProfile buildProfile(const MaterialThicknessProfile &fallback, const QString &lang) const;
    // A slot's value for the ladder editor: a text that does not parse gives the smallest
    // inventory thickness, or 1.5 without an inventory.
    VolumeAwareThickness readSlot(const QString &key, const QString &lang, const std::vector<double> &inventoryMm) const;
    // Replaces the slot's value; a ladder is put in threshold order and linked.
    void applySlot(const QString &key, const VolumeAwareThickness &value, const QString &lang);
    RecipeValueView view(const QString &key, const QString &lang) const;
    // Every text written in one number language rewritten in another; one that does not parse stays.
    void reformat(const QString &oldLang, const QString &newLang);

    const std::map<QString, QString> &fixedTexts() const { return m_fixed; }
    const std::map<QString, std::vector<LadderBandTexts>> &ladders() const { return m_ladders; }
    // The ladder's rules as priced: parsed (0 for a text that does not parse), sorted, linked.
    static std::vector<BaseVolumeThresholdRule> rulesOf(const std::vector<LadderBandTexts> &bands, const QString &lang);
    static std::vector<LadderBandTexts> bandsOf(const std::vector<BaseVolumeThresholdRule> &rules, const QString &lang);

    // Only for edits that a user cannot make through the page (tests of stored texts).
    void setFixedText(const QString &key, const QString &text);
    void setLadder(const QString &key, std::vector<LadderBandTexts> bands);

    bool operator==(const MaterialRecipeTexts &other) const = default;

private:
    // The slot as its texts give it: its ladder, or its fixed text when that reads; else nothing.
    std::optional<VolumeAwareThickness> readTexts(const QString &key, const QString &lang) const;
    VolumeAwareThickness buildVolumeAware(const QString &key, const VolumeAwareThickness &fallback, const QString &lang) const;
    double buildPlain(const QString &key, double fallback, const QString &lang) const;

    std::map<QString, QString> m_fixed;
    std::map<QString, std::vector<LadderBandTexts>> m_ladders;
};

} // namespace quorvalin
