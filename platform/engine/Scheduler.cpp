/*
 * Starts, resumes and stops coroutines owned by components, and runs named operations after a
 * delay. start() runs a routine up to its first wait; schedule() records that wait, and one of the
 * two frame passes resumes the routine once it is over. Stopping marks a task and
 * collectFinished() erases it at the end of a pass, so the Task pointers a pass holds outlast a
 * stop. Tasks and delayed calls share the owner's Lifetime and check it before they run.
 */
#include "platform/engine/Scheduler.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace engine {

// A wait never completes in the frame it began in, so a routine waiting for zero seconds or the
// next frame resumes in the frame after, and a delayed call of zero seconds runs in the next frame.
struct Scheduler::Task {
    RoutineId id;
    Component* owner;
    // Shared with the owner, so it can still be read after the owner has gone.
    std::shared_ptr<Lifetime> ownerLife;
    const SceneObject* object;
    Routine::Handle handle;
    WaitRequest wait;
    double resumeAt = 0.0;
    std::int64_t waitFrame = 0;
    bool running = false;
    bool stopped = false;

    ~Task() {
        // stopTask() may already have destroyed the frame and emptied the handle; destroying it
        // twice is undefined.
        if (handle) {
            handle.destroy();
        }
    }
};

Scheduler::Scheduler(Engine& engine) : engine_(engine) {}

Scheduler::~Scheduler() {
    clear();
}

// Destroys suspended frames through ~Task, so no routine may be executing when this is called.
void Scheduler::clear() {
    tasks_.clear();
    invokes_.clear();
}

RoutineId Scheduler::start(Component& owner, Routine routine) {
    auto task = std::make_unique<Task>();
    task->id = nextId_++;
    task->owner = &owner;
    task->ownerLife = owner.lifetime();
    task->object = &owner.object();
    task->handle = routine.release();
    Task& ref = *task;
    tasks_.push_back(std::move(task));
    RoutineId id = ref.id;
    resume(ref);
    return id;
}

void Scheduler::resume(Task& task) {
    task.running = true;
    engine_.guarded(task.owner, "routine", [&] {
        task.handle.resume();
        // An error that ended the routine waits in its promise; rethrowing it inside guarded()
        // reports it under the owner. The exchange leaves the promise empty.
        if (task.handle.done() && task.handle.promise().error) {
            std::rethrow_exception(std::exchange(task.handle.promise().error, nullptr));
        }
    });
    task.running = false;
    if (task.handle.done()) {
        task.stopped = true;
    }
    if (!task.stopped) {
        schedule(task);
    }
}

void Scheduler::schedule(Task& task) {
    task.wait = std::move(task.handle.promise().wait);
    // Without the reset, a later suspension that sets no wait of its own would see the moved-from
    // one.
    task.handle.promise().wait = WaitRequest{};
    task.waitFrame = engine_.time().frameCount();
    // At game time 5.0 a wait of 2 seconds gives 7.0.
    task.resumeAt = engine_.time().time() + task.wait.seconds;
}

bool Scheduler::due(const Task& task) const {
    const Time& time = engine_.time();
    // A wait begun in frame 10 is first looked at in frame 11.
    if (time.frameCount() <= task.waitFrame) {
        return false;
    }
    switch (task.wait.kind) {
    case WaitRequest::Kind::NextFrame:
        return true;
    case WaitRequest::Kind::Seconds:
        return time.time() >= task.resumeAt;
    case WaitRequest::Kind::Until:
        return !task.wait.condition || task.wait.condition();
    case WaitRequest::Kind::EndOfFrame:
        // These are left to runEndOfFrame(), which does not ask due().
        return false;
    }
    return false;
}

// A routine may stop itself, directly or through its owner. Its frame is then still executing and
// cannot be destroyed, so it is only marked; resume() skips scheduling it and collectFinished()
// frees it later.
void Scheduler::stopTask(Task& task) {
    task.stopped = true;
    if (!task.running && task.handle) {
        task.handle.destroy();
        task.handle = {};
    }
}

void Scheduler::stop(RoutineId id) {
    for (auto& task : tasks_) {
        if (task->id == id) {
            stopTask(*task);
        }
    }
}

void Scheduler::stopAllOf(const Component& owner) {
    for (auto& task : tasks_) {
        if (task->owner == &owner) {
            stopTask(*task);
        }
    }
}

void Scheduler::stopAllOnObject(const SceneObject& object) {
    for (auto& task : tasks_) {
        if (task->object == &object) {
            stopTask(*task);
        }
    }
}

// A routine whose owner has gone is stopped here, before anything of it runs again.
bool Scheduler::stillOwned(Task& task) {
    if (task.stopped) {
        return false;
    }
    if (!task.ownerLife->alive) {
        stopTask(task);
        return false;
    }
    return true;
}

void Scheduler::collectFinished() {
    std::erase_if(tasks_, [](const std::unique_ptr<Task>& t) { return t->stopped && !t->running; });
}

void Scheduler::runFrameWaits() {
    // A resumed routine may start others, which can reallocate tasks_. The tasks themselves stay
    // put on the heap, and new ones are not visited in this pass.
    std::vector<Task*> snapshot;
    snapshot.reserve(tasks_.size());
    for (auto& task : tasks_) {
        snapshot.push_back(task.get());
    }
    for (Task* task : snapshot) {
        if (!stillOwned(*task)) {
            continue;
        }
        bool ready = false;
        // The condition of an Until wait is foreign code, hence the guard; if it throws, ready
        // stays false.
        engine_.guarded(task->owner, "routine wait", [&] { ready = due(*task); });
        if (ready) {
            resume(*task);
        }
    }

    // Delayed calls, earliest first; calls made now wait for a later frame.
    const double now = engine_.time().time();
    const std::int64_t frame = engine_.time().frameCount();
    // Due calls are moved out before any runs, because an operation may itself change invokes_.
    // One asked for in frame 10 with zero delay has frame 10 and runs in frame 11.
    std::vector<Invoke> dueCalls;
    std::erase_if(invokes_, [&](const Invoke& call) {
        if (!call.ownerLife->alive) {
            return true;
        }
        if (call.due <= now && call.frame < frame) {
            dueCalls.push_back(call);
            return true;
        }
        return false;
    });
    // Earliest due first; equal times keep the order they were asked for in.
    std::stable_sort(dueCalls.begin(), dueCalls.end(),
                     [](const Invoke& a, const Invoke& b) { return a.due < b.due; });
    for (const Invoke& call : dueCalls) {
        // An earlier call in this loop may have destroyed the owner.
        if (call.ownerLife->alive) {
            engine_.guarded(call.owner, call.operation->name,
                            [&] { call.operation->invoke(*call.owner, nullptr); });
        }
    }
    collectFinished();
}

void Scheduler::runEndOfFrame() {
    // Each routine waiting now resumes once; one that waits for the end of the frame again, or
    // starts waiting during this pass, resumes at the end of the next frame.
    std::vector<Task*> snapshot;
    for (auto& task : tasks_) {
        if (!task->stopped && task->wait.kind == WaitRequest::Kind::EndOfFrame) {
            snapshot.push_back(task.get());
        }
    }
    for (Task* task : snapshot) {
        if (stillOwned(*task)) {
            resume(*task);
        }
    }
    collectFinished();
}

// Keeps the address of the operation, so the OperationInfo must outlive the call.
void Scheduler::invokeLater(Component& owner, const OperationInfo& operation, double delay) {
    invokes_.push_back(Invoke{&owner, owner.lifetime(), &operation, engine_.time().time() + delay,
                              engine_.time().frameCount()});
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view operation) {
    // An empty name matches all operations of the owner.
    std::erase_if(invokes_, [&](const Invoke& call) {
        return call.owner == &owner && (operation.empty() || call.operation->name == operation);
    });
}

bool Scheduler::isInvoking(const Component& owner, std::string_view operation) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& call) {
        // Calls of a dead owner stay listed until the next runFrameWaits(), so they are left out
        // here.
        return call.owner == &owner && call.ownerLife->alive &&
               (operation.empty() || call.operation->name == operation);
    });
}

std::size_t Scheduler::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->stopped; }));
}

} // namespace engine
