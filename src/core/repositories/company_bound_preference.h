#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace quorvalin {

class PreferenceStore;

// A preference value that belongs to one company: the owner's id is kept under a second key and
// the value is removed as soon as another company is active, so one company's local copies never
// show up under another. A value without an owner belongs to the first company that uses it.
namespace CompanyBoundPreference {

// The company whose local copies are in use; none before one is resolved.
using CompanyResolver = std::function<std::optional<QString>()>;

// The resolved company of CompanyContext.
std::optional<QString> activeCompany();

// Applies the rule for the company; without one (local-only mode before any company was known)
// nothing changes. Answers whether another company's value was removed.
bool claim(PreferenceStore &store, const QString &valueKey, const QString &ownerKey, const std::optional<QString> &company);

} // namespace CompanyBoundPreference

} // namespace quorvalin
