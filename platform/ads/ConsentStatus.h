#pragma once
// The consent service's statuses and debug geographies, with the values the service uses.

namespace engine {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

} // namespace engine
