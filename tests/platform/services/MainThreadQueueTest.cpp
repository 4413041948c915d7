/*
 * Posts actions to a MainThreadQueue and checks when they run: in the next engine frame, ahead of
 * the components' onFrame, and in posting order. The fixture hands one shared queue to an engine
 * and steps frames by hand. Poster and the posted lambdas write into a journal, so the order of
 * its entries shows the order of execution.
 */
#include "platform/services/MainThreadQueue.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Posts an action from its first frame and writes down the frames it sees.
class Poster : public engine::Component {
public:
    Poster(engine::MainThreadQueue& queue, std::vector<std::string>& journal)
        : queue_(queue), journal_(journal) {}

protected:
    void onFrame() override {
        const auto frame = std::to_string(time().frameCount());
        journal_.push_back("frame " + frame);
        // Posting in frame 1 alone leaves a single action to follow across two frames.
        if (time().frameCount() == 1) {
            queue_.post(
                [this] { journal_.push_back("action in frame " + std::to_string(time().frameCount())); });
        }
    }

private:
    engine::MainThreadQueue& queue_;
    std::vector<std::string>& journal_;
};

class MainThreadQueueTest : public ::testing::Test {
protected:
    MainThreadQueueTest() {
        engine.log().setConsoleEnabled(false);
        engine.provide(queue);
        engine.addModule(queue);
        engine.scenes().createScene("Test", 0);
    }
    void frame() { engine.frame(1.0f / 60.0f); }

    engine::Engine engine;
    // Built from engine.log(), so it has to stay declared after engine.
    engine::LogRecorder logged{engine.log()};
    std::shared_ptr<engine::MainThreadQueue> queue = std::make_shared<engine::MainThreadQueue>();
    std::vector<std::string> journal;
};

TEST_F(MainThreadQueueTest, RunsAnActionAtTheStartOfTheNextFrame) {
    engine.scenes().createObject("Poster").addComponent<Poster>(*queue, journal);
    frame();
    // The action posted inside frame 1 is still waiting when that frame ends.
    EXPECT_EQ(queue->pending(), 1u);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"frame 1", "action in frame 2", "frame 2"}));
    EXPECT_EQ(queue->pending(), 0u);
}

TEST_F(MainThreadQueueTest, TakesActionsFromAnotherThreadInOrder) {
    std::vector<int> ran;
    std::thread other([&] {
        for (int i = 0; i < 1000; ++i) {
            // The number is copied into each action, while ran is shared and changes only when the
            // actions run.
            queue->post([&ran, i] { ran.push_back(i); });
        }
    });
    // After the join all 1000 posts are done, and nothing has run on the posting thread.
    other.join();
    EXPECT_TRUE(ran.empty());
    frame();
    ASSERT_EQ(ran.size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(ran[i], i);
    }
}

TEST_F(MainThreadQueueTest, KeepsGoingPastErrorsAndDropsActionsOfRemovedComponents) {
    engine::SceneObject& holder = engine.scenes().createObject("Holder");
    auto& owner = holder.addComponent<Poster>(*queue, journal);
    queue->post([] { throw std::runtime_error("no ad loaded"); }, "reward callback");
    // Passing the owner ties the action to that component, so it is dropped once the holder is
    // destroyed.
    queue->post(owner, "onReward", [&] { journal.push_back("owner's action"); });
    queue->post([&] {
        journal.push_back("first");
        // Posted while the queue is running its actions, so it waits for the second frame.
        queue->post([&] { journal.push_back("posted while running"); });
    });
    // Destroyed before any frame, so Poster never writes "frame 1" either.
    holder.destroy();
    frame();
    EXPECT_TRUE(logged.contains(engine::LogLevel::Error, "reward callback: no ad loaded"));
    EXPECT_EQ(journal, std::vector<std::string>{"first"});
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "posted while running"}));
}

} // namespace
