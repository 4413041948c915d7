#pragma once
// Registers the component types of the menu scene: the menu and costume shop, the rewards, the coin
// effect.

class MenuTypes {
public:
    static void registerAll();
};
