/*
 * Drives the costume screen of SettingMenu over a small scene and an in-memory store: paging,
 * buying, being refused and reopening. Tests put the coins, the ownership keys and the static
 * PlayerCounter in place before openShop, since the screen shows its state from them as it opens.
 * Checks then read which objects are active, the price label and the stored values.
 */
#include "tests/menu/MenuFixture.h"
#include "tests/menu/MenuScene.h"

#include "menu/SettingMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/TextGraphic.h"
#include "shared/PrefKeys.h"

using namespace menutest;

namespace {

class CostumeShopTest : public MenuFixture {
protected:
    void openShop() {
        load(menuScene());
        menu = &component<SettingMenu>("Menu");
        // The frame lets the menu start on its loading screen first; showScreen then replaces that
        // screen with the shop.
        frames(1);
        menu->showScreen(SettingMenu::kCostumeScreen);
    }
    bool shown(const std::string& path) { return object(path).activeSelf(); }
    int shownModel() {
        // -1 means no model is shown. The loop does not stop at the first match, so a second
        // active model is reported as a failure.
        int model = -1;
        for (int i = 0; i < 5; ++i) {
            if (shown("Santas/" + std::to_string(i))) {
                EXPECT_EQ(model, -1) << "two models at once";
                model = i;
            }
        }
        return model;
    }
    // Price box, buy button and lock show exactly when the costume is not owned; select when it is.
    void expectOwned(bool owned) {
        EXPECT_EQ(shown("UI/S5/Price"), !owned);
        EXPECT_EQ(shown("UI/S5/Buy"), !owned);
        EXPECT_EQ(shown("UI/S5/Lock"), !owned);
        EXPECT_EQ(shown("UI/S5/Select"), owned);
    }
    std::string price() { return component<engine::TextGraphic>("UI/S5/Price/Text").text; }

    SettingMenu* menu = nullptr;
};

TEST_F(CostumeShopTest, PagingShowsEachCostumesModelPriceAndOwnership) {
    store->setInt("Lock2", 1);
    store->setInt("Lock3", 2); // only 1 means bought
    openShop();
    struct Page {
        int costume;
        const char* price;
        bool owned;
        bool left;
        bool right;
    };
    const std::vector<Page> pages = {{0, "0", true, false, true},
                                     {1, "400", false, true, true},
                                     {2, "800", true, true, true},
                                     {3, "1200", false, true, true},
                                     {4, "1600", false, true, false}};
    for (const Page& page : pages) {
        SCOPED_TRACE("costume " + std::to_string(page.costume));
        // The shop opens on costume 0, so the first row is checked without a press and each later
        // row is one press to the right.
        if (page.costume > 0) {
            menu->Selection_RightButton();
        }
        frames(1);
        EXPECT_EQ(SettingMenu::PlayerCounter, page.costume);
        EXPECT_EQ(shownModel(), page.costume);
        EXPECT_EQ(price(), page.price);
        expectOwned(page.owned);
        EXPECT_EQ(shown("UI/S5/Left"), page.left);
        EXPECT_EQ(shown("UI/S5/Right"), page.right);
    }
    // Costume 0 counts as owned with no key in the store, and paging through the row must not
    // write one.
    EXPECT_FALSE(store->hasKey("Lock0"));
    menu->Selection_LeftButton();
    EXPECT_EQ(SettingMenu::PlayerCounter, 3);
    EXPECT_EQ(shownModel(), 3);
}

TEST_F(CostumeShopTest, BuyingWithExactlyThePriceUnlocksTheCostumeAndSpendsEveryCoin) {
    // Costume 2 costs 800, so a balance equal to the price is enough and leaves 800 - 800 = 0.
    store->setInt(PrefKeys::Coins, 800);
    SettingMenu::PlayerCounter = 2;
    openShop();
    expectOwned(false);
    menu->BuyCostume();
    EXPECT_EQ(store->getInt(PrefKeys::Coins), 0);
    EXPECT_EQ(store->getInt("Lock2"), 1);
    expectOwned(true);
    EXPECT_EQ(component<engine::AudioSource>("Audio/CostumeMusic").playingOneShots(), 1u);
    EXPECT_FALSE(shown("UI/S5/NotEnough"));
    EXPECT_TRUE(shown("UI/S5/Bought")) << "the purchase says so";
    seconds(2.6);
    EXPECT_FALSE(shown("UI/S5/Bought"));

    // Paging from 2 to 1 and back sets the controls again, so ownership has to outlast the moment
    // of purchase.
    menu->Selection_LeftButton();
    menu->Selection_RightButton();
    expectOwned(true);
}

TEST_F(CostumeShopTest, TooFewCoinsShowTheNoticeForTwoSecondsFromTheFirstRefusal) {
    store->setInt(PrefKeys::Coins, 799);
    SettingMenu::PlayerCounter = 2;
    openShop();
    menu->BuyCostume();
    EXPECT_TRUE(shown("UI/S5/NotEnough"));
    seconds(1);
    // The second refusal comes at one second and must not restart the notice's timer. If it did,
    // the notice would stay until three seconds instead of two.
    menu->BuyCostume();
    seconds(1);
    EXPECT_FALSE(shown("UI/S5/NotEnough")) << "two seconds after the first refusal";
    EXPECT_FALSE(shown("UI/S5/Bought"));
    EXPECT_EQ(store->getInt(PrefKeys::Coins), 799);
    EXPECT_FALSE(store->hasKey("Lock2"));
    expectOwned(false);
    EXPECT_EQ(component<engine::AudioSource>("Audio/CostumeMusic").playingOneShots(), 0u);
}

TEST_F(CostumeShopTest, TheScreenOpensOnTheCostumeShownLast) {
    store->setInt("Lock3", 1);
    // The counter is static and so independent of any scene; set before loading, it decides the
    // costume the shop opens on.
    SettingMenu::PlayerCounter = 3;
    openShop();
    EXPECT_EQ(shownModel(), 3);
    expectOwned(true);
    EXPECT_EQ(price(), "1200");
}

} // namespace
