/*
 * Builds the template an editor would store from its raw texts and decides whether storing it is
 * worthwhile. draft gives either a complete template within the limits or nothing, and hasChanges
 * takes that result as it is, so the caller need not test it first.
 */
#include "features/calculator/widgets/templates/configurator_template_editor_rules.h"

#include "features/calculator/models/configurator_template_limits.h"

namespace quorvalin {

namespace {

// Surrounding spaces are accepted, so " 4 " gives 4; an empty text, "2.5" or a number beyond the
// range of int gives nothing.
std::optional<int> parseTemplateCount(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<ConfiguratorTemplate> ConfiguratorTemplateEditorRules::draft(const ConfiguratorTemplate &base, const QString &description,
                                                                           const QString &aFullText, const QString &bFullText,
                                                                           const QString &hFullText, bool aHalf, bool bHalf, bool hHalf)
{
    const std::optional<int> aFull = parseTemplateCount(aFullText);
    const std::optional<int> bFull = parseTemplateCount(bFullText);
    const std::optional<int> hFull = parseTemplateCount(hFullText);
    const QString trimmed = description.trimmed();
    // The order matters: the counts are dereferenced for the layout check only after all three are
    // known to hold a value.
    if (!aFull || !bFull || !hFull || !ConfiguratorTemplateLimits::isDescriptionWithin(trimmed)
        || !ConfiguratorTemplateLimits::isLayoutWithin(*aFull, aHalf, *bFull, bHalf, *hFull, hHalf))
        return std::nullopt;
    return base.copyWith({.aFull = aFull, .aHalf = aHalf, .bFull = bFull, .bHalf = bHalf, .description = trimmed, .hFull = hFull, .hHalf = hHalf});
}

bool ConfiguratorTemplateEditorRules::hasChanges(const ConfiguratorTemplate &base, const std::optional<ConfiguratorTemplate> &draft)
{
    if (!draft)
        return false;
    if (base.id().isEmpty())
        return true;
    // The draft's description is already trimmed, so spaces typed around an unchanged text do not
    // count as a change, provided the stored one has none.
    return draft->description() != base.description() || draft->geometryIdValue() != base.geometryIdValue();
}

} // namespace quorvalin
