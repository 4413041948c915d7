#pragma once
// Registers the advertising components (the controller, the secondary network's initializer and
// units, consent and the screen triggers), so scene files and QA scripts can name them.

class AdsTypes {
public:
    static void registerAll();
};
