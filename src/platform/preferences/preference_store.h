#pragma once

#include "platform/preferences/preference_backend.h"

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace quorvalin {

// The installation's typed key-value preferences. Reads and writes work on memory at once, so
// a read-modify-write without a wait in between never loses a concurrent change; the file is
// written behind, on a worker, one complete snapshot at a time. flush() waits until the file
// holds everything written so far.
//
// A key holds one value of one kind; reading it as another kind gives nothing.
class PreferenceStore : public QObject {
    Q_OBJECT

public:
    explicit PreferenceStore(std::shared_ptr<PreferenceBackend> backend, QObject *parent = nullptr);
    ~PreferenceStore() override;

    // The installation's store: "preferences.json" in the user's config folder for Quorvalin.
    static PreferenceStore &instance();
    // Puts another store in place (tests use a memory backend). The old one writes what it
    // still holds before it goes; nullptr means the file store is opened again on next use.
    static void replaceInstance(std::unique_ptr<PreferenceStore> store);
    static QString defaultFilePath();

    std::optional<bool> getBool(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    std::optional<double> getDouble(const QString &key) const;
    std::optional<QString> getString(const QString &key) const;
    std::optional<QStringList> getStringList(const QString &key) const;
    std::optional<PreferenceValue> get(const QString &key) const;

    void setBool(const QString &key, bool value);
    void setInt(const QString &key, qint64 value);
    void setDouble(const QString &key, double value);
    void setString(const QString &key, const QString &value);
    void setStringList(const QString &key, const QStringList &value);
    void set(const QString &key, const PreferenceValue &value);

    bool containsKey(const QString &key) const;
    void remove(const QString &key);
    QStringList keys() const;

    // Completes when every change made before the call is on disk (or a save failed: false).
    QCoro::Task<bool> flush();

Q_SIGNALS:
    void saveFinished(bool ok);

private:
    template <typename T> std::optional<T> read(const QString &key) const;
    void scheduleSave();
    void startSave();
    void onSaveDone();

    std::shared_ptr<PreferenceBackend> m_backend;
    PreferenceMap m_values;
    QThreadPool m_writer;
    QFutureWatcher<bool> m_watcher;
    bool m_dirty = false;
    bool m_saving = false;
    bool m_lastSaveOk = true;
};

} // namespace quorvalin
