#pragma once

#include "features/calculator/share_preview/configurator_share_export_profile.h"

#include <QByteArray>
#include <QCoroTask>

#include <chrono>

class QQuickItem;

namespace quorvalin {

// Draws the configurator's card stack off-screen in light colours and turns it into the framed
// share JPEG. The off-screen content lives only while a capture runs and is removed on every
// path; PNG encoding and framing run on workers.
class ConfiguratorShareImageService {
public:
    struct Options {
        // QML of the off-screen content: the share frame around the card stack.
        QByteArray contentSource = "import Quorvalin\nConfiguratorShareCaptureContent { ConfiguratorShareCardStack {} }";
        // How long a capture waits for the isometric views to finish their current picture.
        std::chrono::milliseconds imageWaitLimit{4000};
        ConfiguratorShareExportProfile profile;
    };

    ConfiguratorShareImageService();
    explicit ConfiguratorShareImageService(Options options);
    virtual ~ConfiguratorShareImageService() = default;

    // The JPEG of the stack rendered logicalWidth wide in the context's QML engine. Throws
    // StateError when nothing could be rendered, encoded or decoded.
    virtual QCoro::Task<QByteArray> captureJpeg(QQuickItem *context, double logicalWidth);

private:
    Options m_options;
};

} // namespace quorvalin
