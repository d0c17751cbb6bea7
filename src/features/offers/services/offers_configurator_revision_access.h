#pragma once

namespace quorvalin {

// The configurator's revision pricing access (ConfiguratorRevisionAccess), answered by
// OrderRevisionPolicy.
namespace OffersConfiguratorRevisionAccess {

// Registers the check; called once at start-up.
void install();

} // namespace OffersConfiguratorRevisionAccess

} // namespace quorvalin
