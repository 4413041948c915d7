/*
 * Feeds hand-made SDL events to a translator and compares the window inputs that come out, exactly
 * and in order. No window is opened: small builders fill in the event fields a test needs, and the
 * translator learns the window's size in its constructor or from a resize event. It remembers held
 * pointers, pads and the background state between events, so the order of events within a test
 * matters, and each test starts with a translator of its own.
 */
#include "internal/EventTranslator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::EventTranslator;
using engine::PointerInput;
using engine::Vec2;
using engine::WindowInput;
using Phase = PointerInput::Phase;
using Inputs = std::vector<WindowInput>;

// Coordinates are SDL's: window units counted from the top left. A `which` of SDL_TOUCH_MOUSEID
// marks a mouse event that SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Unlike the mouse's, a finger's x and y are fractions of the window from 0 to 1, with y still
// growing downwards.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The key's symbol stays zero, so a translator that went by the letter instead of the scancode
// would find nothing here.
SDL_Event key(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// data1 and data2 carry the new width and height for a size change; the other window events used
// here leave them at zero.
SDL_Event window(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// SDL's axis values run from -32768 to 32767, and on a stick's vertical axis up is negative.
SDL_Event padAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

SDL_Event padButton(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// For a removal SDL puts the pad's instance id in `which`, the same id its axis and button events
// carry, so it can be matched to what that pad was holding.
SDL_Event padRemoved(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    return e;
}

// Joins the results into one list. An event that yields nothing leaves no trace in it, so the
// tests show an ignored event by its absence from the expected inputs.
Inputs translateAll(EventTranslator& translator, const std::vector<SDL_Event>& events) {
    Inputs out;
    for (const SDL_Event& event : events) {
        for (WindowInput& input : translator.translate(event)) {
            out.push_back(std::move(input));
        }
    }
    return out;
}

TEST(EventTranslatorTest, TheMousePressesMovesAndReleasesPointerZeroInPixelsFromTheBottom) {
    // A high-density screen: the 640×360 window is 1280×720 pixels.
    EventTranslator translator({640, 360}, {1280, 720});
    // A pointer lands in the middle of its window unit: x is (0 + 0.5) * 2 = 1 and y is 720 - (0 +
    // 0.5) * 2 = 719 for the press at (0, 0). The right button, pressed while the left is held,
    // adds nothing.
    const Inputs inputs =
        translateAll(translator, {
                                     mouseMotion(10, 10), // not pressed: no drag
                                     mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0),
                                     mouseMotion(100, 50),
                                     mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT),
                                     mouseButton(SDL_MOUSEBUTTONUP, 639, 359),
                                 });
    const Inputs expected = {
        PointerInput{Phase::Down, 0, {1, 719}},
        PointerInput{Phase::Move, 0, {201, 619}},
        PointerInput{Phase::Up, 0, {1279, 1}},
    };
    EXPECT_EQ(inputs, expected);
}

TEST(EventTranslatorTest, FingersArePointersFromOneAndTheMouseSdlMakesOfThemIsLeftOut) {
    EventTranslator translator({1280, 720}, {1280, 720});
    // Finger 9001 at (0.25, 0.75) becomes (0.25 * 1280, (1 - 0.75) * 720) = (320, 180). Lifting it
    // frees number 1, which finger 7 then takes while 42 keeps number 2. Finger 12345 moves
    // without ever having gone down and is dropped.
    const Inputs inputs =
        translateAll(translator, {
                                     finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f),
                                     mouseButton(SDL_MOUSEBUTTONDOWN, 320, 540, SDL_TOUCH_MOUSEID),
                                     finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f),
                                     finger(SDL_FINGERMOTION, 9001, 0.5f, 1.0f),
                                     finger(SDL_FINGERUP, 9001, 0.5f, 1.0f),
                                     finger(SDL_FINGERDOWN, 7, 0.0f, 0.0f),
                                     finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f),
                                 });
    const Inputs expected = {
        PointerInput{Phase::Down, 1, {320, 180}}, PointerInput{Phase::Down, 2, {640, 360}},
        PointerInput{Phase::Move, 1, {640, 0}},   PointerInput{Phase::Up, 1, {640, 0}},
        PointerInput{Phase::Down, 1, {0, 720}}, // the lowest free number again
    };
    EXPECT_EQ(inputs, expected);
}

TEST(EventTranslatorTest, KeysGoByTheirPlaceAndRepeatsAreLeftOut) {
    EventTranslator translator({1280, 720}, {1280, 720});
    // Eight events give six inputs: the repeated W and F13 drop out. SDL numbers the scancode for
    // 0 after the one for 9, so both ends of the digit row are tried.
    const Inputs inputs = translateAll(translator, {
                                                       key(SDL_KEYDOWN, SDL_SCANCODE_W),
                                                       key(SDL_KEYDOWN, SDL_SCANCODE_W, true),
                                                       key(SDL_KEYDOWN, SDL_SCANCODE_F13),
                                                       key(SDL_KEYUP, SDL_SCANCODE_W),
                                                       key(SDL_KEYDOWN, SDL_SCANCODE_0),
                                                       key(SDL_KEYDOWN, SDL_SCANCODE_9),
                                                       key(SDL_KEYDOWN, SDL_SCANCODE_SPACE),
                                                       key(SDL_KEYDOWN, SDL_SCANCODE_LEFT),
                                                   });
    const Inputs expected = {
        engine::KeyInput{engine::Key::W, true},      engine::KeyInput{engine::Key::W, false},
        engine::KeyInput{engine::Key::Digit0, true}, engine::KeyInput{engine::Key::Digit9, true},
        engine::KeyInput{engine::Key::Space, true},  engine::KeyInput{engine::Key::Left, true},
    };
    EXPECT_EQ(inputs, expected);
}

TEST(EventTranslatorTest, LosingFocusOrBeingMinimisedIsOneTripToTheBackground) {
    EventTranslator translator({1280, 720}, {1280, 720});
    // One translator goes through all the steps, so each expectation rests on the ones before.
    // Losing focus lets go of the keys and lifts the held pointer where it last was, before the
    // background is reported. Coming back needs the window to be both focused and no longer
    // minimised.
    const struct {
        const char* step;
        SDL_Event event;
        Inputs expected;
    } steps[] = {
        {"press", mouseButton(SDL_MOUSEBUTTONDOWN, 0, 719), {PointerInput{Phase::Down, 0, {0.5f, 0.5f}}}},
        {"focus lost",
         window(SDL_WINDOWEVENT_FOCUS_LOST),
         {engine::KeysReleased{}, PointerInput{Phase::Up, 0, {0.5f, 0.5f}}, engine::AppStateInput{true}}},
        {"minimised too", window(SDL_WINDOWEVENT_MINIMIZED), {}},
        {"focus back, still minimised", window(SDL_WINDOWEVENT_FOCUS_GAINED), {}},
        {"restored", window(SDL_WINDOWEVENT_RESTORED), {engine::AppStateInput{false}}},
        {"minimised", window(SDL_WINDOWEVENT_MINIMIZED), {engine::AppStateInput{true}}},
        {"shown again", window(SDL_WINDOWEVENT_SHOWN), {engine::AppStateInput{false}}},
        {"uncovered", window(SDL_WINDOWEVENT_EXPOSED), {engine::ExposedInput{}}},
        {"closed", window(SDL_WINDOWEVENT_CLOSE), {engine::QuitInput{}}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        EXPECT_EQ(translator.translate(s.event), s.expected);
    }
}

TEST(EventTranslatorTest, AResizedWindowIsANewScreenSizeInPixelsAndPointersFollowIt) {
    EventTranslator translator({640, 360}, {1280, 720});
    // The constructor's sizes give two pixels to each window unit, and that scale is kept: 400x800
    // becomes 800x1600. The press is then measured from the new height, 1600 - 1 = 1599.
    const Inputs inputs = translateAll(translator, {
                                                       window(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 800),
                                                       mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0),
                                                   });
    const Inputs expected = {engine::ScreenResize{800, 1600}, PointerInput{Phase::Down, 0, {1, 1599}}};
    EXPECT_EQ(inputs, expected);
}

TEST(EventTranslatorTest, GamepadsMergeIntoOneStickWithYUpAndOneSetOfButtons) {
    EventTranslator translator({1280, 720}, {1280, 720});
    using engine::GamepadButton;
    using engine::PadButtonInput;
    using engine::StickInput;
    // Sticks are not added up: pad 5's half push is silent beside pad 3's full one, but is
    // remembered and shows once pad 3 is gone. A button counts as held while some pad holds it, so
    // only the first press and the last release are reported, and unplugging a pad releases what
    // it held.
    const struct {
        const char* step;
        SDL_Event event;
        Inputs expected;
    } steps[] = {
        {"pad 3 pushed up", padAxis(3, SDL_CONTROLLER_AXIS_LEFTY, -32767), {StickInput{{0, 1}}}},
        {"pad 5 a little right", padAxis(5, SDL_CONTROLLER_AXIS_LEFTX, 16384), {}},
        {"pad 5 pressed A",
         padButton(SDL_CONTROLLERBUTTONDOWN, 5, SDL_CONTROLLER_BUTTON_A),
         {PadButtonInput{GamepadButton::South, true}}},
        {"pad 3 pressed A", padButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_A), {}},
        {"pad 5 let A go", padButton(SDL_CONTROLLERBUTTONUP, 5, SDL_CONTROLLER_BUTTON_A), {}},
        {"right stick", padAxis(3, SDL_CONTROLLER_AXIS_RIGHTX, 32767), {}},
        {"pad 3 unplugged",
         padRemoved(3),
         {StickInput{{16384.0f / 32767.0f, 0}}, PadButtonInput{GamepadButton::South, false}}},
        {"pad 5 unplugged", padRemoved(5), {StickInput{{0, 0}}}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        EXPECT_EQ(translator.translate(s.event), s.expected);
    }
}

TEST(EventTranslatorTest, ClosingTheAppQuits) {
    EventTranslator translator({1280, 720}, {1280, 720});
    // This event concerns the whole application, not one window, yet ends in the same input as
    // closing the window.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translator.translate(quit), Inputs{engine::QuitInput{}});
}

} // namespace
