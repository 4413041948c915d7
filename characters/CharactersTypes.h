#pragma once
// Registers the component types of Santa, the cart and their input.

class CharactersTypes {
public:
    static void registerAll();
};
