#include "internal/ClipSynthesizer.h"

#include "internal/Instruments.h"
#include "internal/Tunes.h"

#include <functional>

namespace engine {

namespace {

using instruments::pitchOf;

constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;

void buttonClick(SampleCanvas& canvas) {
    instruments::tick(canvas, 0.0, 1800.0f, 0.8f, 7);
}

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
    constexpr double kGrain = 0.05;
    // Overlapping triangles of low noise add up to a steady rumble with no seam.
    for (int i = 0; i < static_cast<int>(canvas.seconds() / kGrain + 0.5); ++i) {
        NoiseBurst grain;
        grain.gate = static_cast<float>(kGrain);
        grain.amplitude = 0.5f;
        grain.envelope = Envelope{static_cast<float>(kGrain), 0.0f, 1.0f, static_cast<float>(kGrain)};
        grain.lowCut = 40.0f;
        grain.highCut = 300.0f;
        grain.seed = static_cast<std::uint32_t>(100 + i);
        canvas.add(i * kGrain, grain);
    }
    instruments::thump(canvas, 0.0, 0.3f);
    instruments::thump(canvas, 0.5, 0.3f);
    instruments::jingle(canvas, 0.25, 0.12f, 21);
    instruments::jingle(canvas, 0.75, 0.12f, 22);
}

void win(SampleCanvas& canvas) {
    const int rise[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        instruments::bell(canvas, 0.11 * i, pitchOf(rise[i]), 0.1f, 0.5f);
    }
    for (int note : {84, 88, 91}) {
        instruments::bell(canvas, 0.45, pitchOf(note), 0.9f, 0.35f);
    }
    for (int note : {72, 76, 79}) {
        instruments::pluck(canvas, 0.45, pitchOf(note), 0.8f, 0.2f);
    }
    for (int i = 0; i < 3; ++i) {
        instruments::jingle(canvas, 0.45 + 0.15 * i, 0.3f, static_cast<std::uint32_t>(31 + i));
    }
}

void fail(SampleCanvas& canvas) {
    const int fall[] = {67, 64, 60};
    for (int i = 0; i < 3; ++i) {
        const bool last = i == 2;
        Tone tone;
        tone.frequency = pitchOf(fall[i]);
        tone.glideTo = last ? tone.frequency * 0.97f : 0.0f;
        tone.gate = last ? 0.7f : 0.25f;
        tone.envelope = Envelope{0.02f, 0.1f, 0.8f, 0.2f};
        tone.partials = {{1.0f, 1.0f, 0.5f}, {2.0f, 0.3f, 1.0f}, {3.0f, 0.15f, 2.0f}};
        tone.vibratoRate = last ? 6.0f : 0.0f;
        tone.vibratoDepth = last ? 0.015f : 0.0f;
        canvas.add(0.3 * i, tone);
    }
}

void countdownWarning(SampleCanvas& canvas) {
    for (int i = 0; i < 3; ++i) {
        Tone beep;
        beep.frequency = 880.0f;
        beep.gate = 0.15f;
        beep.envelope = Envelope{0.005f, 0.0f, 1.0f, 0.03f};
        beep.partials = {{1.0f, 1.0f, 0.0f}, {3.0f, 0.2f, 0.0f}};
        canvas.add(0.4 * i, beep);
    }
}

void coin(SampleCanvas& canvas) {
    instruments::bell(canvas, 0.0, pitchOf(93), 0.04f, 0.5f);
    instruments::bell(canvas, 0.06, pitchOf(100), 0.2f, 0.5f);
}

void spinLoop(SampleCanvas& canvas) {
    for (int i = 0; i < 4; ++i) {
        instruments::tick(canvas, 0.125 * i, 2400.0f, 0.7f, static_cast<std::uint32_t>(41 + i));
    }
}

void unlock(SampleCanvas& canvas) {
    const int rise[] = {79, 83, 86, 91, 95};
    for (int i = 0; i < 5; ++i) {
        instruments::bell(canvas, 0.07 * i, pitchOf(rise[i]), 0.08f, 0.4f);
    }
    for (int note : {91, 98}) {
        instruments::bell(canvas, 0.35, pitchOf(note), 0.5f, 0.3f);
    }
    instruments::jingle(canvas, 0.35, 0.3f, 51);
    instruments::jingle(canvas, 0.5, 0.3f, 52);
}

void bells(SampleCanvas& canvas) {
    const double shakes[] = {0.0, 0.1, 0.2, 0.4, 0.5, 0.6, 0.8, 1.0, 1.2};
    for (int i = 0; i < 9; ++i) {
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

const std::vector<Recipe>& recipes() {
    using Edge = SampleCanvas::Edge;
    static const std::vector<Recipe> all{
        {"menu_music", kMusicRate, tunes::menu().seconds(), Edge::Wrap, 0.7f,
         [](SampleCanvas& canvas) { tunes::menu().draw(canvas); }},
        {"level_music", kMusicRate, tunes::level().seconds(), Edge::Wrap, 0.7f,
         [](SampleCanvas& canvas) { tunes::level().draw(canvas); }},
        {"button_click", kEffectRate, 0.06, Edge::Cut, 0.6f, buttonClick},
        {"pick_up", kEffectRate, 0.5, Edge::Cut, 0.7f, pickUp},
        {"set_down", kEffectRate, 0.35, Edge::Cut, 0.7f, setDown},
        {"cart_loop", kEffectRate, 1.0, Edge::Wrap, 0.6f, cartLoop},
        {"win", kEffectRate, 2.0, Edge::Cut, 0.75f, win},
        {"fail", kEffectRate, 1.6, Edge::Cut, 0.7f, fail},
        {"countdown_warning", kEffectRate, 1.2, Edge::Cut, 0.7f, countdownWarning},
        {"coin", kEffectRate, 0.65, Edge::Cut, 0.7f, coin},
        {"spin_loop", kEffectRate, 0.5, Edge::Wrap, 0.6f, spinLoop},
        {"unlock", kEffectRate, 1.4, Edge::Cut, 0.75f, unlock},
        {"bells", kEffectRate, 1.6, Edge::Cut, 0.7f, bells},
    };
    return all;
}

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
    canvas.normalise(recipe->peak);
    return std::move(canvas).finish(recipe->name);
}

} // namespace engine
