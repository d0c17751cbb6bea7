/*
 * Serves preferences from a map in memory and writes them out behind the caller. Each change goes
 * through scheduleSave(); startSave() hands a snapshot to the worker, and onSaveDone(), back on
 * the store's thread, starts another save if changes came in meanwhile. m_saving means a save is
 * under way, m_dirty that memory holds changes no started save covers or that a save failed to
 * write. The map and both flags have no lock, so the store must be used from its own thread.
 */
#include "platform/preferences/preference_store.h"

#include "platform/preferences/json_file_preference_backend.h"

#include <QStandardPaths>
#include <QtConcurrent>

#include <QCoroSignal>

namespace quorvalin {

namespace {
std::unique_ptr<PreferenceStore> &installedStore()
{
    static std::unique_ptr<PreferenceStore> store;
    return store;
}
} // namespace

PreferenceStore::PreferenceStore(std::shared_ptr<PreferenceBackend> backend, QObject *parent)
    : QObject(parent), m_backend(std::move(backend)), m_values(m_backend->load())
{
    m_writer.setMaxThreadCount(1);
    connect(&m_watcher, &QFutureWatcher<bool>::finished, this, &PreferenceStore::onSaveDone);
}

PreferenceStore::~PreferenceStore()
{
    // Whatever is still only in memory reaches the file before the store goes.
    m_watcher.disconnect(this);
    // The worker may be done while onSaveDone() has not run yet, so m_saving can still be set; the
    // result is then read from the watcher directly. Changes since the last snapshot, or a failed
    // save, need one more write here.
    m_writer.waitForDone();
    if (m_dirty || (m_saving && !m_watcher.result()))
        m_backend->save(m_values);
}

PreferenceStore &PreferenceStore::instance()
{
    auto &store = installedStore();
    if (!store)
        store = std::make_unique<PreferenceStore>(
            std::make_shared<JsonFilePreferenceBackend>(defaultFilePath()));
    return *store;
}

void PreferenceStore::replaceInstance(std::unique_ptr<PreferenceStore> store)
{
    installedStore() = std::move(store);
}

QString PreferenceStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        + QStringLiteral("/preferences.json");
}

template <typename T> std::optional<T> PreferenceStore::read(const QString &key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    // Matches the exact kind without converting: after setInt("n", 3), getDouble("n") gives
    // nothing.
    if (const T *value = std::get_if<T>(&it->second))
        return *value;
    return std::nullopt;
}

std::optional<bool> PreferenceStore::getBool(const QString &key) const { return read<bool>(key); }
std::optional<qint64> PreferenceStore::getInt(const QString &key) const { return read<qint64>(key); }
std::optional<double> PreferenceStore::getDouble(const QString &key) const { return read<double>(key); }
std::optional<QString> PreferenceStore::getString(const QString &key) const { return read<QString>(key); }
std::optional<QStringList> PreferenceStore::getStringList(const QString &key) const
{
    return read<QStringList>(key);
}

std::optional<PreferenceValue> PreferenceStore::get(const QString &key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

void PreferenceStore::setBool(const QString &key, bool value) { set(key, value); }
void PreferenceStore::setInt(const QString &key, qint64 value) { set(key, value); }
void PreferenceStore::setDouble(const QString &key, double value) { set(key, value); }
void PreferenceStore::setString(const QString &key, const QString &value) { set(key, value); }
void PreferenceStore::setStringList(const QString &key, const QStringList &value) { set(key, value); }

void PreferenceStore::set(const QString &key, const PreferenceValue &value)
{
    m_values.insert_or_assign(key, value);
    scheduleSave();
}

bool PreferenceStore::containsKey(const QString &key) const
{
    return m_values.contains(key);
}

void PreferenceStore::remove(const QString &key)
{
    if (m_values.erase(key) > 0)
        scheduleSave();
}

QStringList PreferenceStore::keys() const
{
    // The map is ordered, so the keys come out sorted.
    QStringList result;
    for (const auto &[key, value] : m_values)
        result.append(key);
    return result;
}

void PreferenceStore::scheduleSave()
{
    m_dirty = true;
    if (!m_saving)
        startSave();
}

void PreferenceStore::startSave()
{
    m_dirty = false;
    m_saving = true;
    // The worker gets its own copy of the map and a share of the backend, so later changes do not
    // reach it. Three quick changes make two saves: the first alone, then one with all three.
    m_watcher.setFuture(QtConcurrent::run(&m_writer, [backend = m_backend, snapshot = m_values] {
        return backend->save(snapshot);
    }));
}

void PreferenceStore::onSaveDone()
{
    m_lastSaveOk = m_watcher.result();
    m_saving = false;
    // A failed save is not restarted from here, which would loop for as long as the disk refuses.
    if (!m_lastSaveOk)
        m_dirty = true; // the next change, or flush(), tries again
    else if (m_dirty)
        startSave();
    // Held back while a follow-up save runs, so flush() wakes only at the end of the chain.
    if (!m_saving)
        Q_EMIT saveFinished(m_lastSaveOk);
}

QCoro::Task<bool> PreferenceStore::flush()
{
    if (!m_saving && m_dirty)
        startSave();
    // Checked again after each signal, because another slot may have changed a value and started a
    // new save.
    while (m_saving) {
        auto finished = qCoro(this, &PreferenceStore::saveFinished);
        const auto ok = co_await finished;
        if (!ok)
            co_return false;
    }
    co_return m_lastSaveOk && !m_dirty;
}

} // namespace quorvalin
