// Every screen of the game, in a real window of three shapes (a 1280×720 phone on its side, a wide
// 1280×400 strip, a 720×1280 phone held upright): nothing drawn leaves the screen, and every label's
// text stands out from what is drawn behind it by a contrast of at least 4.5:1 (the sRGB relative
// luminance ratio), and every touch target in sight (button, slider, stick) is at least 48 pixels
// each way, overlaps no other and is never half hidden under a window; the goal plate holds its
// texts, those of every level, with room on every side; the goal marker and its arrow stand over
// neither plate nor button. What lies behind a label is read from a second picture of the same
// frame drawn without the labels' text.

#include "platform/engine/Json.h"
#include "tests/platform/window/WindowProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::Json;
using windowtest::Picture;

constexpr double kLeastContrast = 4.5;
constexpr double kShareThatMustReach = 0.9; // of a label's glyph pixels, for antialiased edges
constexpr int kGlyphDifference = 60;        // summed over r, g, b: a pixel the text changed
constexpr float kEdgeAllowance = 1.0f;      // pixels, for rounding
constexpr float kLeastTouchSize = 48.0f;    // pixels, each way
constexpr float kPlatePadding = 6.0f;       // pixels between a plate's edge and the text on it
constexpr float kPlateSurround = 40.0f;     // pixels around a plate where text running over would show

struct Rgb {
    double r, g, b;
};

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(Rgb c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(Rgb a, Rgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb pixel(const Picture& picture, int x, int yUp) {
    const auto [r, g, b] = picture.at(x, picture.height - 1 - yUp);
    return {r / 255.0, g / 255.0, b / 255.0};
}

int difference(const Picture& a, const Picture& b, int x, int yUp) {
    const auto [ar, ag, ab] = a.at(x, a.height - 1 - yUp);
    const auto [br, bg, bb] = b.at(x, b.height - 1 - yUp);
    return std::abs(ar - br) + std::abs(ag - bg) + std::abs(ab - bb);
}

struct Box {
    float x0, y0, x1, y1;
};

Box boxOf(const Json& graphic) {
    const Json& box = graphic["box"];
    return {box[0].get<float>(), box[1].get<float>(), box[2].get<float>(), box[3].get<float>()};
}

bool overlap(const Box& a, const Box& b) {
    return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > kEdgeAllowance &&
           std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > kEdgeAllowance;
}

constexpr const char* kHud = "play-hud";

struct ScreenCase {
    std::string screen; // a QA script in tests/e2e/scripts/screens, or kHud
    int level;          // the level it starts in (from 0), or -1 for the menu
    std::string size;
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.screen << " at " << c.size;
    if (c.level > 0) {
        *out << " in level " << c.level + 1;
    }
}

std::string caseName(const testing::TestParamInfo<ScreenCase>& info) {
    const ScreenCase& c = info.param;
    std::string name = c.screen + (c.level > 0 ? "_level" + std::to_string(c.level + 1) : "") + "_" + c.size;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

class ScreenLayoutTest : public testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        if (!windowtest::onPath("xvfb-run")) {
            GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs xvfb)";
        }
        const ScreenCase& c = GetParam();
        std::vector<std::string> arguments{"--prefs",         (dir.path() / "prefs.sqlite").string(),
                                           "--size",          c.size,
                                           "--script",        scriptFor(c),
                                           "--layout-report", (dir.path() / "layout.json").string()};
        if (c.level >= 0) {
            arguments.insert(arguments.begin(), {"--level", std::to_string(c.level)});
        }
        const e2e::GameRun run = windowtest::runInWindow(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        report = Json::parse(std::ifstream(dir.path() / "layout.json"));
        shot = windowtest::readPng(report["shot"].get<std::string>());
        behind = windowtest::readPng(report["behindText"].get<std::string>());
        ASSERT_GT(shot.width, 0);
        ASSERT_EQ(shot.width, behind.width);
        width = report["screen"][0].get<float>();
        height = report["screen"][1].get<float>();
        ASSERT_EQ(shot.width, static_cast<int>(width));
        ASSERT_EQ(shot.height, static_cast<int>(height));
    }

    // The HUD of the case's level, its intro ended at once as its last shot does.
    std::string scriptFor(const ScreenCase& c) const {
        if (c.screen != kHud) {
            return SE_SOURCE_DIR "/tests/e2e/scripts/screens/" + c.screen + ".qa";
        }
        const std::filesystem::path script = dir.path() / "play-hud.qa";
        std::ofstream(script) << "frames 2\ncall @Game_Manager.DeactivateTimeLine " << c.level
                              << "\nwait 1.5\n";
        return script.string();
    }

    // Whether a pixel lies in the box of a label on another canvas (the ad banner's, over the game's)
    // that is in sight: what changed there may be that label's text.
    bool inAnotherLabel(const Json& label, int x, int y) const {
        for (const Json& other : report["graphics"]) {
            if (other["kind"] == "text" && !other["covered"].get<bool>() &&
                other["canvas"] != label["canvas"] && other["box"][0].get<float>() <= x &&
                x <= other["box"][2].get<float>() && other["box"][1].get<float>() <= y &&
                y <= other["box"][3].get<float>()) {
                return true;
            }
        }
        return false;
    }

    // The share of the label's glyph pixels that stand out enough, and how many there were.
    std::pair<double, int> legibleShare(const Json& label) const {
        const Json& color = label["color"];
        const double alpha = color[3].get<double>();
        const int x0 = std::max(0, static_cast<int>(std::floor(label["box"][0].get<float>())));
        const int y0 = std::max(0, static_cast<int>(std::floor(label["box"][1].get<float>())));
        const int x1 = std::min(shot.width - 1, static_cast<int>(std::ceil(label["box"][2].get<float>())));
        const int y1 = std::min(shot.height - 1, static_cast<int>(std::ceil(label["box"][3].get<float>())));
        int strongest = 0;
        int considered = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (!inAnotherLabel(label, x, y)) {
                    strongest = std::max(strongest, difference(shot, behind, x, y));
                    ++considered;
                }
            }
        }
        if (considered == 0) {
            return {1.0, 0}; // wholly under another canvas's label: that one is judged
        }
        if (strongest < kGlyphDifference) {
            return {0.0, 0};
        }
        int glyphs = 0;
        int legible = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // The inside of the glyphs: the pixels the text changed most.
                if (difference(shot, behind, x, y) < 0.6 * strongest || inAnotherLabel(label, x, y)) {
                    continue;
                }
                const Rgb back = pixel(behind, x, y);
                const Rgb text{alpha * color[0].get<double>() + (1 - alpha) * back.r,
                               alpha * color[1].get<double>() + (1 - alpha) * back.g,
                               alpha * color[2].get<double>() + (1 - alpha) * back.b};
                ++glyphs;
                legible += contrast(text, back) >= kLeastContrast ? 1 : 0;
            }
        }
        return {static_cast<double>(legible) / glyphs, glyphs};
    }

    // The text drawn on and around the plate at `path`, if it is shown, stays inside it with room.
    // On the HUD the plate must be there: a renamed or hidden plate would otherwise pass unseen.
    void expectTextInsidePlate(const std::string& path) const {
        const auto plate = std::find_if(report["graphics"].begin(), report["graphics"].end(),
                                        [&](const Json& graphic) { return graphic["path"] == path; });
        if (plate == report["graphics"].end()) {
            EXPECT_NE(GetParam().screen, kHud) << "the HUD shows no " << path;
            return;
        }
        const Box box = boxOf(*plate);
        Box ink{1e9f, 1e9f, -1e9f, -1e9f};
        const int x0 = std::max(0, static_cast<int>(box.x0 - kPlateSurround));
        const int y0 = std::max(0, static_cast<int>(box.y0 - kPlateSurround));
        const int x1 = std::min(shot.width - 1, static_cast<int>(box.x1 + kPlateSurround));
        const int y1 = std::min(shot.height - 1, static_cast<int>(box.y1 + kPlateSurround));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (difference(shot, behind, x, y) >= kGlyphDifference) {
                    ink = {std::min(ink.x0, static_cast<float>(x)), std::min(ink.y0, static_cast<float>(y)),
                           std::max(ink.x1, static_cast<float>(x + 1)),
                           std::max(ink.y1, static_cast<float>(y + 1))};
                }
            }
        }
        ASSERT_LT(ink.x0, ink.x1) << "no text on " << path;
        EXPECT_TRUE(ink.x0 >= box.x0 + kPlatePadding && ink.y0 >= box.y0 + kPlatePadding &&
                    ink.x1 <= box.x1 - kPlatePadding && ink.y1 <= box.y1 - kPlatePadding)
            << "the text on " << path << " reaches [" << ink.x0 << ", " << ink.y0 << ", " << ink.x1 << ", "
            << ink.y1 << "], the plate is " << plate->at("box").dump();
    }

    enginetest::TempDir dir;
    Json report;
    Picture shot;
    Picture behind;
    float width = 0;
    float height = 0;
};

// Touch targets in sight: big enough for a thumb, and never one on top of another.
void expectTouchTargetsFit(const Json& graphics) {
    std::vector<std::pair<std::string, Box>> targets;
    for (const Json& graphic : graphics) {
        if (graphic.value("touch", false) && !graphic["covered"].get<bool>()) {
            targets.emplace_back(graphic["path"].get<std::string>(), boxOf(graphic));
        }
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const auto& [path, box] = targets[i];
        EXPECT_GE(std::min(box.x1 - box.x0, box.y1 - box.y0), kLeastTouchSize - 0.01f)
            << path << " is too small to touch: " << box.x1 - box.x0 << " x " << box.y1 - box.y0 << " px";
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
            EXPECT_FALSE(overlap(box, targets[j].second)) << path << " overlaps " << targets[j].first;
        }
    }
}

// A touch target is either in sight whole or hidden whole: a window or a shade drawn later never
// covers part of one (a button peeking out from under a window). Its own children do not count.
void expectNoTargetHalfHidden(const Json& graphics) {
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const Json& target = graphics[i];
        if (!target.value("touch", false) || target["covered"].get<bool>()) {
            continue;
        }
        const std::string path = target["path"].get<std::string>();
        for (std::size_t j = i + 1; j < graphics.size(); ++j) {
            const Json& cover = graphics[j];
            const std::string coverPath = cover["path"].get<std::string>();
            EXPECT_FALSE(cover.value("cover", false) && !coverPath.starts_with(path + "/") &&
                         overlap(boxOf(target), boxOf(cover)))
                << path << " " << target["box"].dump() << " is partly hidden under " << coverPath << " "
                << cover["box"].dump();
        }
    }
}

// The goal marker and its edge arrow never hide the plates' texts or a touch target.
void expectGoalPointersClear(const Json& graphics) {
    const auto isPointer = [](const std::string& path) {
        return path.ends_with("/GoalMarker") || path.ends_with("/GoalArrow");
    };
    const auto isPlate = [](const std::string& path) {
        return path.ends_with("/GoalPlate") || path.ends_with("/TimePlate");
    };
    for (const Json& pointer : graphics) {
        if (!isPointer(pointer["path"].get<std::string>())) {
            continue;
        }
        for (const Json& other : graphics) {
            const std::string path = other["path"].get<std::string>();
            const bool keptClear =
                isPlate(path) || (other.value("touch", false) && !other["covered"].get<bool>());
            EXPECT_FALSE(keptClear && overlap(boxOf(pointer), boxOf(other)))
                << pointer["path"].get<std::string>() << " " << pointer["box"].dump() << " stands over "
                << path << " " << other["box"].dump();
        }
    }
}

TEST_P(ScreenLayoutTest, EverythingStaysOnScreenEveryTextStandsOutAndEveryTouchTargetFits) {
    ASSERT_FALSE(report["graphics"].empty());
    for (const Json& graphic : report["graphics"]) {
        const std::string path = graphic["path"].get<std::string>();
        const Json& box = graphic["box"];
        EXPECT_TRUE(box[0].get<float>() >= -kEdgeAllowance && box[1].get<float>() >= -kEdgeAllowance &&
                    box[2].get<float>() <= width + kEdgeAllowance &&
                    box[3].get<float>() <= height + kEdgeAllowance)
            << path << " leaves the screen: " << box.dump();
        if (graphic["kind"] != "text" || graphic["covered"].get<bool>()) {
            continue;
        }
        std::string text = graphic["text"].get<std::string>();
        if (text.find_first_not_of(" \n") == std::string::npos) {
            continue;
        }
        const auto [share, glyphs] = legibleShare(graphic);
        EXPECT_GE(share, kShareThatMustReach)
            << path << " \"" << text << "\": " << glyphs << " glyph pixels, only " << share * 100
            << " % of them at a contrast of 4.5:1 or more against what is behind";
    }
    expectTouchTargetsFit(report["graphics"]);
    expectGoalPointersClear(report["graphics"]);
    expectNoTargetHalfHidden(report["graphics"]);
    expectTextInsidePlate("Canvas/Screens/HUD/GoalPlate");
}

std::vector<ScreenCase> everyScreenInEveryShape() {
    const std::vector<std::pair<std::string, int>> screens = {{"menu-consent", -1},
                                                              {"menu-daily", -1},
                                                              {"menu-main", -1},
                                                              {"menu-levels", -1},
                                                              {"menu-settings", -1},
                                                              {"menu-shop", -1},
                                                              {"menu-free-coins", -1},
                                                              {"menu-wheel", -1},
                                                              {"menu-exit", -1},
                                                              {"play-intro", 0},
                                                              {kHud, 0},
                                                              {kHud, 1},
                                                              {kHud, 2},
                                                              {kHud, 3},
                                                              {kHud, 4},
                                                              {kHud, 5},
                                                              {"play-carrying", 0},
                                                              {"play-start", 3},
                                                              {"screen-pause", 0},
                                                              {"screen-failed", 0},
                                                              {"screen-cleared", 0}};
    std::vector<ScreenCase> cases;
    for (const auto& [screen, level] : screens) {
        for (const char* size : {"1280x720", "1280x400", "720x1280"}) {
            cases.push_back({screen, level, size});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest, testing::ValuesIn(everyScreenInEveryShape()), caseName);

} // namespace
