#pragma once

namespace quorvalin {

// Puts the revision workflow where the offer and configurator screens reach it: the attachment
// of a saved revision offer, and the configurator's sibling lookups and request submission.
namespace OrderRevisionWorkflowInstallation {

void install();

} // namespace OrderRevisionWorkflowInstallation

} // namespace quorvalin
