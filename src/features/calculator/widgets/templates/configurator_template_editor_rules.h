#pragma once

#include "features/calculator/models/configurator_template.h"

#include <QString>

#include <optional>

namespace quorvalin {

// What the editor sheet would store, and whether storing it changes anything.
namespace ConfiguratorTemplateEditorRules {

// The base template with the parsed counts, the half flags and the trimmed description; nothing
// when a count is not an integer or the result leaves the limits the controller checks.
std::optional<ConfiguratorTemplate> draft(const ConfiguratorTemplate &base, const QString &description, const QString &aFullText,
                                          const QString &bFullText, const QString &hFullText, bool aHalf, bool bHalf, bool hHalf);
// False without a draft; true for any draft of a new template (empty id); for a stored one,
// true when the description or the layout key differs.
bool hasChanges(const ConfiguratorTemplate &base, const std::optional<ConfiguratorTemplate> &draft);

} // namespace ConfiguratorTemplateEditorRules

} // namespace quorvalin
