#pragma once
// Runs routines and delayed calls. Routines resume at step 6 of the frame (next frame, game seconds,
// conditions) or at step 10 (end of frame); delayed calls run at step 6 once their game time is up.
// Game-time waits and delayed calls do not advance while the time scale is 0; frame waits still
// come round every frame.

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Engine;
class SceneObject;
struct OperationInfo;

class Scheduler {
public:
    explicit Scheduler(Engine& engine);
    ~Scheduler();

    RoutineId start(Component& owner, Routine routine);
    void stop(RoutineId id);
    void stopAllOf(const Component& owner);
    void stopAllOnObject(const SceneObject& object);

    void invokeLater(Component& owner, const OperationInfo& operation, double delay);
    void cancelInvoke(const Component& owner, std::string_view operation);
    bool isInvoking(const Component& owner, std::string_view operation) const;

    void runFrameWaits(); // step 6
    void runEndOfFrame(); // step 10
    void clear();

    std::size_t routineCount() const;

private:
    struct Task;
    struct Invoke {
        Component* owner;
        std::shared_ptr<Lifetime> ownerLife;
        const OperationInfo* operation;
        double due;
        std::int64_t frame; // when it was asked for
    };

    void resume(Task& task);
    void schedule(Task& task);
    bool due(const Task& task) const;
    void stopTask(Task& task);
    bool stillOwned(Task& task);
    void collectFinished();

    Engine& engine_;
    std::vector<std::unique_ptr<Task>> tasks_;
    std::vector<Invoke> invokes_;
    RoutineId nextId_ = 1;
};

} // namespace engine
