#pragma once
// What the simulated secondary network tells its listeners, and the values it tells them with. A
// listener that is also a component hears nothing once that component has been removed.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class SecondaryInitializationError { Unknown, InternalError, InvalidArgument };
enum class SecondaryLoadError { Unknown, NotInitialized, NoFill, NoConnection };
enum class SecondaryShowError { NotInitialized, NotReady, AlreadyShowing, NoConnection };
enum class SecondaryCompletionState { Skipped = 0, Completed = 1, Unknown = 2 };
enum class SecondaryBannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomCenter = 4,
    BottomRight = 5,
    Center = 6
};

// Each error by the name the network gives it, as it goes into logs.
std::string_view toString(SecondaryInitializationError error);
std::string_view toString(SecondaryLoadError error);
std::string_view toString(SecondaryShowError error);

class SecondaryInitializationListener {
public:
    virtual ~SecondaryInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(SecondaryInitializationError error, const std::string& message) = 0;
};

class SecondaryLoadListener {
public:
    virtual ~SecondaryLoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, SecondaryLoadError error,
                                  const std::string& message) = 0;
};

class SecondaryShowListener {
public:
    virtual ~SecondaryShowListener() = default;
    virtual void OnShowFailure(const std::string& placementId, SecondaryShowError error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId, SecondaryCompletionState state) = 0;
};

struct SecondaryBannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

struct SecondaryBannerShowOptions {
    std::function<void()> clickCallback;
    std::function<void()> showCallback;
    std::function<void()> hideCallback;
};

} // namespace engine
