#pragma once
// Registers the component types of the gameplay scene's own code (level manager, camera, fades,
// intros), so scene files and QA scripts can name them.

class GameplayTypes {
public:
    static void registerAll();
};
