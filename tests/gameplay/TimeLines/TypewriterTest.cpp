/*
 * Checks how a typewriter component reveals a label's text over simulated frames: its pace,
 * cursor, start delay, repeat requests and independence of the frame rate. label() comes first, as
 * it loads a one-object scene and points writer and shown into it. The tests then step time and
 * compare the label's text, at chosen moments or as the list of changes from distinctTexts().
 */
#include "tests/gameplay/GameplayFixture.h"

#include "TimeLines/internal/typewriterUI.h"
#include "platform/ui/MeshText.h"
#include "platform/ui/Text.h"

using namespace gameplaytest;

namespace {

class TypewriterTest : public GameplayFixture {
protected:
    // A label of the given kind with a typewriter, typing `text` from the first frame.
    void label(const std::string& kind, const std::string& text, const std::string& typewriter = "") {
        // The text is escaped by the JSON writer, while typewriter is pasted in raw and must be
        // valid JSON members without braces.
        load(R"({"scene": "T", "objects": [{"name": "Label", "components": [{"type": ")" + kind +
             R"(", "text": )" + engine::Json(text).dump() + R"(}, {"type": "typewriterUI")" +
             (typewriter.empty() ? "" : ", " + typewriter) + "}]}]}");
        writer = &component<typewriterUI>("Label");
        shown = &object("Label").getComponent<engine::TextGraphic>()->text;
    }
    // What the label shows at each frame until the run ends (at most 10 s).
    std::vector<std::string> distinctTexts() {
        std::vector<std::string> seen;
        for (int i = 0; i < 600; ++i) {
            frames(1);
            if (seen.empty() || seen.back() != *shown) {
                seen.push_back(*shown);
            }
            // Checked after recording, so the text left by the run's last frame, without its
            // cursor, is still listed.
            if (!writer->isWriting) {
                break;
            }
        }
        return seen;
    }

    typewriterUI* writer = nullptr;
    std::string* shown = nullptr;
};

TEST_F(TypewriterTest, TypesOneCharacterAtATimeWithACursorThatGoesAtTheEnd) {
    for (std::string kind : {"Text", "MeshText"}) {
        label(kind, "Hello", R"("leadingChar": "_")");
        EXPECT_EQ(distinctTexts(),
                  (std::vector<std::string>{"H_", "He_", "Hel_", "Hell_", "Hello_", "Hello"}))
            << kind;
        EXPECT_FALSE(writer->startWriting);
    }
}

TEST_F(TypewriterTest, TypesWholeUtf8CharactersAndCutsExactlyTheCursor) {
    // In UTF-8 the cursor takes three bytes, ü two and the tree four, so stepping or cutting by
    // bytes would break characters.
    label("Text", "Jü🎄", R"("leadingChar": "▌")");
    EXPECT_EQ(distinctTexts(), (std::vector<std::string>{"J▌", "Jü▌", "Jü🎄▌", "Jü🎄"}));
}

TEST_F(TypewriterTest, TheDefaultsShowTheFirstCharacterAtOnceAndTheLastAfterATenthOfASecondEach) {
    label("Text", "abcdefghijklmnopqrstuvwxyz");
    frames(1);
    EXPECT_EQ(*shown, "a");
    // The other 25 letters take 0.1 s each, 2.5 s in all; this stops one frame short of the last.
    seconds(2.5 - 1.0 / 60);
    EXPECT_EQ(*shown, "abcdefghijklmnopqrstuvwxy");
    frames(1);
    EXPECT_EQ(*shown, "abcdefghijklmnopqrstuvwxyz") << "the last 2.5 s after the first";
    EXPECT_TRUE(writer->isWriting);
    seconds(0.1);
    EXPECT_FALSE(writer->isWriting);
}

TEST_F(TypewriterTest, ShowsTheCursorAloneDuringTheStartDelay) {
    label("Text", "Hi", R"("leadingChar": "|", "leadingCharBeforeDelay": true, "delayBeforeStart": 1)");
    seconds(0.5);
    EXPECT_EQ(*shown, "|");
    seconds(0.6);
    EXPECT_EQ(*shown, "H|");
}

TEST_F(TypewriterTest, ARequestDuringARunIsNotServedAndTextWrittenMeanwhileStaysInFront) {
    label("Text", "abc", R"("leadingChar": "_")");
    frames(1);
    writer->startWriting = true;
    *shown = "New ";
    // The new text does not end in the cursor, so its last space is kept and b and c are appended
    // to it.
    EXPECT_EQ(distinctTexts().back(), "New bc");
    EXPECT_FALSE(writer->startWriting) << "the end of the run clears the request";
}

TEST_F(TypewriterTest, SwitchedOffMidRunItServesTheNextRequest) {
    label("Text", "abcdef");
    frames(2);
    // Switching off ends the run; otherwise the request would be ignored, as in the test above.
    object("Label").setActive(false);
    object("Label").setActive(true);
    *shown = "xy";
    writer->startWriting = true;
    EXPECT_EQ(distinctTexts().back(), "xy");
}

class TypewriterFrameRateTest : public TypewriterTest, public ::testing::WithParamInterface<int> {};

// Level 1's opening caption types in 2.6 s at 60 frames a second, and the scene writes the next
// caption soon after: at any frame rate the caption must be whole by then, not typing on into it.
TEST_P(TypewriterFrameRateTest, ACaptionTakesItsTimeWhateverTheFrameRate) {
    const float frame = 1.0f / static_cast<float>(GetParam());
    const std::string caption = "Jack and his mother are going to market for shoping";
    label("Text", caption, R"("timeBtwChars": 0.05)");
    const double typing = static_cast<double>(caption.size()) * 0.05;
    // 51 characters at 0.05 s make 2.55 s, but the first shows at once, so the last is due at 2.5
    // s; 2.49 s falls just before it.
    seconds(typing - 0.06, frame);
    EXPECT_TRUE(writer->isWriting);
    EXPECT_NE(*shown, caption);
    seconds(0.06 + 2.0 * frame, frame);
    EXPECT_EQ(*shown, caption);
    EXPECT_FALSE(writer->isWriting) << "done within a frame of its " << typing << " s";
}

// At 20 a frame lasts as long as one character; at 144 several frames pass for each.
INSTANTIATE_TEST_SUITE_P(FramesPerSecond, TypewriterFrameRateTest, ::testing::Values(20, 30, 60, 144));

} // namespace
