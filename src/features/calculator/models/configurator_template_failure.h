#pragma once

namespace quorvalin {

// Why storing or finding a template failed, in the order the sheets list their texts.
enum class ConfiguratorTemplateFailure { Duplicate, LimitReached, NotFound };

} // namespace quorvalin
