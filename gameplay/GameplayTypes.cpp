#include "gameplay/GameplayTypes.h"

#include "gameplay/CountdownText.h"
#include "gameplay/Game_Manager.h"
#include "gameplay/PlayControlsDisplay.h"
#include "gameplay/Levels/children.h"
#include "gameplay/Levels/level1.h"
#include "gameplay/Levels/level2.h"
#include "gameplay/Levels/moving_script.h"
#include "gameplay/PlayAudioAfterInterval.h"
#include "gameplay/TimeLines/TimeLine.h"
#include "gameplay/TimeLines/TimeLine2.h"
#include "gameplay/TimeLines/TimeLine3.h"
#include "gameplay/TimeLines/TimeLine4.h"
#include "gameplay/TimeLines/TimeLine5.h"
#include "gameplay/TimeLines/TimeLine6.h"
#include "gameplay/TimeLines/typewriterUI.h"
#include "gameplay/Useless_fadeInOut.h"
#include "gameplay/fadeInOut.h"
#include "gameplay/follow_script.h"

void GameplayTypes::registerAll() {
    auto& types = engine::TypeRegistry::global();
    types.add<Game_Manager>();
    types.add<level1>();
    types.add<level2>();
    types.add<moving_script>();
    types.add<children>();
    types.add<follow_script>();
    types.add<fadeInOut>();
    types.add<Useless_fadeInOut>();
    types.add<PlayAudioAfterInterval>();
    types.add<typewriterUI>();
    types.add<TimeLine>();
    types.add<TimeLine2>();
    types.add<TimeLine3>();
    types.add<TimeLine4>();
    types.add<TimeLine5>();
    types.add<TimeLine6>();
    types.add<CountdownText>();
    types.add<PlayControlsDisplay>();
}
