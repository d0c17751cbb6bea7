#pragma once

#include "features/calculator/share_preview/configurator_share_export_profile.h"

#include <QByteArray>
#include <QtGlobal>

namespace quorvalin {

// The plain input of the worker step that frames the rendered cards: nothing in it refers to
// the UI thread's objects.
struct ShareImageProcessParams {
    QByteArray pngBytes;
    // Alpha in bits 24..31, then red, green and blue.
    quint32 backgroundArgb = 0xFFFFFFFFu;
    ConfiguratorShareExportProfile profile;
};

} // namespace quorvalin
