// The crate: made from its record, hit through its damage states to the break, carried, dropped,
// thrown forward and at a target, its blasts, coin pop and HP bars, its depths and its sounds.
#include <string>
#include <vector>

#include "PropTesting.h"
#include "engine/actions/Blink.h"

using fighttest::Nodes;
using proptest::CrateRecord;
using proptest::PropTest;
using proptest::WidePropTest;

namespace {

// CreateCars leaves the record in the shared BoxesData and builds the crate from it, so both are
// compared with the same values. The argument-less create() at the end reads that shared record
// again. It therefore has to run after the second crate is made, whose Id is 4.
TEST_F(WidePropTest, ACrateIsMadeFromTheRecordHandedOverInBoxesData) {
    Boxes* crate = Boxes::CreateCars(CrateRecord(BoxNY, 3));
    // A null crate ends the test here, because the lines below go through the pointer.
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(BoxesData.Id, 3);
    EXPECT_EQ(BoxesData.Name, "Box_NY");
    EXPECT_EQ(crate->getImage(), "Box_NY_00.png");
    EXPECT_EQ(crate->GetBoxId(), 3);
    EXPECT_EQ(crate->getBoxesHp(), 2);
    EXPECT_EQ(crate->getBoxType(), BoxNY);
    EXPECT_EQ(crate->getHuongBox(), 1);
    EXPECT_EQ(crate->getBoxesState(), BoxLying);
    EXPECT_FALSE(crate->getIsCrash() || crate->getIsPickUp());
    EXPECT_TRUE(crate->IsMusicOn);
    EXPECT_EQ(crate->ModeGame, 1);
    crate->SetActiveBoxes(4);
    EXPECT_EQ(crate->GetActiveBoxes(), 4);
    EXPECT_EQ(crate->getDataBoxes().Active, 4);

    // Its effect nodes wait, hidden, for the fight's layer; none is its child.
    EXPECT_EQ(crate->getChildrenCount(), 0u);
    for (eng::Node* node : Nodes{crate->SmokeSprite.get(), crate->ExplosionSprite.get(), crate->CoinBagSprite.get(),
                                 crate->CoinLabel.get(), crate->HpBarBack.get()}) {
        EXPECT_EQ(node->getParent(), nullptr) << node->getName();
    }
    // HpBarBack is among the parentless nodes above but not in this list: nothing is claimed here
    // about whether it shows.
    for (eng::Node* node : Nodes{crate->SmokeSprite.get(), crate->ExplosionSprite.get(), crate->CoinBagSprite.get(),
                                 crate->CoinLabel.get()})
        EXPECT_FALSE(node->isVisible()) << node->getName();
    EXPECT_EQ(crate->CoinLabel->getString(), "+10");
    EXPECT_EQ(crate->CoinLabel->getBMFontFilePath(), "fonts/YellowFont.fnt");
    // The label starts both hidden and fully transparent, so collecting the coins has to switch it
    // on and also raise its opacity.
    EXPECT_EQ(crate->CoinLabel->getOpacity(), 0);
    EXPECT_EQ(crate->HpBar->getPercentage(), 100);
    EXPECT_EQ(crate->LostHpBar->getMidpoint(), eng::Vec2(0, 0));
    EXPECT_EQ(crate->getKhoiBocAnimate()->getAnimation()->getImages().back(), "KhoiBoc04.png");
    EXPECT_EQ(crate->getCrashNoAnimate()->getAnimation()->getImages().front(), "NoBox00.png");

    // sx and sy are design factors that X() and Y() turn into the frame's scale. They are kept
    // apart because two nodes are stretched unevenly: the smoke by 0.9 and 1.0, the label by 2.0
    // and 1.8.
    struct Scaled {
        eng::Node* node;
        float sx, sy;
    };
    for (const Scaled& s : {Scaled{crate->ExplosionSprite.get(), 2.7f, 2.7f}, Scaled{crate->SmokeSprite.get(), 0.9f, 1.0f},
                            Scaled{crate->CoinBagSprite.get(), 0.95f, 0.95f}, Scaled{crate->CoinLabel.get(), 2.0f, 1.8f}}) {
        EXPECT_FLOAT_EQ(s.node->getScaleX(), X(s.sx)) << s.node->getName();
        EXPECT_FLOAT_EQ(s.node->getScaleY(), Y(s.sy)) << s.node->getName();
    }
    // The factor is handed in before SetAllScales, which applies it to the node; in the other
    // order the crate would not show the new value.
    crate->setScales(1.2f);
    crate->SetAllScales();
    EXPECT_FLOAT_EQ(crate->getScaleX(), X(1.2f));
    EXPECT_FLOAT_EQ(crate->getScaleY(), Y(1.2f));

    // Facing left mirrors the crate, its smoke and its blast.
    Box left = CrateRecord(BoxCC, 4);
    // The facing goes into the record before the crate is made. The smoke and the blast are not
    // children of the crate, so they inherit no mirroring and each needs a negative x scale of its
    // own.
    left.Huong = -1;
    Boxes* mirrored = Boxes::CreateCars(left);
    mirrored->setScales(1.2f);
    mirrored->SetAllScales();
    EXPECT_FLOAT_EQ(mirrored->getScaleX(), -X(1.2f));
    EXPECT_FLOAT_EQ(mirrored->ExplosionSprite->getScaleX(), -X(2.7f));
    EXPECT_FLOAT_EQ(mirrored->SmokeSprite->getScaleX(), -X(0.9f));
    // The argument-less step makes the next crate from the record last handed over.
    EXPECT_EQ(Boxes::create()->GetBoxId(), 4);
}

// The break is set by the hit points the crate was made with. With 2, the first hit leaves 1 and
// the crate stands, and the second leaves 0 and breaks it. With 1, the first hit already breaks
// it.
TEST_F(PropTest, EachHitCostsAHitPointAndTheLastOneBreaksTheCrate) {
    struct Case {
        float hp;
        int hits;
        bool broken;
    };
    for (const Case& k : {Case{2, 1, false}, Case{2, 2, true}, Case{3, 2, false}, Case{1, 1, true}}) {
        SCOPED_TRACE(testing::Message() << k.hp << " hit points, " << k.hits << " hits");
        Boxes* crate = Crate(BoxHK, {0, -100}, k.hp);
        // The sound record keeps growing from case to case, so each case counts from where it
        // began.
        const int before = Count("Woodcrack.mp3");
        for (int i = 0; i < k.hits; ++i) {
            crate->BoxHitAttack();
            // The half second lets one hit play out before the next. There is no wait after the
            // last hit, so the checks below see the break at its very start.
            if (i + 1 < k.hits) Seconds(0.5);
        }
        EXPECT_EQ(crate->getBoxesHp(), k.hp - k.hits);
        EXPECT_EQ(Count("Woodcrack.mp3") - before, k.hits);
        // The picture changes only when the first hit leaves something. Made with 2, the crate
        // shows _01 and keeps it through the break; made with 1, it goes from _00 straight into
        // the break.
        EXPECT_EQ(crate->getIsCrash(), k.broken);
        // The damaged look from the first lost hit point on.
        EXPECT_EQ(crate->getImage(), k.hp - 1 > 0 ? "Box_HK_01.png" : "Box_HK_00.png");
        if (!k.broken) {
            // One second is longer than a break takes, so a crate that was breaking by mistake
            // would be gone by now.
            Seconds(1);
            EXPECT_TRUE(crate->isVisible());
            EXPECT_FALSE(crate->CoinBagSprite->isVisible());
            continue;
        }
        // The blast covers the crate, then the crate is gone and its coin bag lies there.
        EXPECT_TRUE(crate->ExplosionSprite->isVisible());
        EXPECT_TRUE(crate->CoinBagSprite->isVisible());
        // The two waits bracket the end of the blast: it still shows at 0.45 s and is over at 0.55
        // s. Crate and blast must vanish within that tenth of a second, while the bag stays.
        Seconds(0.45);
        EXPECT_TRUE(crate->isVisible());
        EXPECT_TRUE(crate->ExplosionSprite->isVisible());
        Seconds(0.1);
        EXPECT_FALSE(crate->isVisible());
        EXPECT_FALSE(crate->ExplosionSprite->isVisible());
        EXPECT_TRUE(crate->CoinBagSprite->isVisible());
        EXPECT_EQ(crate->CoinBagSprite->getOpacity(), 255);
        EXPECT_EQ(crate->getOpacity(), 0);
    }
}

// The crate starts at a rotation of 4, not 0, to show that the shake ends at the rotation it began
// with. It swings from 4 to 1 and 14 and back to 4 within 18 frames, or 0.3 s, while the scale
// swells and shrinks twice on its own timing.
TEST_F(PropTest, AHitShakesTheCrateAndSettlesItBack) {
    Boxes* crate = Crate(BoxLV);
    crate->setRotation(4);
    crate->BoxHitAttack();
    // Frames are counted from the hit, not from the previous step, and -1 marks a value that is
    // not checked at that moment.
    struct Step {
        int frames;
        float rotation, scaleX, scaleY;
    };
    int done = 0;
    // The scales are shares of the resting 1.2: the first swell reaches 1.07 * 1.2 = 1.284 across
    // and 1.05 * 1.2 = 1.26 up.
    for (const Step& s : {Step{3, 1, -1, -1}, Step{6, -1, 1.07f * 1.2f, 1.05f * 1.2f}, Step{9, 14, -1, -1},
                          Step{12, -1, 1.03f * 1.2f, 1.01f * 1.2f}, Step{18, 4, 1.2f, 1.2f}}) {
        // The frame numbers are absolute, so only the difference is run: 3, 3, 3, 3 and then 6
        // frames.
        Frames(s.frames - done);
        done = s.frames;
        SCOPED_TRACE(s.frames);
        if (s.rotation >= 0) {
            EXPECT_NEAR(crate->getRotation(), s.rotation, 1e-3);
        }
        if (s.scaleX >= 0) {
            EXPECT_NEAR(crate->getScaleX(), s.scaleX, 1e-4);
            EXPECT_NEAR(crate->getScaleY(), s.scaleY, 1e-4);
        }
    }
}

// Each action runs once with the sound on and once with it off. The run with sound proves that the
// action does play something, without which silence would say little. The forward throw has a null
// sound because it is silent in both runs.
TEST_F(PropTest, WithTheSoundOffACrateIsSilent) {
    struct Case {
        const char* what;
        void (*act)(Boxes*);
        const char* sound;
    };
    const Case cases[] = {
        {"hit", [](Boxes* c) { c->BoxHitAttack(); }, "Woodcrack.mp3"},
        {"hit flash", [](Boxes* c) { c->CrashNoEffect(); }, "Boom.mp3"},
        {"aimed throw", [](Boxes* c) { c->HeroThrowBox(1, c->getPosition() + eng::Vec2(300, -100)); }, "Woodcrack.mp3"},
        {"forward throw", [](Boxes* c) { c->ThrowBoxPickUp(1); }, nullptr},
    };
    for (bool on : {true, false}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << k.what << (on ? ", sound on" : ", sound off"));
            SetMusic(on);
            Boxes* crate = Crate(BoxNV);
            // Only what is recorded after this point belongs to the action, since earlier cases
            // have left their sounds in the list.
            const size_t before = Effects().size();
            k.act(crate);
            Seconds(1);
            // The list is taken once, so that both iterators below point into the same vector.
            const std::vector<std::string> effects = Effects();
            const std::vector<std::string> played(effects.begin() + static_cast<long>(before), effects.end());
            if (on && k.sound) {
                // Comparing the whole list shows that the sound played exactly once and that
                // nothing else played with it.
                EXPECT_EQ(played, std::vector<std::string>{k.sound});
            } else {
                EXPECT_TRUE(played.empty());
            }
        }
    }
}

// On the 1334 x 768 frame (the middle at 384, a design unit a pixel), a crate at height 284.
TEST_F(PropTest, AHitPlacesTheBlastAndTheCoinBagAndSetsTheDepths) {
    struct Case {
        int type, mode;
        float y;
        float blastY;
        int crateZ, bagZ;
    };
    // With the sound of the numbers aside, the crate depths in mode 1 fit 10 * (384 - y + 7 -
    // offset): at 284, HK gives 10 * (107 - 8) = 990 and LV 10 * (107 - 40) = 670. In mode 13 only
    // the height counts: 10 * 100 = 1000. The bag, 35 below the crate at 249, fits 10 * (384 - 249
    // - 15) = 1200 in both modes.
    const Case cases[] = {
        {BoxHK, 1, 284, 269, 990, 1200},   // ground offset 8
        {BoxLV, 1, 284, 279, 670, 1200},   // 40
        {BoxNV, 1, 284, 279, 670, 1200},
        {BoxCC, 1, 284, 269, 920, 1200},   // 15
        {7, 1, 284, 269, 920, 1200},       // an unknown art: as the CC crate
        {BoxLV, 13, 284, 279, 1000, 1200}, // the arena draws by height alone
        {BoxHK, 1, 714, 699, 7, 7},        // above the middle: at the back
        {BoxLV, 13, 714, 709, 7, 7},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "type " << k.type << ", mode " << k.mode << ", y " << k.y);
        SetMode(k.mode);
        // Crate takes its place from the middle of the frame, so 284 is handed over as -100. With
        // 3 hit points one hit cannot break it, and the depths are read from a crate that still
        // stands.
        Boxes* crate = Crate(k.type, {0, k.y - 384}, 3);
        crate->BoxHitAttack();
        EXPECT_EQ(crate->ExplosionSprite->getPosition(), eng::Vec2(667, k.blastY));
        EXPECT_EQ(crate->CoinBagSprite->getPosition(), eng::Vec2(667, k.y - 35));
        EXPECT_EQ(crate->getLocalZOrder(), k.crateZ);
        EXPECT_EQ(crate->CoinBagSprite->getLocalZOrder(), k.bagZ);
        EXPECT_EQ(crate->CoinLabel->getLocalZOrder(), k.bagZ + 1);
        // The blast shares its depth with the coin label, one above the bag, even when crate and
        // bag are both at the back with 7.
        EXPECT_EQ(crate->ExplosionSprite->getLocalZOrder(), k.bagZ + 1);
    }
}

// The offset from the carrier depends on the crate's type, and its x part changes sign with the
// carrier's facing: an HK crate sits 20 to the right or 20 to the left, 212 up in both cases. LV,
// NY and the unknown type 9 share 15 and 180.
TEST_F(WidePropTest, ACarriedCrateSitsAboveItsCarrierAndDrawsInFrontOfIt) {
    struct Case {
        int type, facing;
        float x, y;
    };
    const Case cases[] = {
        {BoxHK, 1, 20, 212}, {BoxHK, -1, -20, 212}, {BoxCC, 1, 20, 185}, {BoxCC, -1, -20, 185},
        {BoxNV, 1, 10, 180}, {BoxNV, -1, -10, 180}, {BoxLV, 1, 15, 180}, {BoxNY, -1, -15, 180},
        {9, 1, 15, 180},     {9, -1, -15, 180},
    };
    Character* carrier = Hero("Lee", {100, -200});
    // The carrier's depth is fixed at 500, so a crate picked up from behind it has to come out at
    // 501.
    carrier->SetAllOrder(500);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "type " << k.type << ", facing " << k.facing);
        carrier->setHuongHero(k.facing);
        Boxes* crate = Crate(k.type);
        crate->MoveBoxPickUp(carrier);
        EXPECT_FLOAT_EQ(crate->getPositionX(), carrier->getPositionX() + X(k.x));
        EXPECT_FLOAT_EQ(crate->getPositionY(), carrier->getPositionY() + Y(k.y));
        EXPECT_EQ(crate->getLocalZOrder(), carrier->getLocalZOrder() + 1);
    }
    // A crate already drawn in front keeps its depth.
    Boxes* crate = Crate(BoxHK);
    crate->SetAllOrder(900);
    crate->MoveBoxPickUp(carrier);
    EXPECT_EQ(crate->getLocalZOrder(), 900);
    crate->MoveBoxPickUp(nullptr);  // nobody carries it: it stays
    EXPECT_EQ(crate->getLocalZOrder(), 900);
}

// The drop ends the pick-up at once, but the state stays BoxLifted until the crate has landed. HK
// and NY fall 120 to 164 and CC falls 90 to 194, each in 18 frames, or 0.3 s.
TEST_F(PropTest, ADroppedCrateFallsAndLiesAtTheDepthOfItsGround) {
    struct Case {
        int type;
        float landY;
        int z;
    };
    // The depth belongs to the landing height, not to the 284 it fell from: HK at 164 gives 10 *
    // (220 + 7 - 8) = 2190, and CC at 194 gives 10 * (190 + 7 - 15) = 1820.
    for (const Case& k : {Case{BoxHK, 164, 2190}, Case{BoxNY, 164, 1870}, Case{BoxCC, 194, 1820}}) {
        SCOPED_TRACE(k.type);
        Boxes* crate = Crate(k.type);  // at 284
        crate->setBoxesState(BoxLifted);
        crate->setIsPickUp(true);
        crate->BoxesBlinkAction();
        crate->DropUpBox();
        EXPECT_FALSE(crate->getIsPickUp());
        EXPECT_EQ(crate->getNumberOfRunningActions(), 1u);  // the blink is gone
        Frames(17);
        EXPECT_EQ(crate->getBoxesState(), BoxLifted);
        Frames(1);
        EXPECT_NEAR(crate->getPositionY(), k.landY, 1e-3);
        EXPECT_EQ(crate->getBoxesState(), BoxLying);
        EXPECT_EQ(crate->getLocalZOrder(), k.z);
    }
}

// Each hop covers 100 across. LV and HK rise 50 and then come down 100 twice, landing 150 below
// the start; CC rises 40 and comes down 80 twice, landing 120 below.
TEST_F(PropTest, AForwardThrowHopsThreeTimesAndLandsOnTheGround) {
    struct Case {
        int type, dir;
        float startY;
        std::vector<eng::Vec2> hops;
        float smokeY, blastY, bagY;
        int z, bagZ;
    };
    // The effects are placed from the landing point by type. At 134 the LV crate has its smoke at
    // +15, its blast at +25 and its bag at -5, while HK has -7, -7 and -35. The last row ends at
    // exactly 384, where a hit would give no depth under 7; here it is 10 * (0 + 7 - 40) = -330.
    const Case cases[] = {
        {BoxLV, 1, 284, {{767, 334}, {867, 234}, {967, 134}}, 149, 159, 129, 2170, 2400},
        {BoxCC, -1, 284, {{567, 324}, {467, 244}, {367, 164}}, 159, 164, 144, 2120, 2250},
        {BoxHK, 1, 284, {{767, 334}, {867, 234}, {967, 134}}, 127, 127, 99, 2490, 2700},
        // An unknown art flies and lands as an LV crate, and lies at the depth of a CC crate.
        {9, 1, 284, {{767, 334}, {867, 234}, {967, 134}}, 149, 159, 129, 2420, 2400},
        // Landing above the middle: the depth has no floor.
        {BoxLV, 1, 534, {{767, 584}, {867, 484}, {967, 384}}, 399, 409, 379, -330, -100},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "type " << k.type << ", dir " << k.dir << ", from " << k.startY);
        Boxes* crate = Crate(k.type, {0, k.startY - 384});
        crate->setBoxesState(BoxLifted);
        crate->setIsPickUp(true);
        const size_t sounds = Effects().size();
        crate->ThrowBoxPickUp(k.dir);
        Frames(12);
        EXPECT_EQ(crate->getPosition(), eng::Vec2(667, k.startY));  // a 0.2 s wind-up
        ExpectHops(crate, k.hops, &Boxes::getIsPickUp, true);
        // The pick-up flag set before the throw reads false right after the last hop, and the
        // state is back to lying, so the crate can be lifted again.
        EXPECT_FALSE(crate->getIsPickUp());
        EXPECT_EQ(crate->getBoxesState(), BoxLying);
        // A landing costs one hit point like a hit does, so of 2 one is left: the crate is
        // damaged, not broken, and its coin bag stays hidden.
        EXPECT_EQ(crate->getBoxesHp(), 1);
        EXPECT_FALSE(crate->getIsCrash());
        EXPECT_EQ(crate->getImage(), crate->getDataBoxes().Name + "_01.png");
        EXPECT_EQ(crate->getLocalZOrder(), k.z);
        EXPECT_NEAR(crate->SmokeSprite->getPositionY(), k.smokeY, 1e-3);
        EXPECT_NEAR(crate->ExplosionSprite->getPositionY(), k.blastY, 1e-3);
        EXPECT_NEAR(crate->CoinBagSprite->getPositionY(), k.bagY, 1e-3);
        EXPECT_EQ(crate->CoinBagSprite->getLocalZOrder(), k.bagZ);
        EXPECT_EQ(crate->ExplosionSprite->getLocalZOrder(), k.bagZ + 1);
        EXPECT_EQ(crate->CoinLabel->getLocalZOrder(), k.bagZ + 1);
        EXPECT_TRUE(crate->SmokeSprite->isVisible());
        EXPECT_FALSE(crate->CoinBagSprite->isVisible());
        Seconds(0.6);
        EXPECT_FALSE(crate->SmokeSprite->isVisible());
        EXPECT_EQ(Effects().size(), sounds);  // the landing is silent
    }
}

// The hit points lost in a landing are not given back when the crate is lifted again. The first
// throw leaves 1 and the second leaves 0, which breaks it and shows the bag.
TEST_F(PropTest, ACrateThrownTwiceBreaksOnItsSecondLanding) {
    Boxes* crate = Crate(BoxNY);
    for (int throws = 1; throws <= 2; ++throws) {
        // Lifted again where it lies.
        crate->setBoxesState(BoxLifted);
        crate->setIsPickUp(true);
        crate->ThrowBoxPickUp(-1);
        // Half a second covers the wind-up and the three hops, so the landing has just happened
        // when the crate is checked. The full second below then lets the blast finish.
        Seconds(0.5);
        EXPECT_EQ(crate->getBoxesHp(), 2 - throws);
        EXPECT_EQ(crate->getIsCrash(), throws == 2);
        EXPECT_EQ(crate->CoinBagSprite->isVisible(), throws == 2);
        Seconds(1);
    }
    EXPECT_FALSE(crate->isVisible());
    // Two throws of three hops, 100 each and both to the left, make 600.
    EXPECT_EQ(crate->getPositionX(), 667 - 600);
}

// This throw does not count hit points: a crate with 5 breaks as surely as one with 1, its hit
// points stay as they were, and no bag appears.
TEST_F(PropTest, AnAimedThrowAlwaysDestroysTheCrateAndLeavesNoCoins) {
    struct Case {
        int type, dir;
        float hp;
        eng::Vec2 target;
        std::vector<eng::Vec2> hops;
        float blastY;
        int blastZ, z;
    };
    // From (667, 284): 300 across and 184 up or down to the target, so it comes down by 114.
    const Case cases[] = {
        {BoxHK, 1, 2, {967, 100}, {{757, 324}, {862, 207}, {967, 170}}, 155, 2140, 2130},
        {BoxHK, 1, 5, {967, 468}, {{757, 324}, {862, 207}, {967, 170}}, 155, 2140, 2130},
        {BoxNV, -1, 1, {367, 100}, {{577, 324}, {472, 207}, {367, 170}}, 165, 2040, 1810},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "type " << k.type << " at " << k.target.x << ", " << k.target.y);
        Boxes* crate = Crate(k.type, {0, -100}, k.hp);
        const int cracks = Count("Woodcrack.mp3");
        crate->HeroThrowBox(k.dir, k.target);
        Frames(12);
        ExpectHops(crate, k.hops, &Boxes::getIsCrash, false);
        EXPECT_TRUE(crate->getIsCrash());
        EXPECT_EQ(Count("Woodcrack.mp3"), cracks + 1);
        EXPECT_EQ(crate->getBoxesHp(), k.hp);
        EXPECT_NEAR(crate->ExplosionSprite->getPositionY(), k.blastY, 1e-3);
        // The blast's depth follows its own height here: at 155 it is 10 * (384 - 155 - 15) =
        // 2140. The crate's own depth still uses its type's offset: 10 * (214 + 7 - 8) = 2130.
        EXPECT_EQ(crate->ExplosionSprite->getLocalZOrder(), k.blastZ);
        EXPECT_EQ(crate->getLocalZOrder(), k.z);
        EXPECT_TRUE(crate->ExplosionSprite->isVisible());
        Seconds(0.55);
        EXPECT_FALSE(crate->isVisible());
        EXPECT_FALSE(crate->ExplosionSprite->isVisible());
        EXPECT_EQ(crate->getOpacity(), 0);
        EXPECT_FALSE(crate->CoinBagSprite->isVisible());
    }
}

// The blast runs on its own sprite, so the crate's blink, picture and hit points are left alone,
// unlike in a real hit.
TEST_F(PropTest, TheHitFlashShowsTheBlastAndChangesNothingElse) {
    Boxes* crate = Crate(BoxNY, {0, -100}, 2);
    crate->BoxesBlinkAction();
    crate->CrashNoEffect();
    EXPECT_EQ(crate->ExplosionSprite->getPosition(), eng::Vec2(667, 279));
    // Its depth comes from where the coin bag stands (not yet placed: the origin).
    EXPECT_EQ(crate->ExplosionSprite->getLocalZOrder(), 3691);
    EXPECT_TRUE(crate->ExplosionSprite->isVisible());
    EXPECT_EQ(Count("Boom.mp3"), 1);
    Seconds(0.5);
    EXPECT_FALSE(crate->ExplosionSprite->isVisible());
    EXPECT_EQ(crate->getBoxesHp(), 2);
    EXPECT_EQ(crate->getImage(), "Box_NY_00.png");
    EXPECT_EQ(crate->getNumberOfRunningActions(), 1u);  // its blink goes on
    EXPECT_FALSE(crate->getIsCrash());

    // Above the middle the bag's depth would be 7, and the blast goes one in front of it. At the
    // origin above, the same rule gave 10 * (384 - 0 - 15) + 1 = 3691.
    crate->CoinBagSprite->setPosition(667, 700);  // a bag high up: the blast in front of the back
    crate->CrashNoEffect();
    EXPECT_EQ(crate->ExplosionSprite->getLocalZOrder(), 8);
}

// One hit point makes the first hit break the crate, and the second of waiting lets the blast end,
// so that only the bag is left to collect.
TEST_F(WidePropTest, CollectingTheCoinsPopsTheBagAndRaisesTheAmount) {
    Boxes* crate = Crate(BoxLV, {0, -100}, 1);
    crate->BoxHitAttack();
    Seconds(1);
    ASSERT_TRUE(crate->CoinBagSprite->isVisible());
    crate->CollectCoin(30);
    EXPECT_EQ(crate->CoinLabel->getString(), "+30");
    EXPECT_EQ(crate->CoinLabel->getPosition(), crate->CoinBagSprite->getPosition());
    EXPECT_TRUE(crate->CoinLabel->isVisible());
    // The checks fall 0.1, 0.2, 0.4 and 1.3 s after the collecting. The label shrinks a little,
    // grows back and then shrinks away, while the bag swells to 1.5 and is gone by 0.2 s.
    Frames(6);
    EXPECT_EQ(crate->CoinLabel->getOpacity(), 200);
    EXPECT_NEAR(crate->CoinLabel->getScaleX(), X(1.9f), 1e-4);
    EXPECT_NEAR(crate->CoinLabel->getScaleY(), Y(1.65f), 1e-4);
    Frames(6);
    EXPECT_FALSE(crate->CoinBagSprite->isVisible());
    EXPECT_EQ(crate->CoinBagSprite->getOpacity(), 0);
    EXPECT_NEAR(crate->CoinBagSprite->getScaleX(), X(1.5f), 1e-4);
    Frames(12);
    EXPECT_NEAR(crate->CoinLabel->getScaleX(), X(2.0f), 1e-4);
    EXPECT_NEAR(crate->CoinLabel->getScaleY(), Y(1.75f), 1e-4);
    Seconds(0.9);
    EXPECT_EQ(crate->CoinLabel->getOpacity(), 0);
    EXPECT_NEAR(crate->CoinLabel->getScaleX(), X(0.9f), 1e-4);
    EXPECT_NEAR(crate->CoinLabel->getScaleY(), Y(0.65f), 1e-4);
    // Shown but see-through: the fight's coin test (label hidden) never pays twice.
    EXPECT_TRUE(crate->CoinLabel->isVisible());
}

TEST_F(PropTest, TheHpBarsRunToTheHitPointsLeft) {
    Boxes* crate = Crate(BoxHK, {0, -100}, 2);
    // The test puts both bars on the stage itself, where their actions get their frames.
    for (eng::Node* bar : Nodes{crate->HpBar.get(), crate->LostHpBar.get()}) stage->addChild(bar);
    crate->BoxHitAttack();
    crate->ActionHpEffect();  // 100 % to 50 %: the fill in 0.3 s, the lost part 0.5 s after it
    Frames(18);
    EXPECT_EQ(crate->HpBar->getPercentage(), 50);
    EXPECT_EQ(crate->HpBar->getOpacity(), 170);
    EXPECT_EQ(crate->LostHpBar->getPercentage(), 100);
    // By now 1.1 s have passed, enough for the 0.3 s fill, the 0.5 s wait and the run of the lost
    // part.
    Seconds(0.8);
    EXPECT_EQ(crate->LostHpBar->getPercentage(), 50);

    // The hit points are still 1 of 2, so the target stays at 50 and only the bar is moved below
    // it. After 18 frames, or 0.3 s, a falling bar would have arrived, but this one has not.
    crate->HpBar->setPercentage(20);  // rising: the fill takes 0.5 s
    crate->ActionHpEffect();
    Frames(18);
    EXPECT_LT(crate->HpBar->getPercentage(), 50);
    Frames(12);
    EXPECT_EQ(crate->HpBar->getPercentage(), 50);

    // A crate made without hit points shows an empty bar.
    Boxes* none = Crate(BoxHK, {200, -100}, 0);
    stage->addChild(none->HpBar.get());
    none->ActionHpEffect();
    Seconds(0.5);
    EXPECT_EQ(none->HpBar->getPercentage(), 0);
    EXPECT_EQ(none->HpBar->getOpacity(), 70);
}

TEST_F(PropTest, TheCountdownRunsOnlyInTheUpdateTheFightCalls) {
    Boxes* crate = Crate();
    crate->setTimeActive(0.05f);
    Frames(10);
    EXPECT_FLOAT_EQ(crate->getTimeActive(), 0.05f);  // nothing schedules it
    // 0.05 s is about three frames. The fourth update shows that a spent countdown is not counted
    // on: the value ends at or below zero, but less than one frame below.
    for (int i = 0; i < 4; ++i) crate->update(fighttest::kFrame);
    EXPECT_LE(crate->getTimeActive(), 0);
    EXPECT_GT(crate->getTimeActive(), -fighttest::kFrame);
}

}  // namespace
