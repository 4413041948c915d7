/*
 * Fills the one global type registry with the component types that scenes may name. LevelGoal and
 * IntroDirector do not appear: the first has pure virtual methods and the second a protected
 * constructor, so just their concrete subclasses can be created.
 */
#include "gameplay/GameplayTypes.h"

#include "Levels/internal/SightLineFade.h"
#include "Levels/internal/level2.h"
#include "TimeLines/internal/TimeLine.h"
#include "TimeLines/internal/TimeLine2.h"
#include "TimeLines/internal/TimeLine3.h"
#include "TimeLines/internal/TimeLine4.h"
#include "TimeLines/internal/TimeLine5.h"
#include "TimeLines/internal/TimeLine6.h"
#include "TimeLines/internal/typewriterUI.h"
#include "gameplay/Game_Manager.h"
#include "gameplay/Levels/children.h"
#include "gameplay/Levels/level1.h"
#include "gameplay/Levels/moving_script.h"
#include "gameplay/fadeInOut.h"
#include "internal/CoinBalanceText.h"
#include "internal/CountdownText.h"
#include "internal/PlayAudioAfterInterval.h"
#include "internal/PlayControlsDisplay.h"
#include "internal/Useless_fadeInOut.h"
#include "internal/follow_script.h"

void GameplayTypes::registerAll() {
    // The reference matters: the additions must land in the shared registry, not in a local copy.
    auto& types = engine::TypeRegistry::global();
    types.add<Game_Manager>();
    // Both inherit their fields and LevelCheck from LevelGoal and register them through
    // describeGoal.
    types.add<level1>();
    types.add<level2>();
    types.add<moving_script>();
    types.add<children>();
    types.add<SightLineFade>();
    types.add<follow_script>();
    types.add<fadeInOut>();
    types.add<Useless_fadeInOut>();
    types.add<PlayAudioAfterInterval>();
    types.add<typewriterUI>();
    // A new intro class needs its own line here as well as its script.
    types.add<TimeLine>();
    types.add<TimeLine2>();
    types.add<TimeLine3>();
    types.add<TimeLine4>();
    types.add<TimeLine5>();
    types.add<TimeLine6>();
    types.add<CountdownText>();
    types.add<CoinBalanceText>();
    types.add<PlayControlsDisplay>();
}
