#pragma once

#include "features/record_access/controllers/record_access_controller.h"
#include "features/record_access/models/record_access_sheet_config.h"
#include "features/record_access/models/record_access_sheet_mode.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>
#include <optional>

namespace quorvalin {

class RecordAccessService;
class UserRepository;

// The state of one opening of the record access sheet: the members once loaded, the working
// copy of the grant list, whether a save runs, and which body is shown. Grants and removals
// change only this copy; save() writes it. Every change emits changed(); one that touches the
// rows (the load, a grant, a removal) emits rowsChanged() first, so that the rows are not made
// again when only the busy flag or the mode changes.
//
// Rows reach QML as maps { id, name, email }. The session may go while its load or save still
// waits: the wait then ends without touching it.
class RecordAccessSheetSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each opening of the record access sheet makes its own session.")
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    Q_PROPERTY(quorvalin::RecordAccessSheetModes::Value mode READ mode NOTIFY changed)
    Q_PROPERTY(bool hasCreator READ hasCreator NOTIFY rowsChanged)
    Q_PROPERTY(QVariantMap creatorRow READ creatorRow NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList grantedRows READ grantedRows NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList eligibleRows READ eligibleRows NOTIFY rowsChanged)
    Q_PROPERTY(bool showsEmptyText READ showsEmptyText NOTIFY rowsChanged)
    Q_PROPERTY(bool canAddUser READ canAddUser NOTIFY changed)
    Q_PROPERTY(QStringList grantedIds READ grantedIds NOTIFY rowsChanged)

public:
    using FailureHandler = std::function<void(std::exception_ptr)>;

    // users and service may be null (a record kind this process lacks): the load or the save
    // then fails with StateError. A failed load goes to onLoadFailure, by default the
    // application's error handler.
    RecordAccessSheetSession(RecordAccessSheetConfig config, UserRepository *users, RecordAccessService *service,
                             FailureHandler onLoadFailure = {}, QObject *parent = nullptr);
    ~RecordAccessSheetSession() override;

    const RecordAccessSheetConfig &config() const { return m_config; }
    // Null until the members are loaded.
    RecordAccessController *controller() const { return m_controller; }

    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    bool isLoadStarted() const { return m_loadStarted; }
    RecordAccessSheetMode mode() const { return m_mode; }
    // The creator, when the creator id names a member.
    bool hasCreator() const;
    QVariantMap creatorRow() const;
    // The granted members in grant order; ids that name no member have no row.
    QVariantList grantedRows() const;
    // The members that may still be granted, in member-list order.
    QVariantList eligibleRows() const;
    // Loaded, with neither a creator row nor a granted row.
    bool showsEmptyText() const;
    // Loaded, somebody eligible, and no save running.
    bool canAddUser() const;
    // The working grant list (the stored one until the members are loaded), unknown ids kept.
    QStringList grantedIds() const;

    // Starts the member load the first time; later calls do nothing.
    Q_INVOKABLE void ensureLoaded();
    // Writes the working grant list (RecordAccessService::saveVisibleToUserIds) and hands the
    // written list to the config's onSaved. None, writing nothing, while a save runs or before
    // the members are loaded. A failure passes on; the edits stay for another try.
    QCoro::Task<std::optional<QStringList>> save();
    Q_INVOKABLE void grantUser(const QString &id);
    Q_INVOKABLE void revokeUser(const QString &id);
    Q_INVOKABLE void openUserPicker();
    Q_INVOKABLE void closeUserPicker();

Q_SIGNALS:
    void changed();
    void rowsChanged();

private:
    QCoro::Task<void> load();
    void notifyRows();
    void setMode(RecordAccessSheetMode mode);

    const RecordAccessSheetConfig m_config;
    UserRepository *const m_users;
    RecordAccessService *const m_service;
    const FailureHandler m_onLoadFailure;
    QPointer<RecordAccessController> m_controller;
    bool m_loading = true;
    bool m_saving = false;
    bool m_loadStarted = false;
    RecordAccessSheetMode m_mode = RecordAccessSheetMode::Manage;
};

} // namespace quorvalin
