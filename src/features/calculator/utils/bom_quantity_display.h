#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

// How a bill-of-materials line writes its quantity and unit. Lines are known by their display
// name, in the interface language; numbers and unit labels are in the number language ("tr",
// "de" or "en"), which may differ from it.
namespace BomQuantityDisplay {

// "0" for a quantity not above 0; 2 decimals for the ladder and the level hose (by key or by
// name); otherwise rounded up to a whole number, so a part is never under-ordered.
QString format(const QString &numberLanguage, double quantity, const std::optional<QString> &translationKey = std::nullopt,
               const std::optional<QString> &materialName = std::nullopt);
bool usesFractionalQuantity(const std::optional<QString> &materialName,
                            const std::optional<QString> &translationKey = std::nullopt);
// The quantity text, a blank and the unit label ("13 m", "864 Set").
QString formatWithUnit(const QString &numberLanguage, const QString &materialName, double quantity);
QString unitLabel(const QString &numberLanguage, const QString &materialName);

// The steps of unitLabel, open for tests.
// The key whose interface-language text is the name; nothing for an unknown name.
std::optional<QString> translationKeyForName(const QString &materialName);
// "adet", "m" or "takim".
QString unitKeyForTranslationKey(const std::optional<QString> &translationKey);
// The unit text of the key's unit in the number language's table, else the unit key itself.
QString unitLabelForKey(const std::optional<QString> &translationKey, const QString &numberLanguage);

} // namespace BomQuantityDisplay

} // namespace quorvalin
