/*
 * Draws the effect clips in code from a table of recipes, each with a name, sample rate, length,
 * edge, peak and drawing function. Making a clip finds its recipe, lets the function add tones,
 * noise and instrument sounds to a canvas, normalises the result and turns it into a clip. Asking
 * for a length needs only the table and draws nothing. The times in a drawing function are seconds
 * from the clip's start and have to suit the length given in its recipe.
 */
#include "internal/ClipSynthesizer.h"

#include "internal/Instruments.h"

#include <functional>

namespace engine {

namespace {

using instruments::pitchOf;

constexpr int kEffectRate = 44100;

void buttonClick(SampleCanvas& canvas) {
    instruments::tick(canvas, 0.0, 1800.0f, 0.8f, 7);
}

// A tone gliding up an octave, from 520 to 1040, with a bell that enters at 0.09, just before the
// tone's gate of 0.1 is over.
void pickUp(SampleCanvas& canvas) {
    Tone swoop;
    swoop.frequency = 520.0f;
    swoop.glideTo = 1040.0f;
    swoop.gate = 0.1f;
    swoop.envelope = Envelope{0.005f, 0.0f, 1.0f, 0.06f};
    swoop.partials = {{1.0f, 1.0f, 0.0f}, {2.0f, 0.3f, 0.0f}};
    canvas.add(0.0, swoop);
    instruments::bell(canvas, 0.09, pitchOf(88), 0.05f, 0.35f);
}

// A falling tone, a burst of low noise and a thump all start at 0, so they are heard as one
// impact.
void setDown(SampleCanvas& canvas) {
    Tone drop;
    drop.frequency = 260.0f;
    drop.glideTo = 110.0f;
    drop.gate = 0.12f;
    drop.envelope = Envelope{0.003f, 0.05f, 0.5f, 0.12f};
    drop.partials = {{1.0f, 1.0f, 3.0f}, {2.0f, 0.3f, 6.0f}};
    canvas.add(0.0, drop);
    NoiseBurst thud;
    thud.amplitude = 0.6f;
    thud.envelope = Envelope{0.001f, 0.0f, 1.0f, 0.08f};
    thud.highCut = 600.0f;
    thud.seed = 11;
    canvas.add(0.0, thud);
    instruments::thump(canvas, 0.0, 0.5f);
}

void cartLoop(SampleCanvas& canvas) {
    // At the recipe's length of 1 second this makes 1.0 / 0.05 = 20 grains. Adding 0.5 before the
    // cast rounds to the nearest count, so a quotient a hair under 20 does not lose the last grain
    // and leave a gap.
    constexpr double kGrain = 0.05;
    // Overlapping triangles of low noise add up to a steady rumble with no seam.
    for (int i = 0; i < static_cast<int>(canvas.seconds() / kGrain + 0.5); ++i) {
        NoiseBurst grain;
        grain.gate = static_cast<float>(kGrain);
        grain.amplitude = 0.5f;
        // Rising for one grain and falling for the next, each burst overlaps its neighbour by
        // half. The last starts at 0.95 and runs to 1.05, past the end, which is why this recipe
        // needs the Wrap edge.
        grain.envelope = Envelope{static_cast<float>(kGrain), 0.0f, 1.0f, static_cast<float>(kGrain)};
        grain.lowCut = 40.0f;
        grain.highCut = 300.0f;
        // Each grain has its own seed, 100 to 119 here, so the rumble is not one burst repeated.
        grain.seed = static_cast<std::uint32_t>(100 + i);
        canvas.add(i * kGrain, grain);
    }
    // Thumps and jingles alternate every 0.25 seconds, and the step from the jingle at 0.75 round
    // to the thump at 0 is just as long, so the rhythm carries over the loop point.
    instruments::thump(canvas, 0.0, 0.3f);
    instruments::thump(canvas, 0.5, 0.3f);
    instruments::jingle(canvas, 0.25, 0.12f, 21);
    instruments::jingle(canvas, 0.75, 0.12f, 22);
}

// One step in fresh snow: a soft low press, then the crunch of the crystals giving way.
void stepInSnow(SampleCanvas& canvas) {
    NoiseBurst press;
    press.gate = 0.02f;
    press.amplitude = 0.35f;
    press.envelope = Envelope{0.01f, 0.0f, 1.0f, 0.05f};
    press.highCut = 400.0f;
    press.seed = 71;
    canvas.add(0.0, press);
    for (int grain = 0; grain < 5; ++grain) {
        NoiseBurst crunch;
        crunch.gate = 0.008f;
        // The crunches fade from 0.3 to 0.14 while their starts run from 0.015 to 0.087, inside
        // the clip's 0.16 seconds.
        crunch.amplitude = 0.3f - 0.04f * grain;
        crunch.envelope = Envelope{0.002f, 0.0f, 1.0f, 0.025f};
        crunch.lowCut = 1500.0f;
        crunch.highCut = 6000.0f;
        crunch.seed = static_cast<std::uint32_t>(72 + grain);
        canvas.add(0.015 + 0.018 * grain, crunch);
    }
}

// The last seconds: a clock ticking, quicker toward the end, and a small bell on the last tick.
void countdownWarning(SampleCanvas& canvas) {
    // The gaps shrink from 0.3 to 0.25, 0.2 and 0.15, which makes the quickening. The bell below
    // repeats the last time, so the two must be changed together.
    const double ticks[] = {0.0, 0.3, 0.55, 0.75, 0.9};
    for (int i = 0; i < 5; ++i) {
        instruments::tick(canvas, ticks[i], i % 2 == 0 ? 1400.0f : 1100.0f, 0.7f,
                          static_cast<std::uint32_t>(81 + i));
    }
    instruments::bell(canvas, 0.9, pitchOf(84), 0.1f, 0.3f);
}

void coin(SampleCanvas& canvas) {
    instruments::bell(canvas, 0.0, pitchOf(93), 0.04f, 0.5f);
    instruments::bell(canvas, 0.06, pitchOf(100), 0.2f, 0.5f);
}

void spinLoop(SampleCanvas& canvas) {
    // Four ticks 0.125 apart fill the recipe's 0.5 seconds exactly, so the gap across the loop
    // point equals the others. A new length needs a new spacing.
    for (int i = 0; i < 4; ++i) {
        instruments::tick(canvas, 0.125 * i, 2400.0f, 0.7f, static_cast<std::uint32_t>(41 + i));
    }
}

void unlock(SampleCanvas& canvas) {
    const int rise[] = {79, 83, 86, 91, 95};
    for (int i = 0; i < 5; ++i) {
        instruments::bell(canvas, 0.07 * i, pitchOf(rise[i]), 0.08f, 0.4f);
    }
    // The closing pair comes at 0.35, which is 5 times 0.07, the very next step after the five
    // rising bells.
    for (int note : {91, 98}) {
        instruments::bell(canvas, 0.35, pitchOf(note), 0.5f, 0.3f);
    }
    instruments::jingle(canvas, 0.35, 0.3f, 51);
    instruments::jingle(canvas, 0.5, 0.3f, 52);
}

void bells(SampleCanvas& canvas) {
    const double shakes[] = {0.0, 0.1, 0.2, 0.4, 0.5, 0.6, 0.8, 1.0, 1.2};
    for (int i = 0; i < 9; ++i) {
        // The first of every three shakes is stronger, which puts the accents at 0, 0.4 and 0.8.
        const float strength = i % 3 == 0 ? 0.5f : 0.3f;
        instruments::jingle(canvas, shakes[i], strength, static_cast<std::uint32_t>(61 + i));
    }
}

struct Recipe {
    const char* name;
    int sampleRate;
    double seconds;
    SampleCanvas::Edge edge;
    float peak;
    std::function<void(SampleCanvas&)> draw;
};

// The two clips meant to loop use the Wrap edge and the rest use Cut. The names are the ones scene
// data refers to, so renaming a recipe breaks scenes that use it.
const std::vector<Recipe>& recipes() {
    using Edge = SampleCanvas::Edge;
    static const std::vector<Recipe> all{
        {"button_click", kEffectRate, 0.06, Edge::Cut, 0.6f, buttonClick},
        {"pick_up", kEffectRate, 0.5, Edge::Cut, 0.7f, pickUp},
        {"set_down", kEffectRate, 0.35, Edge::Cut, 0.7f, setDown},
        {"cart_loop", kEffectRate, 1.0, Edge::Wrap, 0.6f, cartLoop},
        {"step_snow", kEffectRate, 0.16, Edge::Cut, 0.5f, stepInSnow},
        {"countdown_warning", kEffectRate, 1.2, Edge::Cut, 0.7f, countdownWarning},
        {"coin", kEffectRate, 0.65, Edge::Cut, 0.7f, coin},
        {"spin_loop", kEffectRate, 0.5, Edge::Wrap, 0.6f, spinLoop},
        {"unlock", kEffectRate, 1.4, Edge::Cut, 0.75f, unlock},
        {"bells", kEffectRate, 1.6, Edge::Cut, 0.7f, bells},
    };
    return all;
}

// The pointer stays good after the call because the table is a static that is not changed once
// built. Null means no recipe has that name.
const Recipe* recipeFor(std::string_view name) {
    for (const Recipe& recipe : recipes()) {
        if (name == recipe.name) {
            return &recipe;
        }
    }
    return nullptr;
}

} // namespace

const std::vector<std::string>& ClipSynthesizer::names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Recipe& recipe : recipes()) {
            out.emplace_back(recipe.name);
        }
        return out;
    }();
    return names;
}

std::optional<double> ClipSynthesizer::length(std::string_view name) {
    const Recipe* recipe = recipeFor(name);
    if (!recipe) {
        return std::nullopt;
    }
    // Counted in whole samples rather than taken straight from the recipe, since a clip cannot end
    // between two samples.
    return static_cast<double>(SampleCanvas::sampleCountFor(recipe->seconds, recipe->sampleRate)) /
           recipe->sampleRate;
}

std::optional<AudioClip> ClipSynthesizer::make(std::string_view name) {
    const Recipe* recipe = recipeFor(name);
    if (!recipe) {
        return std::nullopt;
    }
    SampleCanvas canvas(recipe->sampleRate, recipe->seconds, recipe->edge);
    recipe->draw(canvas);
    // Done after all the drawing, because sounds that overlap add up to a level none of them has
    // alone.
    canvas.normalise(recipe->peak);
    // Finishing gives up the canvas, so it has to be the last step.
    return std::move(canvas).finish(recipe->name);
}

} // namespace engine
