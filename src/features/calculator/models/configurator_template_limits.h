#pragma once

#include <QString>

namespace quorvalin {

// The configurator's own limits, which every stored template keeps: A and B 0..20 with a full or
// the half module, H 1..4 (1..3 with the half layer), a description of at most 80 characters
// after trimming, at most 50 templates per company.
namespace ConfiguratorTemplateLimits {

inline constexpr int kMaxAxisModules = 20;
inline constexpr int kMinLayers = 1;
inline constexpr int kMaxLayers = 4;
inline constexpr int kMaxDescriptionLength = 80;
inline constexpr int kMaxTemplates = 50;

bool isLayoutWithin(int aFull, bool aHalf, int bFull, bool bHalf, int hFull, bool hHalf);
bool isDescriptionWithin(const QString &description);

} // namespace ConfiguratorTemplateLimits

} // namespace quorvalin
