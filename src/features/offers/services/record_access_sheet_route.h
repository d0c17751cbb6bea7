#pragma once

#include "features/record_access/models/record_access_sheet_config.h"

#include <QCoroTask>

#include <functional>

class QQuickItem;

namespace quorvalin {

// Where the offer and order screens open the record access sheet. The record access feature
// works on both and registers its sheet at start-up; until then opening says so in one debug
// line and completes.
namespace RecordAccessSheetRoute {

// Completes when the sheet has closed; what was saved reaches the config's onSaved.
using Opener = std::function<QCoro::Task<void>(RecordAccessSheetConfig, QQuickItem *)>;

void setOpener(Opener opener);
// Forgets the registered opener (tests).
void clear();
QCoro::Task<void> open(RecordAccessSheetConfig config, QQuickItem *context);

} // namespace RecordAccessSheetRoute

} // namespace quorvalin
