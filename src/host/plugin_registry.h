#pragma once

#include <QString>
#include <QStringList>

namespace quorvalin {

class BinaryMessenger;

// What a platform service gets when it registers: its name and the messenger of the main
// window's engine.
struct PluginRegistrar {
    QString pluginName;
    BinaryMessenger *messenger;
};

// The engine's plugin registry: hands out one registrar per plugin name and remembers the order.
class PluginRegistry {
public:
    explicit PluginRegistry(BinaryMessenger &messenger) : m_messenger(&messenger) {}

    PluginRegistrar registrarForPlugin(const QString &name)
    {
        m_registered.append(name);
        return PluginRegistrar{name, m_messenger};
    }
    const QStringList &registeredPlugins() const { return m_registered; }
    BinaryMessenger &messenger() const { return *m_messenger; }

private:
    BinaryMessenger *m_messenger;
    QStringList m_registered;
};

} // namespace quorvalin
