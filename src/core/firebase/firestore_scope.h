#pragma once

#include "core/firebase/firestore_path_resolver.h"

#include <optional>

namespace quorvalin {

// The path resolver of the current tenant, built anew for each call: callers keep none across
// a change of company.
namespace FirestoreScope {

// A StateError when the cloud is not available (that one first), or when no company is
// resolved.
FirestorePathResolver active();
// Nothing while no company is resolved; otherwise active(), which still fails when the cloud
// is not available.
std::optional<FirestorePathResolver> tryActive();

} // namespace FirestoreScope

} // namespace quorvalin
