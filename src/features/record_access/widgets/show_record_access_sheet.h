#pragma once

#include "features/record_access/models/record_access_sheet_config.h"

#include <QCoroTask>

class QQuickItem;

namespace quorvalin {

// Opens the record access sheet for config over context's window, with a new session over the
// registry's member store and the process-wide record access service, so every opening starts
// from the record's stored grants. Completes when the sheet has closed; what was saved reaches
// config's onSaved. Fails with StateError when context is not shown by a QML engine.
QCoro::Task<void> showRecordAccessSheet(RecordAccessSheetConfig config, QQuickItem *context);
// Makes showRecordAccessSheet the sheet the offer and order screens open
// (RecordAccessSheetRoute); called once at start-up.
void registerRecordAccessSheetRoute();

} // namespace quorvalin
