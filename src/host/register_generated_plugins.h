#pragma once

namespace quorvalin {

class PluginRegistry;

// Registers every platform service with the engine, in a fixed order.
void RegisterGeneratedPlugins(PluginRegistry &registry);

} // namespace quorvalin
